// The real main window for a test, driven as a user drives it: the program
// starts with the scripted prompt in place of message boxes, for a user of
// its own (settings, data folder and home in a fresh folder); commands are
// triggered through their actions and keys, widgets found by object name,
// modal dialogs answered once they are open.
//
// A test program that uses it links vekapp and defines VEK_PROGRAMDIR_BUILD
// (the delivered program folder of the build), see tests/journals.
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
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class MainWindowTest : public ::testing::Test {
public:
    MainWindowTest() = default;

    // Starts the program in `edition` with `file` on its command line; false
    // when the start failed (the messages are in `prompt`).
    bool Start(const std::string& edition = "zorna", const std::string& file = {},
               CViewFactories views = ProgramViews(),
               const std::string& delivered = VEK_PROGRAMDIR_BUILD) {
        CStartOptions options;
        options.edition = edition;
        options.file = file;
        options.deliveredDir = delivered;
        app = std::make_unique<CVekApp>(options, &prompt, views);
        if (!app->InitInstance())
            return false;
        Frame().SetFileChooser(
            [this](bool save, const std::string&) { return save ? savePath : openPath; });
        // The offscreen platform activates no window by itself; keys go to
        // the focus widget of the active one.
        QApplication::setActiveWindow(&Frame());
        return true;
    }

    CMainFrame& Frame() { return app->Frame(); }
    CVekDoc& Doc() { return app->Doc(); }

    // The view shown now, as its class; null when another kind is shown.
    template <class View> View* Active() { return dynamic_cast<View*>(Frame().ActiveView()); }

    // A widget of the window (or of an open dialog) by its object name.
    template <class Widget = QWidget> Widget* Find(const char* name) {
        if (auto* w = Frame().findChild<Widget*>(name))
            return w;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal->findChild<Widget*>(name);
        return nullptr;
    }

    // Presses a key in `widget` (the focus widget of the window when null).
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

    // Runs `answer` on the next modal dialog once it is open (a dialog left
    // open by it is then closed with Cancel). True afterwards when one
    // opened.
    void OnNextDialog(std::function<void(QDialog&)> answer) {
        m_dialogSeen = false;
        QTimer::singleShot(0, [this, answer = std::move(answer)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_dialogSeen = true;
            QApplication::setActiveWindow(dialog);
            answer(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    bool DialogSeen() const { return m_dialogSeen; }

    // Made first and gone last: the window never outlives its user's folders.
    CTempFolder temp;
    CEnvFor m_data{"XDG_DATA_HOME", temp.file("data")};
    CEnvFor m_home{"HOME", temp.path()};
    CScriptedPrompt prompt;
    std::unique_ptr<CVekApp> app;
    // What the file dialogs answer ("" is a cancelled dialog).
    std::string savePath, openPath;

private:
    bool m_dialogSeen = false;
};
