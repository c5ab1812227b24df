#include "uninstall/uninstaller.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Reason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QString::fromUtf8("нет прав на удаление");
    case EBUSY:
    case ETXTBSY:
        return QString::fromUtf8("файл занят");
    case EROFS:
        return QString::fromUtf8("диск только для чтения");
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

enum class Kind { None, File, Link, Folder, Other };

Kind KindOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::None;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

// unlink removes a link itself, never what it points to.
void Remove(const QString& path, CUninstallReport& report) {
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        report.removed << path;
    else if (errno != ENOENT)
        report.failed << qMakePair(path, Reason(errno));
}

// A launcher of the edition: a file, or a link someone made in its place.
void RemoveLauncher(const QString& path, CUninstallReport& report) {
    const Kind kind = KindOf(path);
    if (kind == Kind::File || kind == Kind::Link)
        Remove(path, report);
    else if (kind != Kind::None)
        report.failed << qMakePair(path, QString::fromUtf8("это не файл запуска"));
}

} // namespace

CUninstallReport Uninstall(const CVedomirPlaces& places) {
    CUninstallReport report;
    // The folder's own files; the folder itself and its subfolders stay.
    const QStringList names =
        QDir(places.folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    for (const QString& name : names) {
        const QString path = places.folder + '/' + name;
        if (KindOf(path) == Kind::File)
            Remove(path, report);
    }

    RemoveLauncher(places.desktopLauncher, report);
    for (const QString& launcher : places.menuLaunchers)
        RemoveLauncher(launcher, report);

    // The menu folder goes when it is empty, and the menu with it. One that
    // still holds something (another program's launcher, or one of ours that
    // could not go and is named already) stays without complaint.
    if (KindOf(places.menuFolder) == Kind::Folder) {
        if (!QDir(places.menuFolder)
                 .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            report.keptFolders << places.menuFolder;
        else if (::rmdir(QFile::encodeName(places.menuFolder).constData()) == 0)
            report.removed << places.menuFolder;
        else
            report.failed << qMakePair(places.menuFolder, Reason(errno));
    }
    if (KindOf(places.menuFolder) == Kind::None)
        for (const QString& file : places.menuDefinition)
            RemoveLauncher(file, report);
    return report;
}

QString ReportHeadline(const CUninstallReport& report) {
    return report.Complete()
               ? QString::fromUtf8("Программа Ведомир успешно удалена с вашего компьютера")
               : QString::fromUtf8("Программа Ведомир удалена с вашего компьютера не полностью.");
}

QString ReportText(const CUninstallReport& report) {
    if (report.Complete())
        return ReportHeadline(report);
    QString text = ReportHeadline(report) + QString::fromUtf8(" Не удалось удалить:\n");
    for (const auto& [path, reason] : report.failed)
        text += '\n' + path + QString::fromUtf8(" — ") + reason;
    return text;
}
