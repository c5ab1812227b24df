' Round and CInt go to the even neighbour at the half (banker's rounding).
WScript.Echo Round(2.5), Round(3.5), Round(-2.5), Round(0.125, 2), Round(0.375, 2), Round(2.567, 2)
WScript.Echo CInt(2.5), CInt(3.5), CInt(-2.5), CInt("12"), CLng(1.5), CLng("-7")
WScript.Echo Int(-2.5), Fix(-2.5), Int(2.7), Fix(2.7), CCur(1.23456), CDbl("2,5") + 1
