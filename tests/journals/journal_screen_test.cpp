#include "journals/journal_screen.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "tests/common/temp_folder.h"
#include "tests/journals/journal_fixture.h"

#include <memory>

namespace {

class JournalScreenTest : public JournalBooksTest {
protected:
    void SetUp() override {
        JournalBooksTest::SetUp();
        app.programDir = folder.path();
        doc = std::make_unique<CVekDoc>(app, docPrompt);
        b.books.CopyTo(doc->Books());
        doc->SetModifiedFlag(false);
        screen = std::make_unique<CJournalScreen>(*doc, app, prompt);
    }
    COperationData New(int type, double date, int64_t roubles) {
        COperationData op;
        op.type = type;
        op.date = date;
        op.sum = Currency::FromUnits(roubles);
        return op;
    }

    CTempFolder folder;
    CAppState app;
    CScriptedPrompt docPrompt, prompt;
    std::unique_ptr<CVekDoc> doc;
    std::unique_ptr<CJournalScreen> screen;
};

TEST_F(JournalScreenTest, EditingThroughTheScreen) {
    screen->Refill();
    EXPECT_EQ(screen->Caption(), "Журнал операций \"Касса\"");
    EXPECT_TRUE(screen->CanAdd());
    EXPECT_EQ(screen->NewOperation(D(20)).date, D(20)); // no working date yet: today
    EXPECT_EQ(screen->NewOperation(D(20)).type, pay);   // the first type

    // From the empty row: at the end. Rows: main + separator each.
    EXPECT_EQ(screen->Add(0, New(sale, D(5), 10)), 0);
    EXPECT_EQ(screen->Add(4, New(pay, D(3), 20)), 0); // earlier: sorted before
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->NeedsRecalc());
    EXPECT_EQ(screen->NewOperation(D(20)).date, D(3)); // the working date
    ASSERT_EQ(screen->Rows().size(), 7u);
    EXPECT_EQ(screen->OperationsOf({0, 1, 3, 6}), (std::vector<int>{0, 1}));
    EXPECT_EQ(screen->RowsOf({1}), (std::vector<int>{2, 3, 4, 5}));

    screen->Copy({2});
    const double date = D(7);
    prompt.answers.clear();
    EXPECT_EQ(screen->Paste(6, &date, true), (std::vector<int>{2}));
    EXPECT_EQ(doc->WorkingDate(), D(7));
    EXPECT_EQ(ReadOperation(doc->Books(), j, 2).sum.raw, 0);

    // A change of date sorts; the selection follows the operation.
    const int changed = screen->Change(0, New(pay, D(9), 20));
    EXPECT_EQ(changed, screen->RowOf(2));
    EXPECT_EQ(changed, 8); // after the two sales of four rows each
    EXPECT_EQ(screen->Delete({0, 1}), 0);
    EXPECT_EQ(prompt.messages.back().text, "Удалить выделенные операции?");
    EXPECT_EQ(screen->OperationCount(), 2);
}

TEST_F(JournalScreenTest, WithTheFilterOnOnlyFindFilterAndPrintingRemain) {
    Op(pay, D(1), 1);
    Op(pay, D(1), 2);
    doc->Books().RemoveAll();
    b.books.CopyTo(doc->Books());
    screen->Refill();
    screen->Copy({0});
    EXPECT_TRUE(screen->CanPaste());
    EXPECT_TRUE(screen->CanMoveDown({0}));
    screen->Filter().minOn = true;
    screen->Filter().min = "0";
    screen->Refill();
    EXPECT_EQ(screen->FilterLabel(), "Фильтр");
    EXPECT_FALSE(screen->CanAdd());
    EXPECT_FALSE(screen->CanPaste());
    EXPECT_FALSE(screen->CanEdit({0}));
    EXPECT_FALSE(screen->CanMoveDown({0}));
    EXPECT_FALSE(screen->CanSelectAll());
    EXPECT_TRUE(screen->CanFind(false));
    EXPECT_EQ(screen->Delete({0}), -1);
    EXPECT_TRUE(screen->Paste(0, nullptr, false).empty());
    EXPECT_EQ(screen->OperationCount(), 2);
}

TEST_F(JournalScreenTest, PrintTitleAndFind) {
    screen->Refill();
    EXPECT_EQ(screen->PrintPeriod(), "") << "no operations, no dates";
    screen->Add(0, New(sale, D(28), 10));
    screen->Add(0, New(pay, D(3), 20));
    screen->Refill();
    std::string title;
    int asked = 0;
    auto ask = [&](std::string& comment) {
        ++asked;
        EXPECT_EQ(comment, asked == 1 ? "" : "касса");
        comment = "касса";
        return true;
    };
    ASSERT_TRUE(screen->PrintTitle(ask, title));
    EXPECT_EQ(title, "Журнал операций \"Касса\"");
    EXPECT_EQ(screen->PrintPeriod(), "Операции с 03.03.2024 г. по 28.03.2024 г.");
    COperFilter& f = screen->Filter();
    f.fromOn = f.toOn = true;
    f.from = D(1);
    f.to = D(31);
    ASSERT_TRUE(screen->PrintTitle(ask, title));
    EXPECT_EQ(title, "Журнал операций \"Касса\" с 01.03.2024 г. по 31.03.2024 г.");
    EXPECT_EQ(screen->PrintPeriod(), "") << "the filter's dates are in the heading";
    f.minOn = true;
    ASSERT_TRUE(screen->PrintTitle(ask, title));
    EXPECT_EQ(title, "Журнал операций \"Касса\" (касса)");
    ASSERT_TRUE(screen->PrintTitle(ask, title)); // the comment is remembered
    EXPECT_EQ(asked, 2);

    screen->findText = "нет такой";
    EXPECT_EQ(screen->FindNext(-1), -1);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Строка \"нет такой\" не найдена");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);
}

} // namespace
