For i = 10 To 1 Step -3 : WScript.Echo i : Next
For i = 1 To 10
  If i = 4 Then Exit For
Next
WScript.Echo "after " & i
For i = 1 To 0 : WScript.Echo "never" : Next
WScript.Echo i
n = 0
Do While n < 3 : n = n + 1 : Loop
WScript.Echo n
Do : n = n - 1 : Loop Until n <= 0
WScript.Echo n
Do
  n = n + 1
  If n = 5 Then Exit Do
Loop
WScript.Echo n
Do Until n = 7 : n = n + 1 : Loop
WScript.Echo n
While n > 2 : n = n - 1 : Wend
WScript.Echo n
For i = 1 To 3
  For j = 1 To 3
    If j = 2 Then Exit For
    WScript.Echo i & "," & j
  Next
Next
For x = 0.5 To 1.5 Step 0.5 : WScript.Echo x : Next
For i = 1 To 2
  For j = 1 To 2
    WScript.Echo i * 10 + j
Next j, i
WScript.Echo "done"
