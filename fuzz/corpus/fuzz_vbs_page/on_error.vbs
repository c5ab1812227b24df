On Error Resume Next
x = 1 / 0
WScript.Echo Err.Number, Err.Description
Err.Clear
WScript.Echo Err.Number
Err.Raise 5
WScript.Echo Err.Number
Err.Raise 1000, "src", "custom"
WScript.Echo Err.Number & " " & Err.Description
On Error GoTo 0
WScript.Echo Err.Number

Sub Fails
  Dim a(1)
  a(5) = 1
  WScript.Echo "not reached"
End Sub

On Error Resume Next
Fails
WScript.Echo "resumed", Err.Number
On Error GoTo 0
Fails
WScript.Echo "never"
