/*
 * Builds the question the uninstaller asks before removing anything, and supplies the title and
 * icon that its message boxes also use. The dialog closes with accept on "Да" and reject on "Нет",
 * so its caller only has to compare the result of exec with QDialog::Accepted.
 */
#include "uninstall/uninstall_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString UninstallTitle() {
    return QString::fromUtf8("Деинсталляция Ведомир");
}

QIcon UninstallIcon() {
    // The static initializer runs once per process, so the embedded resource is registered before
    // the first ":/uninstall/…" lookup and never again on later calls.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(uninstall);
        return true;
    }();
    Q_UNUSED(loaded);
    QIcon icon;
    // Four sizes are added so Qt can pick the closest one for the title bar, the 48-pixel label
    // and the message boxes.
    for (int size : {16, 32, 48, 64})
        icon.addFile(QString(":/uninstall/zorna-vek-%1.png").arg(size), QSize(size, size));
    return icon;
}

CUninstallDialog::CUninstallDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("uninstallDialog");
    setWindowTitle(UninstallTitle());
    setWindowIcon(UninstallIcon());
    auto* icon = new QLabel(this);
    icon->setPixmap(UninstallIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* text =
        new QLabel(QString::fromUtf8("Удалить программу Ведомир с вашего компьютера?"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addWidget(text, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(QString::fromUtf8("Да"), QDialogButtonBox::YesRole);
    QPushButton* no = buttons->addButton(QString::fromUtf8("Нет"), QDialogButtonBox::NoRole);
    yes->setObjectName("yes");
    no->setObjectName("no");
    // Being the default button, "Да" also answers Enter.
    yes->setDefault(true);
    yes->setFocus();
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // SetFixedSize keeps the dialog at the size its layout asks for, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
