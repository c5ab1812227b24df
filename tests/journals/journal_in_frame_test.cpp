// The journal inside the real main window, as the first screen of the
// bookkeeping edition: a day of operations entered with the keyboard alone.
#include "document/vek_doc.h"
#include "store/schema.h"
#include "tests/common/main_window.h"
#include "views/journals/journal_view.h"
#include "views/journals/operation_dialog.h"
#include "widgets/list_view.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

class JournalInFrame : public MainWindowTest {};

TEST_F(JournalInFrame, ADayOfOperationsWithTheKeyboard) {
    ASSERT_TRUE(Start());
    auto* view = Active<CJournalView>();
    ASSERT_NE(view, nullptr) << "the first screen is the journal";
    auto* list = Find<CListViewBase>("operations");
    ASSERT_NE(list, nullptr);
    list->setFocus();
    const int journal = view->Screen().Journal();
    ASSERT_GE(journal, 0);
    ASSERT_GT(Doc().Books().GetCount(schema::OperTypes(journal)), 0)
        << "the delivered template has operation types";

    // Insert opens the entry dialog; the user types a sum and presses Enter.
    std::string title;
    auto enter = [&](const char* sum) {
        OnNextDialog<COperationDialog>([&, sum](COperationDialog& d) {
            title = d.windowTitle().toStdString();
            auto* edit = d.findChild<QLineEdit*>("sum");
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            edit->selectAll();
            Type(edit, sum);
            Press(edit, Qt::Key_Return);
        });
    };
    const int before = list->ItemCount();
    enter("250");
    Press(list, Qt::Key_Insert);
    EXPECT_EQ(title, "Добавить");
    EXPECT_GT(list->ItemCount(), before);
    EXPECT_EQ(view->Screen().OperationCount(), 1);

    // Space changes the operation of the selected row.
    list->setFocus();
    title.clear();
    enter("0");
    Press(list, Qt::Key_Space);
    EXPECT_EQ(title, "Изменить");

    // Delete asks and removes it.
    list->setFocus();
    Press(list, Qt::Key_Delete);
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back().text, "Удалить выделенные операции?");
    EXPECT_EQ(prompt.messages.back().icon, MsgIcon::Exclamation) << "Enter would say no";
    EXPECT_EQ(view->Screen().OperationCount(), 0);
}

} // namespace
