#include "journals/journal_rows.h"
#include "journals/op_filter.h"
#include "tests/journals/journal_fixture.h"

namespace {

using Cells = std::array<std::string, kJournalColumns>;

class JournalRowsTest : public JournalBooksTest {
protected:
    std::vector<CJournalRow> Rows(const COperFilter* filter = nullptr, bool tax = false) {
        return BuildJournalRows(books(), j, filter, {false, tax});
    }
};

TEST_F(JournalRowsTest, OneUnnamedPostingStandsOnTheMainRowOrTheCommentRow) {
    Op(pay, D(5), 1500);
    COperationData op = ReadOperation(books(), j, 0);
    op.doc = "17";
    op.docType = "ПП";
    op.comment1 = "счёт 5";
    WriteOperation(books(), j, 0, op);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u); // main, separator, the empty last row
    EXPECT_EQ(rows[0].cells, (Cells{"1", "05.03.2024", "ПП", "17", "Оплата поставщику (счёт 5)",
                                    "60", "51", "1 500,00"}));
    EXPECT_EQ(rows[1].cells, Cells{});
    EXPECT_EQ(rows[2].op, 1);

    op.comment2 = "по договору";
    WriteOperation(books(), j, 0, op);
    rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells[kColDebit], "");
    EXPECT_EQ(rows[0].cells[kColSum], "");
    EXPECT_EQ(rows[1].cells, (Cells{"", "", "", "", "по договору", "60", "51", "1 500,00"}));
}

TEST_F(JournalRowsTest, NamedPostingsHaveRowsOfTheirOwnAndTheSumStandsAbove) {
    Op(sale, D(5), 1001);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].cells[kColSum], "1 001,00");
    EXPECT_EQ(rows[1].cells, (Cells{"", "", "", "", "      Выручка ", "62", "90", "1 001,00"}));
    EXPECT_EQ(rows[2].cells, (Cells{"", "", "", "", "      Аванс", "50", "62", "500,50"}));
    // With the register option on the bracketed text shows.
    EXPECT_EQ(Rows(nullptr, true)[1].cells[kColOperation], "      Выручка [стр. 010]");
}

TEST_F(JournalRowsTest, PeriodTypesAndAnalyticChoicesInTheTexts) {
    b.books.SetField(CVariant(1), schema::OperTypes(j), b.books.FindItem(schema::OperTypes(j), buy),
                     schema::kPeriod);
    Op(buy, D(5), 10, {{a41, tovarA}});
    Op(buy, D(6), 10);
    COperationData op = ReadOperation(books(), j, 1);
    op.period = "март";
    op.comment1 = "к";
    WriteOperation(books(), j, 1, op);
    auto rows = Rows();
    EXPECT_EQ(rows[0].cells[kColOperation], "Покупка ... ... г.");
    EXPECT_EQ(rows[0].cells[kColDebit], "41-ТоварА");
    EXPECT_EQ(rows[2].cells[kColOperation], "Покупка март ... г. (к)");
    EXPECT_EQ(rows[2].cells[kColDebit], "41-Другие"); // no choice: the catch-all
}

TEST_F(JournalRowsTest, NumbersSkipFilteredOperations) {
    Op(pay, D(1), 100);
    Op(sale, D(2), 200);
    Op(pay, D(3), 300);
    COperFilter f;
    f.typesOn = true;
    f.types = {pay};
    auto rows = Rows(&f);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].cells[kColNumber], "1");
    EXPECT_EQ(rows[2].cells[kColNumber], "3");
    EXPECT_EQ(rows[2].op, 2);
    EXPECT_EQ(rows[4].op, 3);
    f.types.clear(); // switched on with nothing ticked: nothing passes
    EXPECT_EQ(Rows(&f).size(), 1u);
}

