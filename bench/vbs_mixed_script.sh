#!/bin/sh
# Writes a VBScript of about 3,000 lines of mixed constructs (procedures,
# classes, loops, Select, strings, dates, amounts, arrays, a dictionary, error
# handling), for timing vekvbs on a script of a large page:
#     bench/vbs_mixed_script.sh > /tmp/mixed.vbs
#     farm-bench -- build/release/vbscript/vekvbs /tmp/mixed.vbs
echo "Dim out"
i=1
while [ $i -le 86 ]; do
cat <<VBS
' --- part $i
Class Row$i
  Public Items, Total
  Private Sub Class_Initialize
    ReDim Items(0) : Total = CCur(0)
  End Sub
  Public Sub Add(name, amount)
    ReDim Preserve Items(UBound(Items) + 1)
    Items(UBound(Items)) = name
    Total = Total + CCur(amount)
  End Sub
End Class
Function Sum$i(n)
  Dim k, s : s = 0
  For k = 1 To n : s = s + k * 2 Mod 7 : Next
  Sum$i = s
End Function
Sub Report$i(r)
  Dim text, d
  d = DateAdd("m", $i Mod 12, DateSerial(2004, 1, 31))
  Select Case Month(d)
    Case 1, 2, 3 : text = "I кв."
    Case 4 To 6 : text = "II кв."
    Case Else : text = "II полугодие"
  End Select
  text = UCase(Left(text, 3)) & Mid("  " & r.Total, 2) & " " & FormatNumber(r.Total, 2)
  If InStr(text, "кв") > 0 Then out = out + Len(Trim(text)) Else out = out - 1
End Sub
Set row$i = New Row$i
For j = 1 To 20 : row$i.Add "строка " & j, j / 4 : Next
Report$i row$i
On Error Resume Next
x$i = Sum$i(50) / (j - 21)
On Error GoTo 0
Do While Len(s$i) < 40 : s$i = s$i & Chr(65 + Len(s$i) Mod 26) : Loop
VBS
i=$((i + 1))
done
cat <<VBS
WScript.Echo out, row86.Total, Len(s86), TypeName(x1)
VBS
