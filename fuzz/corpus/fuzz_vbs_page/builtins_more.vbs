' Built-in functions and objects: the locale, colours, byte strings, the
' constants, the engine's version, and Err with all that Raise gives it.
WScript.Echo GetLocale(), SetLocale(1033), GetLocale(), SetLocale("ru-ru")
WScript.Echo RGB(255, 0, 0), RGB(0, 255, 0), RGB(300, 1, 2), TypeName(RGB(1, 2, 3))
WScript.Echo LenB("abc"), AscB("A"), LeftB("abcd", 4), MidB("abcdef", 3, 4), RightB("abc", 2), InStrB("abc", "c")
WScript.Echo vbMsgBoxHelpButton, vbMsgBoxSetForeground, vbMsgBoxRight, vbMsgBoxRtlReading, vbObjectError
WScript.Echo ScriptEngine, ScriptEngineMajorVersion, ScriptEngineMinorVersion
On Error Resume Next
Err.Raise vbObjectError + 1, "Отчёт", "Нет данных", "report.hlp", 42
WScript.Echo Err.Number - vbObjectError, Err.Source, Err.Description, Err.HelpFile, Err.HelpContext
Err.Clear
WScript.Echo Err.Number, "[" & Err.Source & "]"
x = 1 / 0
WScript.Echo Err.Number, Err.Description, Err.Source
Err.Raise 1000
WScript.Echo Err.Number, Err.Description
