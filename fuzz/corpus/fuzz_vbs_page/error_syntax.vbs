WScript.Echo "not run: the whole script is read first"
If x Then
  x = 1
