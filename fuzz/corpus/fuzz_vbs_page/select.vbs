Function Grade(n)
  Select Case n
    Case 1 To 5 : Grade = "low"
    Case 6, 7 : Grade = "mid"
    Case Is > 7 : Grade = "high"
    Case Else : Grade = "none"
  End Select
End Function

For i = 0 To 9 : WScript.Echo i & " " & Grade(i) : Next

Dim s
s = "3"
Select Case s
Case 3
  WScript.Echo "literal number matches the text 3"
Case Else
  WScript.Echo "no match"
End Select

Select Case "b"
Case "a", "c"
  WScript.Echo "a or c"
Case "b"
  WScript.Echo "b"
End Select
