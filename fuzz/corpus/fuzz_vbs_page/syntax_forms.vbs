' Forms of statements VBScript reads: Not after a comparison, >< for <>, a
' block end after a statement on its line, a statement on the line of a Sub,
' Step and Property as names, names in brackets, a continuation right after
' an operator.
WScript.Echo True = Not False, 1 >< 2, 1 >< 1
x = 1
If x = 2 Then
  y = 1
Else y = 3 End If
WScript.Echo y
Sub Greet(name) WScript.Echo "привет, " & name
End Sub
Greet "мир"
step = 2 : property = 5
For i = 1 To 5 Step step : Next
WScript.Echo step * property, i
[Dim] = "скобки" : [my var] = 1
WScript.Echo [Dim], [my var] + 1
total =_
  40 + 2
WScript.Echo total
