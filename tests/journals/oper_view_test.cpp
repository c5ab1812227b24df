/*
 * Tests COperView and CJournalListView widgets on the books fixture. A dialog runner replaces the
 * modal loop: each opened dialog records its title, takes the next filling function from a queue
 * and is accepted, or is rejected when the queue is empty. Commands are sent by id with
 * RunCommand, and their enabled state is read through OnUpdateCommand with a CCmdUI; the focused
 * list decides whether a command acts on operation types or on posting types. Copy and paste go
 * through CClipboard, and a second CVekDoc with its own app state and prompts serves as the other
 * books that a journal is pasted into.
 */
#include "tests/journals/begin_fixture.h"
#include "views/journals/journal_list_view.h"
#include "views/journals/oper_dialogs.h"
#include "views/journals/oper_view.h"
#include "widgets/clipboard.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The books of the fixture with one journal "Журнал".
class OperViewTest : public BeginBooksTest {
protected:
    // The view is shown and initialised before the runner is set, so it starts on the single
    // journal "Журнал".
    void SetUp() override {
        BeginBooksTest::SetUp();
        books().AppendItem(schema::kJournalList);
        books().SetField(CVariant("Журнал"), schema::kJournalList, 0, schema::kJournal);
        view = std::make_unique<COperView>(app, *doc, prompt);
        view->resize(800, 400);
        view->show();
        view->OnInitialUpdate();
        // Each dialog gets the next filling; none left cancels it. A refused
        // OK leaves the dialog open, which counts as cancelled here.
        view->SetDialogRunner([this](QDialog& d) {
            // Every opened dialog is recorded, including ones that end up cancelled.
            opened.push_back(S(d.windowTitle()));
            if (fill.empty())
                return int(QDialog::Rejected);
            auto f = fill.front();
            fill.pop_front();
            f(d);
            d.accept();
            return d.result();
        });
    }

    // Queues the filling and sends Add with the type list focused, so the new type goes in at the
    // selected row.
    void AddType(const char* name, bool period = false) {
        fill.push_back([=](QDialog& d) {
            auto& dialog = static_cast<COperTypeDialog&>(d);
            dialog.NameEdit()->setText(QString::fromUtf8(name));
            dialog.PeriodCheck()->setChecked(period);
        });
        view->FocusPostings(false);
        ASSERT_TRUE(view->RunCommand(ID_EDIT_ADD));
    }

    void AddPosting(const char* name, const char* debit, const char* credit) {
        fill.push_back([=](QDialog& d) {
            auto& dialog = static_cast<CPostingTypeDialog&>(d);
            dialog.NameEdit()->setText(QString::fromUtf8(name));
            dialog.DebitEdit()->setText(QString::fromUtf8(debit));
            dialog.CreditEdit()->setText(QString::fromUtf8(credit));
        });
        view->FocusPostings(true);
        // Row PostingRows() is the placeholder past the last posting type, so Add appends.
        view->PostingList()->SelectRow(view->PostingRows()); // at the end
        ASSERT_TRUE(view->RunCommand(ID_EDIT_ADD));
    }

    // False also when the view does not handle the id.
    bool Enabled(int id) {
        CCmdUI ui(id);
        return view->OnUpdateCommand(ui) && ui.enabled();
    }

    std::unique_ptr<COperView> view;
    // Fillings for dialogs still to open, first in first out.
    std::deque<std::function<void(QDialog&)>> fill;
    // Titles of all dialogs opened so far.
    std::vector<std::string> opened;
};

