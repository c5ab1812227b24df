Sub Inc(x) : x = x + 1 : End Sub
Sub IncVal(ByVal x) : x = x + 1 : End Sub
Function Fact(n)
  If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)
End Function
Function Early(n)
  Early = "start"
  If n > 0 Then Exit Function
  Early = "end"
End Function
Sub Swap(a1, b1)
  Dim t
  t = a1 : a1 = b1 : b1 = t
End Sub

Dim a
a = 1
Inc a : WScript.Echo a
IncVal a : WScript.Echo a
Call Inc(a) : WScript.Echo a
Inc (a) : WScript.Echo a
Dim arr(1)
arr(0) = 10
Inc arr(0) : WScript.Echo arr(0)
WScript.Echo Fact(10), Early(1), Early(0)
x = "l" : y = "r"
Swap x, y
WScript.Echo x & y
' Procedures are known before the line that defines them.
Later
Sub Later
  WScript.Echo "later"
  ' Undeclared names inside a procedure are its own.
  z = 5
End Sub
WScript.Echo IsEmpty(z)
