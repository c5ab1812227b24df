' Integer division and Mod round their operands to integers (half to even)
' and truncate; Mod takes the sign of the dividend.
WScript.Echo 7 \ 2, -7 \ 2, 7.5 \ 2, 6.5 \ 2
WScript.Echo -7 Mod 3, 7 Mod -3, 5.5 Mod 3, 4.5 Mod 3
WScript.Echo 10 / 4, 1 / 3, 2 ^ 10, -2 ^ 2, 2 ^ -1
' Precedence: unary -, ^, * /, \, Mod, + -, & (-2 ^ 2 is 4)
WScript.Echo 2 + 3 * 4, 10 Mod 3 * 2, 7 \ 2 * 3, 1 + 2 & 3
WScript.Echo 1E+20, 0.00001, 123456789012345, 1.5E-3
