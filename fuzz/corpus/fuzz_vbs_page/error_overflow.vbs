WScript.Echo CInt(40000)
