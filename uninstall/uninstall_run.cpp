/*
 * Turns the command line into one uninstall run and its exit status. Arguments are checked first,
 * then the installation's places are derived from the program's own folder. Only then does the run
 * choose a path: with "--yes" it removes at once and prints each path, and otherwise it asks with
 * the dialog and reports in a message box. Status 2 means no arguments were accepted, no
 * installation was found, or the user declined, and nothing was removed in any of these cases.
 */
#include "uninstall/uninstall_run.h"

#include "uninstall/uninstall_dialog.h"
#include "uninstall/uninstaller.h"

#include <QMessageBox>

#include <cstdio>

namespace {

void Print(FILE* stream, const QString& line) {
    // Encodes in the local 8-bit encoding so the Cyrillic text prints as the terminal expects.
    std::fprintf(stream, "%s\n", line.toLocal8Bit().constData());
}

int Status(const CUninstallReport& report) {
    // 0 when no removal failed; kept folders do not count as failures.
    return report.Complete() ? 0 : 1;
}

// Without the dialog, for package scripts.
int RunQuietly(const CVedomirPlaces& places) {
    const CUninstallReport report = Uninstall(places);
    for (const QString& path : report.removed)
        Print(stdout, QString::fromUtf8("удалено: ") + path);
    for (const QString& path : report.keptFolders)
        Print(stdout, QString::fromUtf8("оставлена папка, в ней есть другие файлы: ") + path);
    for (const auto& [path, reason] : report.failed)
        Print(stderr, QString::fromUtf8("не удалось удалить: ") + path + ": " + reason);
    // The headline goes to stderr when anything failed, matching the failure lines above it.
    Print(report.Complete() ? stdout : stderr, ReportHeadline(report));
    return Status(report);
}

int RunWithDialog(const CVedomirPlaces& places) {
    CUninstallDialog dialog;
    // Declining returns before Uninstall is called, so nothing is touched.
    if (dialog.exec() != QDialog::Accepted)
        return 2;
    const CUninstallReport report = Uninstall(places);
    // The box shows a warning icon as soon as one removal failed, and the failures are listed in
    // its text.
    QMessageBox box(report.Complete() ? QMessageBox::Information : QMessageBox::Warning,
                    UninstallTitle(), ReportText(report), QMessageBox::Ok);
    box.setObjectName("report");
    box.setWindowIcon(UninstallIcon());
    box.exec();
    return Status(report);
}

} // namespace

int RunUninstaller(const QStringList& args, const QString& ownFolder) {
    // Any argument other than "--yes" is rejected by the loop below, so a repeated "--yes" is
    // accepted and anything else ends the run with status 2.
    const bool quiet = args.contains("--yes");
    for (const QString& arg : args) {
        if (arg != "--yes") {
            Print(stderr, QString::fromUtf8("uninstqm: неизвестный параметр \"%1\"\n"
                                            "использование: uninstqm [--yes]")
                              .arg(arg));
            return 2;
        }
    }
    const auto places = VedomirPlaces(ownFolder, DesktopFolder());
    // No places means this folder is not an edition folder, and the run stops before any removal.
    if (!places) {
        const QString text =
            QString::fromUtf8("Программа удаления запущена не из папки программы Ведомир (%1). "
                              "Ничего не удалено.")
                .arg(ownFolder);
        if (quiet) {
            Print(stderr, text);
        } else {
            QMessageBox box(QMessageBox::Critical, UninstallTitle(), text, QMessageBox::Ok);
            box.setWindowIcon(UninstallIcon());
            box.exec();
        }
        return 2;
    }
    return quiet ? RunQuietly(*places) : RunWithDialog(*places);
}
