// The uninstaller over a folder tree laid out as an installation: what it
// removes, what it leaves, what it says, and its dialog.
#include "uninstall/uninstall_dialog.h"
#include "uninstall/uninstall_run.h"
#include "uninstall/uninstaller.h"

#include "../common/env_for.h"
#include "../common/temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

void Write(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

bool Exists(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// An installation in a temporary prefix with everything of the second
// edition, the first edition's launcher and a desktop.
class Uninstaller : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = QString::fromStdString(temp.file("prefix"));
        folder = prefix + "/" + VEK_EDITION_DIR;
        desktop = QString::fromStdString(temp.file("home/Рабочий стол"));
        auto found = VedomirPlaces(folder, desktop);
        ASSERT_TRUE(found);
        places = *found;
        for (const char* file : {"vedomir", "uninstqm", "Справка Ведомир.htm", ".hidden"})
            Write(folder + "/" + QString::fromUtf8(file));
        Write(folder + "/pages/1.1.htm");
        Write(places.desktopLauncher);
        for (const QString& launcher : places.menuLaunchers)
            Write(launcher);
        for (const QString& file : places.menuDefinition)
            Write(file);
        zorna = QFileInfo(places.menuFolder).absolutePath() + "/zorna-vek.desktop";
        Write(zorna);
    }

    CTempFolder temp;
    QString prefix, folder, desktop, zorna;
    CVedomirPlaces places;
};

TEST_F(Uninstaller, PlacesFollowTheInstallationsPrefix) {
    EXPECT_EQ(places.folder, folder);
    EXPECT_TRUE(
        places.desktopLauncher.endsWith(QString::fromUtf8("/Рабочий стол/Ведомир.desktop")));
    EXPECT_TRUE(places.menuFolder.startsWith(prefix + "/")) << places.menuFolder.toStdString();
    EXPECT_TRUE(places.menuFolder.endsWith("/applications/vedomir"));
    ASSERT_EQ(places.menuLaunchers.size(), 3);
    // A copy of the uninstaller anywhere else removes nothing.
    for (const char* elsewhere : {"/usr/bin", "/", "", "/opt/vedomir"})
        EXPECT_FALSE(VedomirPlaces(QString::fromUtf8(elsewhere), desktop)) << elsewhere;
    EXPECT_FALSE(VedomirPlaces("/" + QString(VEK_EDITION_DIR), desktop)) << "no prefix at all";
}

TEST_F(Uninstaller, RemovesTheEditionsFilesAndLaunchersAndNothingElse) {
    // What must survive: a subfolder, a link in the folder and the file it
    // points to, a launcher of another program in the menu folder.
    const QString outside = QString::fromStdString(temp.file("outside.txt"));
    Write(outside, "keep");
    ASSERT_TRUE(QFile::link(outside, folder + "/link.txt"));
    Write(places.menuFolder + "/other.desktop");

    const CUninstallReport report = Uninstall(places);
    EXPECT_TRUE(report.Complete());
    EXPECT_EQ(ReportText(report),
              QString::fromUtf8("Программа Ведомир успешно удалена с вашего компьютера"));
    QDir own(folder);
    EXPECT_EQ(own.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"link.txt", "pages"}));
    EXPECT_TRUE(Exists(folder + "/pages/1.1.htm"));
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
    EXPECT_FALSE(Exists(places.desktopLauncher));
    for (const QString& launcher : places.menuLaunchers)
        EXPECT_FALSE(Exists(launcher)) << launcher.toStdString();
    // The menu folder holds another launcher: it stays, and its menu with it.
    EXPECT_TRUE(Exists(places.menuFolder + "/other.desktop"));
    EXPECT_EQ(report.keptFolders, QStringList{places.menuFolder});
    for (const QString& file : places.menuDefinition)
        EXPECT_TRUE(Exists(file)) << file.toStdString();
    EXPECT_TRUE(Exists(zorna));
    EXPECT_EQ(report.removed.size(), 4 + 1 + 3);

    // Once more: nothing left to remove is no failure.
    const CUninstallReport again = Uninstall(places);
    EXPECT_TRUE(again.Complete());
    EXPECT_TRUE(again.removed.isEmpty());
}

