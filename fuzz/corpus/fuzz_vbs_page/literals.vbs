' Number literals: a trailing & makes a Long, &O and & before digits are
' octal, and & before a name that is no number joins texts.
WScript.Echo &HFF00&, &H8000&, &HFFFF&, &HFFFFFFFF&
WScript.Echo &HFF00, &H8000, &HFFFF, &H10000
WScript.Echo TypeName(&HFF), TypeName(&HFF&), TypeName(&H10000)
WScript.Echo &100, &O17, &o777&, TypeName(&O17)
hi = "мир"
WScript.Echo "привет " &hi, "x"&hi
WScript.Echo 32767, TypeName(32767), TypeName(32768), TypeName(2147483648), TypeName(1.0)
