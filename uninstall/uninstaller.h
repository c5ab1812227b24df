// Removes the second edition from an installation: the regular files of its
// folder (never its subfolders, never what a link points to), its launchers
// and its menu folder when nothing else is in it, in that order. Every
// removal is tried; what could not be removed is told with the reason.
#pragma once

#include "uninstall/vedomir_places.h"

#include <QList>
#include <QPair>
#include <QStringList>

struct CUninstallReport {
    QStringList removed;
    QList<QPair<QString, QString>> failed; // the path and why
    QStringList keptFolders;               // folders that still hold other files
    bool Complete() const { return failed.isEmpty(); }
};

CUninstallReport Uninstall(const CVedomirPlaces& places);

// The text the user gets at the end: success, or what is left and why; and
// its first sentence alone.
QString ReportText(const CUninstallReport& report);
QString ReportHeadline(const CUninstallReport& report);
