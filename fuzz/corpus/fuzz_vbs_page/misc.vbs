Const PI = 3.14, NAME = "vek"
Rem a comment line
Dim total : total = 1 + _
   2 + _
   3
WScript.Echo total, PI * 2, NAME
If total > 5 Then WScript.Echo "big" : WScript.Echo "really" Else WScript.Echo "small"
If total < 5 Then WScript.Echo "big" Else WScript.Echo "small" : WScript.Echo "indeed"
x = 5
If x < 3 Then
  WScript.Echo "lt3"
ElseIf x < 10 Then
  WScript.Echo "lt10"
Else
  WScript.Echo "other"
End If
WScript.Echo 5 And 3, 5 Or 3, 5 Xor 3, Not 0, True And False, Not True, True Or Null
Dim o
Set o = Nothing
WScript.Echo o Is Nothing, TypeName(o)
WScript.Echo TypeName(1), TypeName(1.5), TypeName("s"), TypeName(Empty), TypeName(Null), TypeName(True), VarType("s")
WScript.Echo IsNumeric("12,5"), IsNumeric("abc"), IsNumeric(""), IsEmpty(neverSet)
WScript.Echo Hex(255), Hex(-1), Abs(-3), Sgn(-3), Sqr(16)
MYVAR = 1 : myvar = myvar + 1 : WScript.Echo MyVar
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1 : d("b") = 2
WScript.Echo d.Count, d("a"), d.Item("B"), d.Exists("c"), Join(d.Keys, ",")
MsgBox "Готово"
Sub ChangeConst
  Const LOCALC = 1
  LOCALC = 2
End Sub
ChangeConst
