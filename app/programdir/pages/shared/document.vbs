' What every document page does the same way. The page names its fields
' in `Fields` and has LoadParam (the document into the form), Recalc (the
' printed form from the fields) and StoreParam (the fields into the
' document); the firm's details come from the data set "Реквизиты
' организации".

Sub window_onload
  Status = "Пожалуйста, подождите! Идет обработка информации."

  p.Load
  p.SetMargins 1
  LoadParam

  window.setTimeout "registry" , 1000
End Sub

Sub registry
  If Not p.Registry Then
    window.setTimeout "registry", 1000
  Else
    Status = "Готово"
    p.Beep
  End If
End Sub

Sub window_onbeforeprint
  document.bgColor = "#FFFFFF"
End Sub

Sub window_onafterprint
  window.setTimeout "AfterPrint", 2000
End Sub

Sub AfterPrint
  document.bgColor = "#FFFACD"
End Sub

Sub p_onstore
  Status = "Пожалуйста, подождите! Идет обработка информации."

  StoreParam
  p.Store

  Status = "Готово"
  p.Beep
End Sub

Sub p_onreload
  Status = "Пожалуйста, подождите! Идет обработка информации."

  StoreParam
  p.NewDocDoc
  LoadParam

  Status = "Готово"
  p.Beep
End Sub

Function El(id)
  Set El = document.getElementById(id)
End Function

Sub SetText(id, text)
  El(id).innerText = text
End Sub

Function Pick(condition, a, b)
  If condition Then Pick = a Else Pick = b
End Function

Function Firm(name)
  Firm = p.GetParam("Организация." & name)
End Function

' Joins the non-empty parts with ", ".
Function JoinParts(parts)
  Dim part, result
  result = ""
  For Each part In parts
    If Trim(part) <> "" Then
      If result <> "" Then result = result & ", "
      result = result & Trim(part)
    End If
  Next
  JoinParts = result
End Function

' "ИНН 7701234567, КПП 770101001" with what is known of the two.
Function Codes(inn, kpp)
  Codes = ""
  If inn <> "" Then Codes = "ИНН " & inn
  If kpp <> "" Then
    If Codes <> "" Then Codes = Codes & ", "
    Codes = Codes & "КПП " & kpp
  End If
End Function

' «05» октября 2026 г.
Function QuotedDate(d)
  QuotedDate = "«" & Right("0" & Day(d), 2) & "» " & p.GetAbcMonth2(Month(d)) & " " & Year(d) & " г."
End Function