TEST_F(Uninstaller, AnEmptyMenuFolderGoesWithItsMenuAndALinkIsRemovedNotFollowed) {
    // A desktop launcher a user made as a link to the menu's launcher.
    QFile::remove(places.desktopLauncher);
    const QString target = QString::fromStdString(temp.file("launcher.desktop"));
    Write(target);
    ASSERT_TRUE(QFile::link(target, places.desktopLauncher));

    const CUninstallReport report = Uninstall(places);
    EXPECT_TRUE(report.Complete());
    EXPECT_FALSE(Exists(places.desktopLauncher));
    EXPECT_TRUE(Exists(target));
    EXPECT_FALSE(Exists(places.menuFolder));
    for (const QString& file : places.menuDefinition)
        EXPECT_FALSE(Exists(file)) << file.toStdString();
    EXPECT_TRUE(report.removed.contains(places.menuFolder));
    EXPECT_TRUE(Exists(zorna));
}

TEST_F(Uninstaller, WhatCannotBeRemovedIsNamed) {
    // A folder where a launcher should be is never removed.
    QFile::remove(places.menuLaunchers[1]);
    QDir().mkpath(places.menuLaunchers[1]);
    const CUninstallReport report = Uninstall(places);
    ASSERT_EQ(report.failed.size(), 1);
    EXPECT_EQ(report.failed[0].first, places.menuLaunchers[1]);
    EXPECT_TRUE(Exists(places.menuFolder));
    EXPECT_EQ(ReportText(report),
              QString::fromUtf8("Программа Ведомир удалена с вашего компьютера не полностью. "
                                "Не удалось удалить:\n\n") +
                  places.menuLaunchers[1] + QString::fromUtf8(" — это не файл запуска"));
}

// The program outside an installation refuses and touches nothing.
TEST(UninstallProgram, RemovesNothingOutsideItsFolder) {
    CTempFolder temp;
    CEnvFor home("HOME", temp.path());
    Write(QString::fromStdString(temp.file("Desktop/Ведомир.desktop")));
    std::string command = std::string(UNINSTQM_PATH) + " --yes 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 2) << out;
    EXPECT_NE(out.find("не из папки программы Ведомир"), std::string::npos) << out;
    EXPECT_TRUE(Exists(QString::fromStdString(temp.file("Desktop/Ведомир.desktop"))));
    EXPECT_EQ(system((std::string(UNINSTQM_PATH) + " --no >/dev/null 2>&1").c_str()) >> 8, 2);
}

// Acts on the modal window named `name` once it shows (the dialogs run their
// own event loops).
void WhenShown(const char* name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

void Keep(QWidget* window, const char* variable) {
    if (const char* keep = std::getenv(variable))
        window->grab().save(QString::fromUtf8(keep));
}

// As a user meets it: the question first; "Нет" leaves everything, "Да"
// removes and says how it went.
TEST_F(Uninstaller, TheDialogAsksFirstAndReportsAfter) {
    const std::string home = temp.file("home");
    CEnvFor homeVariable("HOME", home);
    Write(QString::fromStdString(temp.file("config/user-dirs.dirs")),
          "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n");

    bool asked = false;
    WhenShown("uninstallDialog", [&](QWidget* dialog) {
        asked = true;
        Keep(dialog, "VEK_KEEP_PNG");
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Деинсталляция Ведомир"));
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(
            texts.contains(QString::fromUtf8("Удалить программу Ведомир с вашего компьютера?")));
        auto* yes = dialog->findChild<QPushButton*>("yes");
        auto* no = dialog->findChild<QPushButton*>("no");
        ASSERT_TRUE(yes && no);
        EXPECT_EQ(yes->text(), QString::fromUtf8("Да"));
        EXPECT_EQ(no->text(), QString::fromUtf8("Нет"));
        EXPECT_TRUE(yes->isDefault());
        no->click();
    });
    EXPECT_EQ(RunUninstaller({}, folder), 2);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Exists(folder + "/uninstqm"));
    EXPECT_TRUE(Exists(places.desktopLauncher));

    // One launcher cannot go: the report names it.
    QFile::remove(places.menuLaunchers[2]);
    QDir().mkpath(places.menuLaunchers[2]);
    QString report;
    WhenShown("uninstallDialog", [&](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_Return); // the default button, "Да"
    });
    WhenShown("report", [&](QWidget* box) {
        Keep(box, "VEK_KEEP_REPORT_PNG");
        report = static_cast<QMessageBox*>(box)->text();
        EXPECT_EQ(static_cast<QMessageBox*>(box)->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Деинсталляция Ведомир"));
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(RunUninstaller({}, folder), 1);
    EXPECT_NE(report.indexOf(places.menuLaunchers[2]), -1) << report.toStdString();
    EXPECT_FALSE(Exists(folder + "/uninstqm"));
    EXPECT_FALSE(Exists(places.desktopLauncher));
}

} // namespace