TEST_F(JournalRowsTest, FindSearchesDateToSumOnlyAndStopsBeforeTheLastRow) {
    Op(pay, D(5), 777);
    Op(sale, D(6), 100);
    const auto rows = Rows();
    EXPECT_EQ(FindJournalRow(rows, 0, true, "777", false), 0);
    EXPECT_EQ(FindJournalRow(rows, 1, true, "аванс", false), 4);
    EXPECT_EQ(FindJournalRow(rows, 1, true, "аванс", true), -1);
    EXPECT_EQ(FindJournalRow(rows, 6, false, "ОПЛАТА", false), 0);
    // The "№" column is not searched.
    std::vector<CJournalRow> numbered(2);
    numbered[0].cells[kColNumber] = "45";
    EXPECT_EQ(FindJournalRow(numbered, 0, true, "45", false), -1);
    EXPECT_EQ(LowerText("ЁЖИК Ярко Z"), "ёжик ярко z");
}

TEST_F(JournalRowsTest, FilterRules) {
    Op(pay, D(1), 100);  // 60 / 51
    Op(sale, D(2), 200); // 62 / 90 and 50 / 62
    Op(pay, D(3), 300);
    auto passing = [&](const COperFilter& f) {
        std::vector<int> ops;
        for (int p = 0; p < 3; ++p)
            if (f.Passes(books(), j, p, false))
                ops.push_back(p);
        return ops;
    };
    COperFilter f;
    EXPECT_EQ(passing(f), (std::vector<int>{0, 1, 2}));
    f.fromOn = f.toOn = true;
    f.from = D(2);
    f.to = D(3);
    EXPECT_EQ(passing(f), (std::vector<int>{1, 2}));
    f.Cancel();
    f.minOn = f.maxOn = true;
    f.min = "100";
    f.max = "200,00";
    EXPECT_EQ(passing(f), (std::vector<int>{0, 1}));
    f.Cancel();
    f.debitOn = true;
    f.debit = "50";
    EXPECT_EQ(passing(f), (std::vector<int>{1}));
    // Debit and credit must stand on one posting: 50/62 is there, 62/62 is not.
    f.creditOn = true;
    f.credit = "62";
    EXPECT_EQ(passing(f), (std::vector<int>{1}));
    f.debit = "62";
    EXPECT_EQ(passing(f), (std::vector<int>{}));
    f.debitOn = false;
    EXPECT_EQ(passing(f), (std::vector<int>{1}));
}

TEST_F(JournalRowsTest, FilterDateOrderAndOfferedTypes) {
    CScriptedPrompt prompt;
    COperFilter f;
    f.fromOn = true;
    f.from = D(9);
    f.to = D(1);
    EXPECT_TRUE(f.CheckDates(prompt)); // one switch: no order to check
    f.toOn = true;
    EXPECT_FALSE(f.CheckDates(prompt));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "\"Дата с\" должна предшествовать \"Дате по\" или совпадать с ней");
    f.to = D(9);
    EXPECT_TRUE(f.CheckDates(prompt));

    Op(sale, D(1), 1);
    Op(pay, D(1), 1);
    EXPECT_EQ(UsedOperationTypes(books(), j),
              (std::vector<std::pair<int, std::string>>{{pay, "  Оплата поставщику"},
                                                        {sale, "  Продажа"}}));
}

TEST(JournalColumnWidthsTest, MinimumMaximumAndBetween) {
    EXPECT_EQ(JournalColumnWidths(500), kJournalMinWidths);
    EXPECT_EQ(JournalColumnWidths(608), kJournalMinWidths);
    EXPECT_EQ(JournalColumnWidths(2000), kJournalMaxWidths);
    // Half way: p = 50; the last column takes the rest of the width.
    const auto w = JournalColumnWidths(808);
    EXPECT_EQ(w[0], 52);
    EXPECT_EQ(w[4], 295);
    int sum = 0;
    for (int x : w)
        sum += x;
    EXPECT_EQ(sum, 808);
    EXPECT_EQ(w[7], 808 - (52 + 66 + 42 + 52 + 295 + 95 + 95));
}

} // namespace
