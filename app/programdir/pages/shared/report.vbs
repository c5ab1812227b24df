' What every report page does the same way: it tells the program it is
' ready, prints on white, stores on leaving, and finds the accounts of the
' period in the books' postings. The page fills itself in its Fill.

Sub registry
  If Not p.Registry Then
    window.setTimeout "registry", 1000
  Else
    Status = "Отчёт готов"
  End If
End Sub

Sub window_onbeforeprint
  document.bgColor ="#FFFFFF"
End Sub

Sub window_onafterprint
  window.setTimeout "AfterPrint", 2000
End Sub

Sub AfterPrint
  document.bgColor = "#FFFACD"
End Sub

Sub p_onstore
  p.Store
End Sub

Function Pick(condition, a, b)
  If condition Then Pick = a Else Pick = b
End Function

' An amount of the report: figures with kopecks, nothing for zero.
Function Money(amount)
  If amount = 0 Then
    Money = ""
  Else
    Money = p.CYToStr(amount)
  End If
End Function

' 05.01.2026
Function DateText(d)
  DateText = Right("0" & Day(d), 2) & "." & Right("0" & Month(d), 2) & "." & Year(d)
End Function

Sub Cell(row, text, kind)
  Dim c
  Set c = row.insertCell(-1)
  c.className = kind
  c.innerText = text
End Sub

' The account, or account and subaccount, of an account text "60-01-Name".
Function AccountPart(text)
  Dim parts
  parts = Split(text, "-")
  AccountPart = parts(0)
  If UBound(parts) >= 1 Then
    If parts(1) <> "" And IsNumeric(parts(1)) Then AccountPart = parts(0) & "-" & parts(1)
  End If
End Function

Function Code2(n)
  If n < 10 Then Code2 = "0" & n Else Code2 = CStr(n)
End Function

Dim Known

' Whether the account or subaccount has a balance or a turnover in the
' period. One that never had a posting can only have a balance.
Function Moved(code)
  Moved = True
  If p.SBD(code) <> 0 Then Exit Function
  If p.SBC(code) <> 0 Then Exit Function
  If InStr(Known, "|" & code & "|") > 0 Then
    If p.RD(code) <> 0 Then Exit Function
    If p.RC(code) <> 0 Then Exit Function
  End If
  Moved = False
End Function

Sub Know(code)
  If code <> "" And InStr(Known, "|" & code & "|") = 0 Then Known = Known & code & "|"
End Sub

' The accounts with a balance or a turnover in the period, each followed by
' its subaccounts when `subs` is true, as "|50|50-01|51|...". The postings
' name every account and subaccount that ever moved. An account that only
' carries an opening balance shows in the totals beyond what the known ones
' hold, and is then looked for among the other numbers until nothing is
' missing; a subaccount likewise, in what its account holds beyond its
' known subaccounts.
Function AccountsOfPeriod(subs)
  Dim i, side, code, n, s, result, account, subList, restD, restC
  Known = "|"
  p.MakeT
  For i = 0 To p.GetQT - 1
    For Each side In Array("Debit", "Credit")
      code = AccountPart(p.GetTField(i, side))
      Know code
      If InStr(code, "-") > 0 Then Know Left(code, InStr(code, "-") - 1)
    Next
  Next
  ' Any value computes the sheet, and with it the totals.
  restD = p.SBD("0")
  restD = p.TSBD
  restC = p.TSBC
  result = "|"
  For n = 1 To 999
    account = Code2(n)
    If InStr(Known, "|" & account & "|") > 0 Then
      If Moved(account) Then result = result & account & "|"
      restD = restD - p.SBD(account)
      restC = restC - p.SBC(account)
    End If
  Next
  For n = 1 To 999
    If restD = 0 And restC = 0 Then Exit For
    account = Code2(n)
    If InStr(Known, "|" & account & "|") = 0 Then
      If Moved(account) Then
        result = result & account & "|"
        restD = restD - p.SBD(account)
        restC = restC - p.SBC(account)
      End If
    End If
  Next
  result = SortedAccounts(result)
  If Not subs Then
    AccountsOfPeriod = result
    Exit Function
  End If
  AccountsOfPeriod = "|"
  For Each account In Split(Mid(result, 2), "|")
    If account <> "" Then
      subList = "|"
      restD = p.SBD(account)
      restC = p.SBC(account)
      For s = 1 To 999
        code = account & "-" & Code2(s)
        If InStr(Known, "|" & code & "|") > 0 Then
          If Moved(code) Then subList = subList & code & "|"
          restD = restD - p.SBD(code)
          restC = restC - p.SBC(code)
        End If
      Next
      ' Only an account whose subaccounts are in use can hide one with a
      ' balance alone; what it holds beyond them may also be its own.
      If subList = "|" Then
        restD = 0
        restC = 0
      End If
      For s = 1 To 99
        If restD = 0 And restC = 0 Then Exit For
        code = account & "-" & Code2(s)
        If InStr(Known, "|" & code & "|") = 0 Then
          If Moved(code) Then
            subList = subList & code & "|"
            restD = restD - p.SBD(code)
            restC = restC - p.SBC(code)
          End If
        End If
      Next
      AccountsOfPeriod = AccountsOfPeriod & account & "|" & Mid(SortedAccounts(subList), 2)
    End If
  Next
End Function

' "|62-01|50-01|" in the order of the accounts and subaccounts.
Function SortedAccounts(list)
  Dim codes, i, j, t, result
  codes = Split(Mid(list, 2), "|")
  For i = 0 To UBound(codes) - 1
    For j = i + 1 To UBound(codes) - 1
      If CodeKey(codes(j)) < CodeKey(codes(i)) Then
        t = codes(i)
        codes(i) = codes(j)
        codes(j) = t
      End If
    Next
  Next
  result = "|"
  For i = 0 To UBound(codes) - 1
    result = result & codes(i) & "|"
  Next
  SortedAccounts = result
End Function

Function CodeKey(code)
  Dim parts
  parts = Split(code & "-0", "-")
  CodeKey = CLng(parts(0)) * 1000 + CLng(parts(1))
End Function
