// The real main window for a test, driven as a user drives it: the program
// starts with the scripted prompt in place of message boxes, for a user of
// its own (settings, data folder and home in a fresh folder); commands are
// triggered through their actions (named by CommandName: "plan", "editCut")
// and keys, widgets found by object name, modal dialogs answered once they
// are open, and waits end on a condition, never after a fixed time.
//
// A test program that uses it is made with vek_add_window_test (see
// tests/app/CMakeLists.txt).
#pragma once

#include "app/main_frame.h"
#include "app/vek_app.h"
#include "store/prompt.h"
#include "tests/common/env_for.h"
#include "tests/common/temp_folder.h"
#include "views/view.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class MainWindowTest : public ::testing::Test {
public:
    // A program of its own in `edition` with `file` on its command line and
    // `views` (the program's by default); null when its start failed (the
    // messages are in `prompt`).
    std::unique_ptr<CVekApp> Launch(const std::string& edition = "zorna",
                                    const std::string& file = {},
                                    CViewFactories views = ProgramViews(),
                                    const std::string& delivered = VEK_PROGRAMDIR_BUILD) {
        CStartOptions options;
        options.edition = edition;
        options.file = file;
        options.deliveredDir = delivered;
        auto program = std::make_unique<CVekApp>(options, &prompt, views);
        if (!program->InitInstance())
            return nullptr;
        program->Frame().SetFileChooser(
            [this](bool save, const std::string&) { return save ? savePath : openPath; });
        // The offscreen platform activates no window by itself; keys go to
        // the focus widget of the active one.
        QApplication::setActiveWindow(&program->Frame());
        return program;
    }
    // Launches the program of the test (`app`); false when its start failed.
    bool Start(const std::string& edition = "zorna", const std::string& file = {},
               CViewFactories views = ProgramViews(),
               const std::string& delivered = VEK_PROGRAMDIR_BUILD) {
        app.reset();
        app = Launch(edition, file, views, delivered);
        return app != nullptr;
    }

    CMainFrame& Frame() { return app->Frame(); }
    CVekDoc& Doc() { return app->Doc(); }

    // The view shown now, as its class; null when another kind is shown.
    template <class View> View* Active() { return dynamic_cast<View*>(Frame().ActiveView()); }

    // The action of a command as menus, toolbar and keys carry it; null when
    // the window has none of that name.
    QAction* Action(const char* name) { return Frame().Router().findChild<QAction*>(name); }
    // Picks the command as a click on its menu item does: false when there is
    // no such item or it is disabled now.
    bool Trigger(const char* name) {
        QAction* action = Action(name);
        if (!action)
            return false;
        Frame().Router().UpdateAll(); // as when its menu opens
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    // A widget of the window (or of the open dialog) by its object name.
    template <class Widget = QWidget> Widget* Find(const char* name) {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* w = modal->findChild<Widget*>(name))
                return w;
        return Frame().findChild<Widget*>(name);
    }

    // Presses a key in `widget`, the focus widget of the window when null.
    void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (!widget)
            widget = QApplication::focusWidget() ? QApplication::focusWidget() : &Frame();
        QTest::keyClick(widget, key, modifiers);
    }
    // Types UTF-8 `text` into `widget` key by key (QTest's own typing knows
    // only ASCII).
    static void Type(QWidget* widget, const char* text) {
        for (const QChar ch : QString::fromUtf8(text)) {
            const int key = ch.toUpper().unicode();
            const auto k = key < 0x80 ? Qt::Key(key) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, widget, k, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, k, QString(ch), Qt::NoModifier);
        }
    }

    // Runs `answer` on the next modal dialog once it is open; a dialog it
    // leaves open is then cancelled. A dialog of another class than `Dialog`
    // is cancelled and fails the test. DialogSeen() tells afterwards whether
    // the dialog came.
    template <class Dialog = QDialog, class Answer> void OnNextDialog(Answer answer) {
        m_dialogSeen = false;
        QTimer::singleShot(0, [this, answer = std::move(answer)]() mutable {
            auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!open)
                return;
            auto* dialog = qobject_cast<Dialog*>(open);
            if (!dialog) {
                ADD_FAILURE() << "another dialog opened: " << open->windowTitle().toStdString();
                open->reject();
                return;
            }
            m_dialogSeen = true;
            QApplication::setActiveWindow(dialog);
            answer(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    bool DialogSeen() const { return m_dialogSeen; }

    // Lets the program run until `done` holds; false when it still does not
    // after `ms` milliseconds.
    static bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
        return QTest::qWaitFor(done, ms);
    }

    // The text of status bar pane `i` (from 1) of the program's window.
    static std::string Pane(CVekApp& program, int i) {
        auto* label = program.Frame().statusBar()->findChild<QLabel*>(QString("pane%1").arg(i));
        return label ? label->text().toStdString() : "(none)";
    }
    std::string Pane(int i) { return Pane(*app, i); }

    // Made first and gone last: no window outlives its user's folders.
    CTempFolder temp;
    CEnvFor dataHome{"XDG_DATA_HOME", temp.file("data")};
    CEnvFor home{"HOME", temp.path()};
    CScriptedPrompt prompt;
    // What the file dialogs answer ("" is a cancelled dialog).
    std::string savePath, openPath;
    std::unique_ptr<CVekApp> app;

private:
    bool m_dialogSeen = false;
};
