' What every report dialog page does the same way: the months of the
' period lists, and telling the program it is ready.

Sub AddMonth(list, month)
  Dim o
  Set o = document.createElement("OPTION")
  o.value = CStr(month)
  o.text = p.GetAbcMonth(month)
  list.add o
End Sub

Sub registry
  If Not p.Registry Then
    window.setTimeout "registry", 1000
  End If
End Sub

Function Pick(condition, a, b)
  If condition Then Pick = a Else Pick = b
End Function
