' With, dictionaries, procedure references, Err as a value, nested arrays.
Set d = CreateObject("Scripting.Dictionary")
With d
  .Add "one", 1
  .Add "two", 2
  .Item("three") = 3
  WScript.Echo .Count, .Item("two")
End With
For Each k In d : WScript.Echo k & "=" & d(k) : Next
d.Remove "one"
WScript.Echo Join(d.Keys, ","), Join(d.Items, ",")

Function Twice(x) : Twice = x * 2 : End Function
Set f = GetRef("Twice")
WScript.Echo TypeName(f) <> "", Twice(21)

On Error Resume Next
Err.Raise 13
If Err Then WScript.Echo "Err as a value: " & Err
On Error GoTo 0

a = Array(Array(1, 2), Array(3, 4))
WScript.Echo a(1)(0), UBound(a(0))
WScript.Echo "5" * "2", "abc" = "ABC", Len(123), "[" & Mid("abc", 5) & "]", Left("abc", 10)
