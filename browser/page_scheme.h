// The program's own URL scheme, through which the browser reads the page
// files of the program folder and page scripts reach the page controls.
//
// A page file "/path/to/N.4.htm" is shown as "vek://app/path/to/N.4.htm", so
// that the style sheets and images it names load from beside it. Only files
// inside the folders the program navigates to are served.
#pragma once

#include <QString>
#include <QUrl>

inline constexpr char kPageScheme[] = "vek";

// Registers the scheme with the browser engine. Call it once in main(),
// before the application object is created (the engine reads the list of
// schemes when it starts).
void RegisterPageScheme();

// The URL of a page file (an absolute path) and the file of a URL ("" when
// the URL is not one of ours).
QUrl PageUrl(const QString& filePath);
QString PageFilePath(const QUrl& url);
