// uninstqm: removes the second edition ("Ведомир") of an installation. It
// shares no code with the program.
#include "uninstall/uninstall_run.h"

#include <QApplication>
#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv) {
    // "--yes" needs no display: a package script may run it anywhere.
    bool quiet = false;
    for (int i = 1; i < argc; ++i)
        quiet = quiet || QByteArrayView(argv[i]) == "--yes";
    std::unique_ptr<QCoreApplication> app;
    if (quiet)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return RunUninstaller(args, QCoreApplication::applicationDirPath());
}
