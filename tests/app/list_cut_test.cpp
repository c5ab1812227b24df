// Cut in every list of the main window, from one table: an entry is made the
// way a user makes it (Insert and its dialog), then cut with Ctrl+X while the
// clipboard takes nothing. The entry must stay, with the message; once the
// clipboard works again the same Cut removes it.
#include "tests/common/main_window.h"
#include "widgets/clipboard.h"
#include "widgets/list_view.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Fields = std::vector<std::pair<const char*, const char*>>;

struct CutCase {
    const char* what;
    const char* show; // the command that shows the view
    const char* list; // the list's object name
    // Brings the list to its level before the entry is added (may be empty).
    std::function<void(MainWindowTest&, CListViewBase&)> enter;
    Fields fields; // what the dialog of Insert is filled with
    // The view keeps its copies itself: the outage of the clipboard does not
    // touch them.
    bool ownBuffer = false;
};

class ListCutTest : public MainWindowTest {
public:
    // Types `text` into the dialog's field `name`, as a user does.
    static void Fill(QDialog& dialog, const char* name, const char* text) {
        auto* edit = dialog.findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        Type(edit, text);
    }

protected:
    void Run(const CutCase& c) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Trigger(c.show));
        auto* list = Find<CListViewBase>(c.list);
        ASSERT_NE(list, nullptr);
        list->setFocus();
        if (c.enter)
            c.enter(*this, *list);

        // Insert on the placeholder, the dialog filled in and confirmed.
        list->SelectRow(list->ItemCount());
        OnNextDialog([&](QDialog& d) {
            for (const auto& [name, text] : c.fields)
                Fill(d, name, text);
            d.accept();
        });
        Press(list, Qt::Key_Insert);
        ASSERT_TRUE(DialogSeen());
        const int items = list->ItemCount();
        ASSERT_GT(items, 0);
        const int row = list->CurrentRow();
        ASSERT_LT(row, items) << "the new entry is selected";
        const std::string entry = list->model()->index(row, 0).data().toString().toStdString();

        prompt.messages.clear();
        {
            CClipboard::COutage outage;
            Press(list, Qt::Key_X, Qt::ControlModifier);
        }
        if (c.ownBuffer) {
            EXPECT_LT(list->ItemCount(), items) << "its own buffer took the copy";
            return;
        }
        EXPECT_EQ(list->ItemCount(), items) << "the entry stays";
        EXPECT_EQ(list->model()->index(row, 0).data().toString().toStdString(), entry);
        ASSERT_FALSE(prompt.messages.empty());
        EXPECT_EQ(prompt.messages.back().text, "Нет возможности открыть буфер обмена");
        for (const auto& m : prompt.messages)
            EXPECT_EQ(m.text.find("Удалить"), std::string::npos) << "no delete asked: " << m.text;

        // The clipboard back: the same Cut now takes the entry.
        list->SelectRow(row);
        Press(list, Qt::Key_X, Qt::ControlModifier);
        EXPECT_LT(list->ItemCount(), items);
    }
};

// The lists of pages: developer mode, and a first entry (a list of one entry
// cannot lose it).
void FirstPage(MainWindowTest& t, CListViewBase& list) {
    t.app->State().developerMode = true;
    list.SelectRow(list.ItemCount());
    t.OnNextDialog([](QDialog& d) {
        ListCutTest::Fill(d, "name", "Первая");
        d.accept();
    });
    t.Press(&list, Qt::Key_Insert);
}

TEST_F(ListCutTest, ACutWhoseCopyFailsKeepsTheEntryInEveryList) {
    const CutCase cases[] = {
        {"chart of accounts", "plan", "planList", {}, {{"code", "06"}, {"name", "Проба"}}},
        {"analytic subaccounts",
         "plan",
         "planList",
         [](MainWindowTest& t, CListViewBase& list) {
             // A new account of its own, opened into its analytic subaccounts.
             list.SelectRow(list.ItemCount());
             t.OnNextDialog([](QDialog& d) {
                 Fill(d, "code", "06");
                 Fill(d, "name", "Проба");
                 d.accept();
             });
             t.Press(&list, Qt::Key_Insert);
             t.Press(&list, Qt::Key_Return, Qt::ControlModifier);
         },
         {{"code", "Проба"}, {"name", "Пробный субсчёт"}}},
        {"operation types", "operTypes", "operTypes", {}, {{"name", "Проба"}}},
        {"posting types",
         "operTypes",
         "postingTypes",
         [](MainWindowTest& t, CListViewBase&) {
             auto* types = t.Find<CListViewBase>("operTypes");
             types->SelectRow(0);
         },
         {{"name", "Проба"}, {"debit", "51"}, {"credit", "71"}}},
        {"operations journals", "journalList", "journals", {}, {{"name", "Проба"}}},
        {"operations", "toJournal", "operations", {}, {{"sum", "250"}}, true},
        {"reports", "accList", "accList", FirstPage, {{"name", "Проба"}}},
        {"data sets", "dataList", "dataList", FirstPage, {{"name", "Проба"}}},
        {"document journals", "docList", "docList", FirstPage, {{"name", "Проба"}}},
    };
    for (const CutCase& c : cases) {
        Run(c);
        app.reset();
    }
}

} // namespace
