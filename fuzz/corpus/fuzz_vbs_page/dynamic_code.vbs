' Code built while the script runs: Eval, Execute and ExecuteGlobal, and
' references to procedures called with arguments.
x = 10
WScript.Echo Eval("x * 2 + 1"), Eval("x = 10")
Execute "y = x + 5"
WScript.Echo y
ExecuteGlobal "Function Square(n) : Square = n * n : End Function"
WScript.Echo Square(7)
Function Add(a, b)
  Add = a + b
End Function
Set f = GetRef("Add")
WScript.Echo f(3, 4)
Sub Scale(k)
  Dim local
  local = 2
  Execute "local = local * k"
  WScript.Echo local, Eval("local + k")
End Sub
Scale 5
On Error Resume Next
Execute "z = (1"
WScript.Echo Err.Number, Err.Description
