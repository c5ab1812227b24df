/*
 * Derives every place of an installation from the edition's folder. The configured edition
 * directory is stripped from the end of the folder to get the installation prefix. The menu
 * folders are resolved against that prefix unless they are configured as absolute paths. Here is a
 * worked case: with an edition directory of "a/b", the folder "/opt/x/a/b" gives the prefix
 * "/opt/x".
 */
#include "uninstall/vedomir_places.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// A place of the installation: relative to its prefix, or absolute (the
// system's configuration folder of an installation into /usr).
QString Place(const QString& prefix, const char* place) {
    const QString path = QString::fromUtf8(place);
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path)
                                      : QDir::cleanPath(prefix + '/' + path);
}

} // namespace

std::optional<CVedomirPlaces> VedomirPlaces(const QString& folder, const QString& desktopFolder) {
    const QString own = QDir::cleanPath(folder);
    const QString tail = '/' + QDir::cleanPath(QString::fromUtf8(VEK_EDITION_DIR));
    // Equal sizes would mean an empty prefix, which is rejected as not an installation.
    if (!own.endsWith(tail) || own.size() == tail.size())
        return std::nullopt;
    const QString prefix = own.left(own.size() - tail.size());

    CVedomirPlaces places;
    places.folder = own;
    // The desktop launcher lives in the given desktop folder, not under the prefix.
    places.desktopLauncher = QDir::cleanPath(desktopFolder) + QString::fromUtf8("/Ведомир.desktop");
    places.menuFolder = Place(prefix, VEK_APPLICATIONS_DIR) + "/vedomir";
    // The three launchers sit in the menu folder, so they are removed before that folder is
    // checked for emptiness.
    for (const char* launcher : {"vek.desktop", "help.desktop", "uninstall.desktop"})
        places.menuLaunchers << places.menuFolder + '/' + launcher;
    places.menuDefinition << Place(prefix, VEK_MENUS_DIR) + "/vedomir.menu"
                          << Place(prefix, VEK_DIRECTORIES_DIR) + "/vedomir.directory";
    return places;
}

QString DesktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
