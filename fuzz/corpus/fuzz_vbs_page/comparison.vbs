Dim n, s
n = 100 : s = "20"
' Two variables: a string is greater than any number.
WScript.Echo n > s, n < s, n = 100
' A literal keeps its type and the other side is converted to it.
WScript.Echo n = "100", s = 20, s < 3, s > 3
WScript.Echo "abc" < "abd", "a" < "B", "10" < "9", 1 = 1.0
WScript.Echo Empty = 0, Empty = "", IsNull(Null = 1), #1/1/2004# < #1/2/2004#
