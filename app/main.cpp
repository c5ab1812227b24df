// vek: the desktop program of both editions.
#include "app/vek_app.h"
#include "browser/page_scheme.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

// Calls RegisterPageScheme before the QApplication is made, installs the Russian Qt base
// translation when it is found (the translator lives until main returns), and parses the arguments
// after the program name. A bad command line prints the error and usage and exits with 2.
// --show-help shows only the help and --print prints the first view, each returning 1 on failure.
// Otherwise InitInstance must succeed before the Qt event loop runs.
int main(int argc, char** argv) {
    RegisterPageScheme();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("vek");
    QApplication::setOrganizationName("Zorna");
    // The standard dialogs (files, fonts, printing) speak Russian.
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Russian), "qtbase", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    CStartOptions options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        std::fprintf(stderr,
                     "vek: %s\nиспользование: vek [--edition=zorna|vedomir] [--print] "
                     "[ФАЙЛ]\n       vek [--edition=zorna|vedomir] --show-help\n",
                     error.c_str());
        return 2;
    }
    CVekApp app(options);
    if (options.help)
        return app.ShowHelpOnly() ? 0 : 1;
    if (!app.InitInstance())
        return 1;
    if (options.print)
        return app.PrintFirstView() ? 0 : 1;
    return QApplication::exec();
}
