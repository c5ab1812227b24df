' Numbers keep VBScript's subtypes (Integer, Long, Single, Double, Currency,
' Byte) and overflow by them; the values are as exact as before.
WScript.Echo TypeName(1), TypeName(32767 + 1), TypeName(-32768), TypeName(CLng(1)), TypeName(CDbl(1))
WScript.Echo TypeName(2.5 * 2), 2.5 * 2, TypeName(1 / 2), TypeName(10 \ 3), TypeName(7 Mod 2)
WScript.Echo VarType(CSng(0.5)), CSng(1) / 3, TypeName(CSng(1) / 3), TypeName(CSng(1) * 2.5)
WScript.Echo TypeName(CByte(1)), TypeName(CByte(200) + CByte(100)), CByte(200) + CByte(100)
WScript.Echo TypeName(CCur(1) + 1), TypeName(CCur(1) * 2.5), TypeName(Len("abc")), TypeName(Year(Date))
WScript.Echo TypeName(Abs(-1)), TypeName(Int(2.5)), TypeName(Fix(CSng(2.5))), TypeName(Round(2.5))
WScript.Echo TypeName(40000 - 39999), TypeName(True + True), True + True, TypeName(Empty + 1)
WScript.Echo TypeName(2147483647 + 1), TypeName(-CInt(-32768)), TypeName(2 ^ 2), 2 ^ 2
WScript.Echo Hex(-1), Hex(CLng(-1)), Hex(-32768), Oct(-1)
On Error Resume Next
x = CInt(40000) : WScript.Echo Err.Number : Err.Clear
x = CByte(-1) : WScript.Echo Err.Number : Err.Clear
x = CLng(3000000000) : WScript.Echo Err.Number : Err.Clear
x = 1E308 * 10 : WScript.Echo Err.Number : Err.Clear
x = CCur(900000000000000) * 100 : WScript.Echo Err.Number : Err.Clear
