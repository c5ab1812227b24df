' An empty date (Null) in a row flows through the date functions as Null
' instead of stopping the page.
Dim d
d = Null
WScript.Echo IsNull(DateAdd("d", 1, d)), IsNull(DateDiff("d", d, Date)), IsNull(DateDiff("m", Date, d))
WScript.Echo IsNull(DatePart("yyyy", d)), IsNull(Year(d)), IsNull(Month(d)), IsNull(Day(d)), IsNull(Weekday(d))
WScript.Echo TypeName(DateAdd("m", 1, #1/31/2004#)), DateAdd("m", 1, #1/31/2004#)
WScript.Echo DateDiff("d", #1/1/2004#, #3/1/2004#), TypeName(DateDiff("d", #1/1/2004#, #3/1/2004#))
