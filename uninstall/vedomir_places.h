// Where an installation keeps what belongs to the second edition ("Ведомир"):
// its folder of installed files, its launcher on the user's desktop, its
// launchers in the applications menu and the menu folder that groups them.
// The places are fixed by the installation (app/CMakeLists.txt); the
// uninstaller finds the installation from its own folder.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct CVedomirPlaces {
    QString folder;            // the edition's folder; its files go, its subfolders stay
    QString desktopLauncher;   // "Ведомир" on the desktop of the user
    QStringList menuLaunchers; // "Ведомир", "Справка Ведомир", "Удалить программу Ведомир"
    QString menuFolder;        // removed when it holds nothing else
    QStringList menuDefinition; // the menu's own files, removed with the menu folder
};

// The places of the installation whose edition folder is `folder` (an
// absolute path), with the desktop launcher in `desktopFolder`. Nothing when
// `folder` is not where an installation puts the edition's folder, so that a
// copy of the uninstaller elsewhere never removes the files beside it.
std::optional<CVedomirPlaces> VedomirPlaces(const QString& folder, const QString& desktopFolder);

// The user's desktop folder: XDG_DESKTOP_DIR of the user's folder settings,
// or "Desktop" in the home folder.
QString DesktopFolder();
