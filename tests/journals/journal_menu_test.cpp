// The journal list in the running program: its changes reach the menu
// "Исходные данные" and the current journal.
#include "tests/common/main_window.h"
#include "views/journals/journal_list_view.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"

#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

QStringList JournalItems(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            break;
        out << a->text().section('\t', 0, 0);
    }
    return out;
}

class JournalMenuTest : public MainWindowTest {};

TEST_F(JournalMenuTest, EveryChangeOfTheListRebuildsTheMenu) {
    // Without the delivered files: the books start with the one journal.
    const std::string empty = temp.file("nothing");
    std::filesystem::create_directories(empty);
    ASSERT_TRUE(Start("zorna", {}, ProgramViews(), empty));
    CMainFrame& frame = Frame();
    ASSERT_TRUE(Trigger("journalList"));
    auto* list = Find<CListViewBase>("journals");
    ASSERT_TRUE(list);
    list->setFocus();
    list->SelectRow(1);
    OnNextDialog<CJournalNameDialog>([](CJournalNameDialog& d) {
        Type(d.findChild<QLineEdit*>("name"), "Банк");
        d.accept();
    });
    Press(list, Qt::Key_Insert);
    ASSERT_TRUE(DialogSeen());
    QMenu* source = frame.TopMenu("Исходные данные");
    ASSERT_TRUE(source);
    EXPECT_EQ(JournalItems(source), (QStringList{"Журнал", "Банк"}));

    // With the second journal current, moving it up makes the first current
    // again and the menu follows the new order.
    app->State().currentJournal = 1;
    list->SelectRow(1);
    Press(list, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(app->State().currentJournal, 0);
    EXPECT_EQ(JournalItems(source), (QStringList{"Банк", "Журнал"}));
    EXPECT_TRUE(frame.Router().Query(kJournalFirst).checked());
}

} // namespace
