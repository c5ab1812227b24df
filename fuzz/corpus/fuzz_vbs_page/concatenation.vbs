' "+" adds when it can and joins two strings; "&" always joins.
Dim e
WScript.Echo "1" + 2, "1" + "2", 1 & 2, True + 1, 1.5 & ""
WScript.Echo "[" & e & "]", e + 1, "a" + e, IsNull(Null & Null), "a" & Null
WScript.Echo IsNull(Null + 1), IsNull(Null = Null), Len(Null & "abc")
