' Amounts are exact: sums of Currency values compare as they should. An
' amount and a Double add up to an amount, multiply and divide to a Double.
a = CCur(0.1) : b = CCur(0.2)
WScript.Echo a + b = 0.3, a + b - 0.3 = 0, TypeName(a + b), TypeName(a * 2), TypeName(a / 2), TypeName(a + 0.5)
x = 0
For i = 1 To 10 : x = x + CCur(0.1) : Next
WScript.Echo x = 1, x, TypeName(x)
WScript.Echo CCur(1.23456), CCur(2.5) * CCur(1.1), -CCur(5), CCur("1234,56") + 1, VarType(CCur(1))
y = 0
For i = 1 To 10 : y = y + 0.1 : Next
WScript.Echo y = 1, IsNumeric(CCur(3)), CCur(7) \ 2, FormatNumber(CCur(1234.5))
