// The chart of accounts inside the real main window: its keys arrive as the
// frame's accelerators and menu commands.
#include "views/accounts/plan_view.h"

#include "app/main_frame.h"
#include "app/vek_app.h"
#include "tests/common/env_for.h"
#include "tests/common/temp_folder.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

TEST(PlanInFrame, KeysOfTheChartReachTheView) {
    // A user of its own: settings, data folder and home in a fresh folder.
    CTempFolder temp;
    CEnvFor data("XDG_DATA_HOME", temp.file("data"));
    CEnvFor home("HOME", temp.path());
    CScriptedPrompt prompt;
    CStartOptions options;
    options.edition = "zorna";
    options.deliveredDir = VEK_PROGRAMDIR_BUILD;
    CVekApp app(options, &prompt);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = app.Frame();
    ASSERT_TRUE(frame.RunCommand(ID_PLAN));
    auto* view = dynamic_cast<CPlanView*>(frame.ActiveView());
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(&frame);
    CListViewBase* list = view->List();
    list->setFocus();
    auto select = [&](const std::string& code) {
        for (int r = 0; r < view->ItemCount(); ++r)
            if (view->CellText(r, 0) == code)
                return list->SelectRow(r);
        FAIL() << code;
    };
    // The title of the dialog a key opens, which is then closed.
    auto dialogOf = [&](Qt::Key key) {
        std::string title;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle().toStdString();
                dialog->reject();
            }
        });
        QTest::keyClick(list, key);
        return title;
    };

    // The template's 50 has subaccounts: Ctrl+Enter does nothing there.
    select("50");
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(view->Mode(), PlanMode::Accounts);
    select("51");
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(view->Mode(), PlanMode::Analytics);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(view->Mode(), PlanMode::Accounts);
    EXPECT_EQ(view->CellText(list->CurrentRow(), 0), "51");

    EXPECT_EQ(dialogOf(Qt::Key_Space), "Изменить");
    EXPECT_EQ(dialogOf(Qt::Key_Insert), "Добавить");
    // 51 is used by the template's posting types.
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text.rfind("Счёт 51 - \"Расчётные счета\" использован", 0), 0u)
        << prompt.messages[0].text;
    EXPECT_EQ(view->CellText(list->CurrentRow(), 0), "51");

    if (!qEnvironmentVariable("VEK_SHOT_DIR").isEmpty())
        frame.grab().save(qEnvironmentVariable("VEK_SHOT_DIR") + "/frame_plan.png");
}
