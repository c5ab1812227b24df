Dim d
d = #1/2/2004#
WScript.Echo d, Year(d), Month(d), Day(d), Weekday(d), TypeName(d)
WScript.Echo DateSerial(2004, 13, 1), DateSerial(2004, 3, 0), DateSerial(4, 1, 1)
WScript.Echo DateAdd("m", 1, #1/31/2004#), DateAdd("d", -1, #3/1/2004#), DateAdd("yyyy", 1, #2/29/2004#)
WScript.Echo DateDiff("d", #1/1/2004#, #3/1/2004#), DateDiff("m", #12/31/2003#, #1/1/2004#), DateDiff("yyyy", #12/31/2003#, #1/1/2004#)
WScript.Echo d + 1, #1/3/2004# - d, CLng(#1/1/2000#), CDate("15.03.2004") = #3/15/2004#
WScript.Echo #1/2/2004 10:30:00 AM#, #2:05:09 PM#, Hour(#1/2/2004 10:30:00 PM#)
WScript.Echo IsDate("31.12.2004"), IsDate("32.12.2004"), IsDate("abc"), FormatDateTime(d, 1)
