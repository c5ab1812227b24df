' Declarations count for the whole block wherever they stand: an array
' dimensioned inside If or For exists, a constant declared in a one-line If
' is known, a procedure written inside an If can be called.
If True Then
  Dim a(3)
  a(1) = 5
End If
WScript.Echo a(1), UBound(a)
For i = 1 To 1
  Dim b(2)
Next
b(2) = "два"
WScript.Echo b(2)
If True Then Const LIMIT = 10
WScript.Echo LIMIT * 2
If False Then
  Sub Hidden
    WScript.Echo "called"
  End Sub
End If
Hidden
