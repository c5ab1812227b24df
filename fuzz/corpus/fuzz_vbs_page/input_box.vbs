n = InputBox("Сколько?")
MsgBox "Ответ: " & (n * 2)
r = MsgBox("Да?", vbYesNo + vbQuestion)
WScript.Echo r = vbYes
WScript.Echo "[" & InputBox("Ещё?") & "]"
