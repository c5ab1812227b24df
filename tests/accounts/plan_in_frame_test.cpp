// The chart of accounts inside the real main window: its keys arrive as the
// frame's accelerators and menu commands.
#include "views/accounts/plan_view.h"

#include "tests/common/main_window.h"
#include "widgets/list_view.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PlanInFrame : public MainWindowTest {};

TEST_F(PlanInFrame, KeysOfTheChartReachTheView) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Trigger("plan"));
    auto* view = Active<CPlanView>();
    ASSERT_NE(view, nullptr);
    auto* list = Find<CListViewBase>("planList");
    ASSERT_NE(list, nullptr);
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
        OnNextDialog([&](QDialog& dialog) { title = dialog.windowTitle().toStdString(); });
        Press(list, key);
        return title;
    };

    // The template's 50 has subaccounts: Ctrl+Enter does nothing there.
    select("50");
    Press(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(view->Mode(), PlanMode::Accounts);
    select("51");
    Press(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(view->Mode(), PlanMode::Analytics);
    Press(list, Qt::Key_Escape);
    EXPECT_EQ(view->Mode(), PlanMode::Accounts);
    EXPECT_EQ(view->CellText(list->CurrentRow(), 0), "51");

    EXPECT_EQ(dialogOf(Qt::Key_Space), "Изменить");
    EXPECT_EQ(dialogOf(Qt::Key_Insert), "Добавить");
    // 51 is used by the template's posting types.
    Press(list, Qt::Key_Delete);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text.rfind("Счёт 51 - \"Расчётные счета\" использован", 0), 0u)
        << prompt.messages[0].text;
    EXPECT_EQ(view->CellText(list->CurrentRow(), 0), "51");

    if (!qEnvironmentVariable("VEK_SHOT_DIR").isEmpty())
        Frame().grab().save(qEnvironmentVariable("VEK_SHOT_DIR") + "/frame_plan.png");
}

} // namespace
