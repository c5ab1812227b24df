' "On Error Resume Next" clears Err; a failing If condition goes on into
' the Then part; an error inside a called procedure ends that procedure.
On Error Resume Next
x = 1 / 0
On Error Resume Next
WScript.Echo Err.Number
If 1 / 0 = 1 Then
  WScript.Echo "then part runs", Err.Number
Else
  WScript.Echo "else part"
End If
Function Half(v)
  Half = "before"
  Half = v / 0
  Half = "after"
End Function
r = Half(4)
WScript.Echo "[" & r & "]", Err.Number
