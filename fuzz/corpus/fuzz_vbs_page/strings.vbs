Dim s
s = "Hello, World"
WScript.Echo Mid(s, 1, 5), Mid(s, 8), Left(s, 2), Right(s, 3), Len(s)
WScript.Echo InStr(s, "o"), InStr(6, s, "o"), InStr(s, "z"), InStr(1, s, "WORLD", 1), InStrRev(s, "o")
WScript.Echo Replace(s, "o", "0"), Replace("aaa", "a", "b", 2, 1), Replace("AbAb", "b", "-", 1, -1, vbTextCompare)
WScript.Echo "[" & Trim("  x  ") & "][" & LTrim("  x") & "][" & RTrim("x  ") & "]"
WScript.Echo UCase("абв"), LCase("ABC"), StrReverse("abc"), StrComp("a", "B"), StrComp("a", "B", 1)
Dim a
a = Split("a,b,,c", ",")
WScript.Echo UBound(a), Join(a, "|"), UBound(Split("")), Join(Split("x y z"), "+")
WScript.Echo Asc("A"), Asc("А"), Chr(200), AscW("А"), ChrW(1071)
WScript.Echo "[" & Space(3) & "]", String(3, "x"), String(2, 65), CStr(1.5), CStr(True)
WScript.Echo FormatNumber(1234567.891), FormatNumber(0.5, 0), FormatNumber(-1234.5, 1)
