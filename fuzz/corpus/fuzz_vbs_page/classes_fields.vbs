' Fields of a class: ReDim in Class_Initialize and ReDim Preserve in a
' method resize the field; Property Let and Property Set on one name;
' Class_Terminate runs when the last reference goes.
Class RowCollector
  Public items
  Private Sub Class_Initialize
    ReDim items(0)
  End Sub
  Public Sub Add(value)
    ReDim Preserve items(UBound(items) + 1)
    items(UBound(items)) = value
  End Sub
End Class

Dim r
Set r = New RowCollector
r.Add "a" : r.Add "b"
WScript.Echo UBound(r.items) & " " & r.items(2)

Class Holder
  Private mValue
  Public Property Let P(v)
    WScript.Echo "let " & v
    mValue = v
  End Property
  Public Property Set P(v)
    WScript.Echo "set " & TypeName(v)
    Set mValue = v
  End Property
  Public Property Get P
    If IsObject(mValue) Then Set P = mValue Else P = mValue
  End Property
End Class

Dim o
Set o = New Holder
o.P = 3
WScript.Echo o.P
Set o.P = New RowCollector
WScript.Echo TypeName(o.P)

Class Resource
  Public Name
  Private Sub Class_Terminate
    WScript.Echo "terminate " & Name
  End Sub
End Class

Dim a, b
Set a = New Resource
a.Name = "first"
Set b = a
Set a = Nothing
WScript.Echo "still held by b"
Set b = Nothing
WScript.Echo "released"

Sub UseOne
  Dim x
  Set x = New Resource
  x.Name = "local"
End Sub
UseOne
WScript.Echo "done"
