' Invalid arguments raise VBScript's errors: 5 for a value out of range, 94
' for Null where none may be, 13 for a wrong type, 450 for a wrong count.
On Error Resume Next
s = "abc"
x = Mid(s, 0) : WScript.Echo "Mid(s, 0)", Err.Number : Err.Clear
x = Left(s, -1) : WScript.Echo "Left(s, -1)", Err.Number : Err.Clear
x = Space(-1) : WScript.Echo "Space(-1)", Err.Number : Err.Clear
x = Chr(256) : WScript.Echo "Chr(256)", Err.Number : Err.Clear
x = Asc("") : WScript.Echo "Asc("""")", Err.Number : Err.Clear
x = MonthName(13) : WScript.Echo "MonthName(13)", Err.Number : Err.Clear
x = InStr(0, s, "a") : WScript.Echo "InStr(0, s, ""a"")", Err.Number : Err.Clear
x = Sqr(-1) : WScript.Echo "Sqr(-1)", Err.Number : Err.Clear
x = CInt(Null) : WScript.Echo "CInt(Null)", Err.Number : Err.Clear
x = Asc(Null) : WScript.Echo "Asc(Null)", Err.Number : Err.Clear
x = Chr(Null) : WScript.Echo "Chr(Null)", Err.Number : Err.Clear
x = CLng("abc") : WScript.Echo "CLng(""abc"")", Err.Number : Err.Clear
x = UBound(s) : WScript.Echo "UBound(s)", Err.Number : Err.Clear
x = Join(s) : WScript.Echo "Join(s)", Err.Number : Err.Clear
x = Day("не дата") : WScript.Echo "Day(""не дата"")", Err.Number : Err.Clear
x = Len() : WScript.Echo "Len()", Err.Number : Err.Clear
x = Left(s) : WScript.Echo "Left(s)", Err.Number : Err.Clear
x = Mid(s, 1, 2, 3) : WScript.Echo "Mid(s, 1, 2, 3)", Err.Number : Err.Clear
x = Now(1) : WScript.Echo "Now(1)", Err.Number : Err.Clear
