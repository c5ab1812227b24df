Dim x
x = 1
x = "abc" + x
