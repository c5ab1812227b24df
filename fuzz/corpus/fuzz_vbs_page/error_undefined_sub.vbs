WScript.Echo CInt(32767)
Foo 1
