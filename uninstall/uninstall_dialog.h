// CUninstallDialog: the question the uninstaller asks before it removes
// anything, "Удалить программу Ведомир с вашего компьютера?", with "Да"
// (the default) and "Нет".
#pragma once

#include <QDialog>

class CUninstallDialog : public QDialog {
    Q_OBJECT
public:
    explicit CUninstallDialog(QWidget* parent = nullptr);
};

// The uninstaller's title and icon.
QString UninstallTitle();
QIcon UninstallIcon();
