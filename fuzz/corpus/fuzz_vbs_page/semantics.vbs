' Smaller rules of VBScript that pages meet.
WScript.Echo "true" = True, "True" = True, "False" = False, -3 ^ 2
' An array in parentheses is passed as a copy.
Sub Change(a)
  a(0) = "изменено"
End Sub
Dim arr(1)
arr(0) = "исходное"
Change (arr)
WScript.Echo arr(0)
Change arr
WScript.Echo arr(0)
WScript.Echo AscW(ChrW(&HFFFF)), AscW(ChrW(-1)), AscW("Ж"), TypeName(AscW("a"))
' Rnd(-n) starts the same sequence again.
WScript.Echo Rnd(-1), Rnd, Rnd(0), Rnd(-1), Rnd
' Weeks of the year: from 1 January, from the first week of four days, from
' the first whole week.
WScript.Echo DatePart("ww", #1/1/2004#), DatePart("ww", #1/1/2004#, vbMonday, vbFirstFourDays), DatePart("ww", #1/5/2004#, vbMonday, vbFirstFourDays), DatePart("ww", #1/4/2004#, vbMonday, vbFirstFullWeek), DatePart("ww", #12/31/2004#)
' After an error in the header of a block, Resume Next goes on into it.
On Error Resume Next
n = 0
Do While 1 / 0 > n
  n = n + 1
  If n >= 3 Then Exit Do
Loop
WScript.Echo "Do While", n
For Each v In Nothing
  WScript.Echo "For Each", IsEmpty(v)
Next
With Nothing
  WScript.Echo "With"
  .Name = "x"
End With
Select Case 1 / 0
  Case 1
    WScript.Echo "first Case"
  Case Else
    WScript.Echo "Case Else"
End Select
WScript.Echo Err.Number
