WScript.Echo CBool("True"), CBool("false"), CBool(0), CBool(-2), CBool("1")
WScript.Echo Date = Int(Now), IsDate(Date), TypeName(Now), Date <= Now
WScript.Echo CDate("02.01.2004 15:30"), CDate(38000), CDbl(#1/2/2004 6:00:00 AM#)
WScript.Echo CLng("&HFF"), CDbl("1E3"), CInt(True), CStr(Empty) = "", IsNull(Left(Null, 1))
WScript.Echo IsNumeric(Empty), IsNumeric(Null), IsNumeric("1.5"), IsNumeric(Date), IsEmpty("")
WScript.Echo VarType(Empty), VarType(Null), VarType(#1/1/2000#), VarType(Array()), UBound(Array())
WScript.Echo CCur("1234,5678") * 2, CByte(255), Sgn(0), Abs(Null) & "", Chr(65) & ChrW(1046)
WScript.Echo CBool("maybe")
