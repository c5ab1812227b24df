// What uninstqm does with its command line: ask with the dialog and report in
// a message box, or with "--yes" remove at once and print what it removed and
// what it could not. The exit status is 0 when everything is removed, 1 when
// something is left, 2 when nothing was tried.
#pragma once

#include <QStringList>

// `ownFolder` is the folder of the uninstaller's program file.
int RunUninstaller(const QStringList& args, const QString& ownFolder);