TEST_F(OperViewTest, ListsFollowTheSelectionAndTheFocus) {
    EXPECT_EQ(S(view->CaptionLabel()->text()), "Типы операций журнала \"Журнал\"");
    // An empty journal: only the placeholder, posting types disabled.
    EXPECT_EQ(view->TypeList()->model()->rowCount(), 1);
    // The placeholder row carries the new-entry picture.
    EXPECT_TRUE(view->TypeList()->model()->index(0, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(view->PostingList()->isEnabled());
    EXPECT_FALSE(Enabled(ID_EDIT_CHANGE));

    AddType("Покупка", true);
    EXPECT_EQ(opened.back(), "Добавить");
    // Column 2 shows "*" for a type added with the period box checked.
    EXPECT_EQ(view->TypeCell(0, 2), "*");
    EXPECT_TRUE(view->PostingList()->isEnabled());
    AddPosting("Товар", "41-ТоварА", "60");
    AddPosting("Оплата", "60-01", "50");
    EXPECT_EQ(view->PostingRows(), 2);
    EXPECT_EQ(view->PostingCell(0, 1), "41-ТоварА");
    EXPECT_EQ(view->PostingCell(0, 2), "60-01"); // normalised through the chart
    EXPECT_EQ(view->PostingCell(1, 0), "Оплата");

    // A second type before the first; selecting it empties the posting list.
    view->FocusPostings(false);
    // Adding with row 0 selected puts the new type before "Покупка".
    view->TypeList()->SelectRow(0);
    AddType("Продажа");
    EXPECT_EQ(view->TypeCell(0, 0), "Продажа");
    EXPECT_EQ(view->PostingRows(), 0);
    view->TypeList()->SelectRow(1);
    EXPECT_EQ(view->PostingRows(), 2);

    // Commands act on the focused list: move down the first posting type.
    view->FocusPostings(true);
    view->PostingList()->SelectRow(0);
    EXPECT_FALSE(Enabled(ID_EDIT_UP));
    // The selection follows the moved posting type to row 1, and the type list is left as it was.
    ASSERT_TRUE(view->RunCommand(ID_EDIT_DOWN));
    EXPECT_EQ(view->PostingCell(0, 0), "Оплата");
    EXPECT_EQ(view->PostingList()->CurrentRow(), 1);
    EXPECT_EQ(view->TypeCell(0, 0), "Продажа");

    // The same account on both sides keeps the dialog open.
    fill.push_back([](QDialog& d) {
        auto& dialog = static_cast<CPostingTypeDialog&>(d);
        EXPECT_EQ(S(dialog.DebitEdit()->text()), "41-Другие");
        EXPECT_EQ(S(dialog.FactorEdit()->text()), "1");
    });
    EXPECT_TRUE(view->RunCommand(ID_EDIT_ADD));
    EXPECT_EQ(prompt.messages.back().text,
              "Проводка должна иметь по дебету и кредиту разные счета");
    EXPECT_EQ(view->PostingRows(), 2);

    view->grab().save("/tmp/oper_view.png");
}

TEST_F(OperViewTest, CopyAndPasteThroughTheClipboard) {
    AddType("Покупка");
    AddPosting("", "41", "60-01");
    view->FocusPostings(false);
    view->TypeList()->SelectRow(0);
    // Each paste goes in at the selected row 0, so the second copy, "Покупка 3", ends up above
    // "Покупка 2".
    ASSERT_TRUE(view->RunCommand(ID_EDIT_COPY));
    EXPECT_TRUE(CClipboard::Has(kOperTypeFormat));
    ASSERT_TRUE(view->RunCommand(ID_EDIT_PASTE));
    ASSERT_TRUE(view->RunCommand(ID_EDIT_PASTE));
    EXPECT_EQ(view->TypeRows(), 3);
    EXPECT_EQ(view->TypeCell(0, 0), "Покупка 3");
    EXPECT_EQ(view->TypeCell(1, 0), "Покупка 2");
    EXPECT_EQ(view->PostingRows(), 1);

    // Cut a posting type and paste it into another type.
    view->FocusPostings(true);
    view->PostingList()->SelectRow(0);
    // Yes answers the question that the cut asks before removing the posting type.
    prompt.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(view->RunCommand(ID_EDIT_CUT));
    EXPECT_EQ(view->PostingRows(), 0);
    view->FocusPostings(false);
    // Row 2 is the original "Покупка", which still has its posting type, so the paste makes two.
    view->TypeList()->SelectRow(2);
    view->FocusPostings(true);
    ASSERT_TRUE(view->RunCommand(ID_EDIT_PASTE));
    EXPECT_EQ(view->PostingRows(), 2);
}

TEST(OperViewWidths, BothRules) {
    // The two narrow widths change only the first column, from 220 to 120; the other two stay 43
    // and 16.
    EXPECT_EQ(COperView::TypeWidths(300, 17), (std::vector<int>{220, 43, 16}));
    EXPECT_EQ(COperView::TypeWidths(150, 17), (std::vector<int>{120, 43, 16}));
    // The posting columns run from minima 174, 60, 60, 60 (354 in all) to maxima 300, 100, 100,
    // 100 (600 in all).
    EXPECT_EQ(COperView::PostingWidths(300, 17), (std::vector<int>{174, 60, 60, 60}));
    EXPECT_EQ(COperView::PostingWidths(700, 17), (std::vector<int>{300, 100, 100, 100}));
    // b = 500: p = 146 * 100 / 246 = 59.
    const std::vector<int> mid = COperView::PostingWidths(521, 17);
    // Between the two, each column takes its minimum plus p percent of its range, where p = (500 -
    // 354) * 100 / 246 = 59, and the last column takes what is left of 500.
    EXPECT_EQ(mid, (std::vector<int>{174 + 126 * 59 / 100, 60 + 40 * 59 / 100, 60 + 40 * 59 / 100,
                                     500 - (174 + 126 * 59 / 100) - 2 * (60 + 40 * 59 / 100)}));
}

// Two running sets of books, each with its journal list: a journal with its
// operation types goes from one to the other through the clipboard.
TEST_F(OperViewTest, AJournalGoesFromOneSetOfBooksToAnother) {
    AddType("Покупка", true);
    AddPosting("Товар", "41-ТоварА", "60-01");
    int menus = 0;
    // menus counts calls of the callback passed to the view.
    CJournalListView source(app, *doc, prompt, [&] { ++menus; });
    source.show();
    source.List()->SelectRow(0);
    prompt.answers = {MsgAnswer::No}; // without the operations
    ASSERT_TRUE(source.RunCommand(ID_EDIT_COPY));
    EXPECT_EQ(prompt.messages.back().text,
              "Скопировать в буфер обмена операции из журнала \"Журнал\"?");

    // Other books with the same chart and a journal of the same name.
    CAppState app2;
    // The second books work from the same program folder as the fixture.
    app2.programDir = folder.path();
    CScriptedPrompt docPrompt2, prompt2;
    CVekDoc doc2(app2, docPrompt2);
    // The copied chart lets the pasted postings find their accounts.
    b.books.CopyTo(doc2.Books());
    doc2.Books().AppendItem(schema::kJournalList);
    doc2.Books().SetField(CVariant("Журнал"), schema::kJournalList, 0, schema::kJournal);
    int menus2 = 0;
    CJournalListView target(app2, doc2, prompt2, [&] { ++menus2; });
    target.show();
    target.List()->SelectRow(1); // the placeholder: at the end
    ASSERT_TRUE(target.RunCommand(ID_EDIT_PASTE));
    // The paste calls the callback once, names the journal "Журнал 2" because "Журнал" exists,
    // selects it at row 1 and shows no message.
    EXPECT_EQ(menus2, 1);
    EXPECT_EQ(target.Rules().Count(), 2);
    EXPECT_EQ(target.Rules().NameAt(1), "Журнал 2");
    EXPECT_EQ(target.List()->CurrentRow(), 1);
    EXPECT_TRUE(prompt2.messages.empty());

    // Opening a view on the pasted journal shows its type with the period mark and the posting
    // accounts rebuilt from the target chart.
    app2.currentJournal = 1;
    COperView other(app2, doc2, prompt2);
    other.show();
    other.OnInitialUpdate();
    EXPECT_EQ(S(other.CaptionLabel()->text()), "Типы операций журнала \"Журнал 2\"");
    EXPECT_EQ(other.TypeCell(0, 0), "Покупка");
    EXPECT_EQ(other.TypeCell(0, 2), "*");
    EXPECT_EQ(other.PostingCell(0, 1), "41-ТоварА");
    EXPECT_EQ(other.PostingCell(0, 2), "60-01");

    // The list keeps at least one journal and at most a hundred.
    target.List()->SelectRow(0);
    CCmdUI del(ID_EDIT_CLEAR);
    EXPECT_TRUE(target.OnUpdateCommand(del) && del.enabled());
    // With no scripted answers, the deletion goes ahead and the first journal becomes current.
    ASSERT_TRUE(target.RunCommand(ID_EDIT_CLEAR));
    EXPECT_EQ(target.Rules().Count(), 1);
    EXPECT_EQ(app2.currentJournal, 0);
    CCmdUI del2(ID_EDIT_CLEAR);
    target.OnUpdateCommand(del2);
    // With one journal left, delete is disabled.
    EXPECT_FALSE(del2.enabled());
    target.grab().save("/tmp/journal_list.png");
}

TEST_F(OperViewTest, JournalNameDialogRefusesBlanksAndDuplicates) {
    // The empty callback is enough, since this test never counts its calls.
    CJournalListView list(app, *doc, prompt, {});
    list.show();
    std::deque<const char*> names = {"   ", "Журнал", "  Касса   и  банк "};
    // Each Add opens the name dialog, which takes the next name from the list and is accepted.
    list.SetDialogRunner([&](QDialog& d) {
        auto& dialog = static_cast<CJournalNameDialog&>(d);
        dialog.NameEdit()->setText(QString::fromUtf8(names.front()));
        names.pop_front();
        d.accept();
        return d.result();
    });
    for (int i = 0; i < 3; ++i)
        list.RunCommand(ID_EDIT_ADD);
    // The blank name and the duplicate are refused with one message each; only the third is added.
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Введите имя журнала операций");
    EXPECT_EQ(prompt.messages[1].text, "Журнал операций \"Журнал\" уже существует");
    // The third name is stored with its blanks collapsed, at row 0.
    EXPECT_EQ(list.Rules().NameAt(0), "Касса и банк");
}

} // namespace
