Dim a(2), b(), m(1, 2)
a(0) = "x" : a(1) = "y" : a(2) = "z"
For Each v In a : WScript.Echo v : Next
ReDim b(1)
b(0) = 1 : b(1) = 2
ReDim Preserve b(3)
b(3) = 4
WScript.Echo UBound(b), b(0), b(1), IsEmpty(b(2)), b(3)
ReDim b(1)
WScript.Echo UBound(b), IsEmpty(b(0))
m(1, 2) = "corner"
WScript.Echo UBound(m, 1), UBound(m, 2), m(1, 2), IsEmpty(m(0, 0))
' Assignment copies an array.
c = Array(1, "two", 3)
d = c
d(0) = 100
WScript.Echo c(0), d(0), LBound(c), UBound(c), IsArray(c), TypeName(c), IsArray(c(0))
Erase b
WScript.Echo IsArray(b)
a(3) = 1
