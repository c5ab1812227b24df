/*
 * Tests the drill-down levels of the turnover sheet against a turnover engine over a small set of
 * fixture books. CTurnLevels reads its figures from a CTurnoverEngine that writes into `results`,
 * and the tests compare the screen's text with the engine's values. Each test starts from Reset,
 * directly or through Open, which builds the main sheet. It then moves with DrillDown by row and
 * with GoUp or Refill. When a test changes the books, engine.SetRecalc is called before GoUp or
 * Refill, so the levels are rebuilt from new figures rather than stale ones. Fresh engines over
 * the same books serve as the reference a refilled level must match.
 */
#include "books_fixture.h"
#include "store/format.h"
#include "turnover/turn_levels.h"
#include "turnover/turnover.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace schema;

namespace {

// A small chart: 41 with analytic subaccounts, 50 plain, 60 with a
// subaccount 60-01; purchases of two goods and a payment, two of them on
// one day.
class TurnLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        goods = f.Account(41, 0, "Товары");
        f.Analytic(goods, std::string(kOthers));
        itemA = f.Analytic(goods, "ТоварА");
        itemB = f.Analytic(goods, "ТоварБ");
        cash = f.Account(50, 0, "Касса");
        suppliers = f.Account(60, 0, "Поставщики");
        supplier1 = f.Account(60, 1, "Поставщик 1");
        f.Begin(cash, 1000, 0);
        // The first two dates are the same, so no operation falls before the shown period. Moving
        // the second date later, as a later test does, turns earlier operations into opening
        // balances.
        f.Period(Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 1, 31));
        const int j = f.Journal();
        journal = j;
        buyA = f.OperType(j, "Покупка А");
        f.Posting(j, buyA, goods, supplier1, "1", itemA);
        const int buyB = f.OperType(j, "Покупка Б");
        f.Posting(j, buyB, goods, supplier1, "1", itemB);
        pay = f.OperType(j, "Оплата");
        f.Posting(j, pay, supplier1, cash);
        // Four operations: purchases of 300 and 50, payments of 200 and 100. Debit turnover is 650
        // in all, and cash ends at 1000 - 200 - 100 = 700.
        f.Operation(j, buyA, Day(2024, 1, 10), 300);
        f.Operation(j, pay, Day(2024, 1, 10), 200);
        f.Operation(j, buyB, Day(2024, 1, 12), 50);
        f.Operation(j, pay, Day(2024, 1, 15), 100);
    }

    // Finds a line by its first cell. On a miss it records a failure and returns -1, which
    // DrillDown treats as no line.
    int Row(const std::string& code) const {
        const auto& lines = levels.Screen().lines;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].cells[0] == code)
                return static_cast<int>(i);
        ADD_FAILURE() << "no line " << code;
        return -1;
    }
    // Drops the operation reference, for tests that only look at what kind of drill happened.
    CTurnLevels::Drill Drill(int row) {
        CTurnOperationRef ref;
        return levels.DrillDown(row, ref);
    }

    // Members are built in the order they are declared, so the books and results must exist before
    // the engine that binds them, and the engine before the levels.
    CBooksFixture f;
    int journal = 0, buyA = 0, pay = 0;
    int goods = 0, itemA = 0, itemB = 0, cash = 0, suppliers = 0, supplier1 = 0;
    CVariantTree results;
    CTurnoverEngine engine{f.books, results};
    bool threeDigits = false;
    CTurnLevels levels{engine, threeDigits};
};

TEST_F(TurnLevelsTest, MainSheetShowsEngineLinesTotalsAndImages) {
    levels.Reset();
    const CTurnScreen& s = levels.Screen();
    EXPECT_EQ(s.level, TurnLevel::MainSheet);
    EXPECT_EQ(s.title, "Главная оборотно-сальдовая ведомость");
    EXPECT_EQ(s.columns[0], "Счёт");
    EXPECT_EQ(s.groups[0], " Сальдо на 01.01.2024");
    EXPECT_EQ(s.groups[2], " Сальдо на 31.01.2024");
    EXPECT_EQ(s.bottomLabel, "Итого  ");
    // The main sheet has one line per turnover record of the engine. Cells 1 to 6 hold the opening
    // debit and credit, the turnover debit and credit, and the closing debit and credit.
    ASSERT_EQ(static_cast<int>(s.lines.size()), results.GetCount(kTurn));
    // Every amount is the engine's, in the money text.
    for (int p = 0; p < results.GetCount(kTurn); ++p)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(s.lines[p].cells[c + 1],
                      FormatMoney(VarToCurrency(results.GetField(
                          kTurn, p,
                          std::vector<std::string_view>{kSBD, kSBC, kOD, kOC, kSED, kSEC}[c]))));
    // Totals carry two trailing blanks: 300 + 200 + 50 + 100 = 650.
    EXPECT_EQ(s.bottom[3], FormatMoney(engine.GetTotalOD()) + "  ");
    EXPECT_EQ(s.bottom[3], "650,00  ");
    EXPECT_EQ(s.lines[Row("41")].image, TurnImage::Analytics);
    EXPECT_TRUE(s.lines[Row("41")].analytics);
    EXPECT_EQ(s.lines[Row("60")].image, TurnImage::Subaccounts);
    EXPECT_EQ(s.lines[Row("60-01")].image, TurnImage::Ordinary);
    EXPECT_EQ(s.lines[Row("50")].image, TurnImage::Ordinary);
    EXPECT_EQ(s.lines[Row("50")].cells[5], "700,00");
    EXPECT_EQ(s.selected, 0);
}

TEST_F(TurnLevelsTest, DrillsDownAndBackWithTheLineReselected) {
    levels.Reset();
    EXPECT_FALSE(levels.CanGoUp());
    // Going up at the top is harmless and keeps the main sheet.
    levels.GoUp(); // nothing at the top
    EXPECT_EQ(levels.Level(), TurnLevel::MainSheet);

    // An account that is only the sum of its subaccounts opens nothing.
    EXPECT_EQ(Drill(Row("60")), CTurnLevels::Drill::Nothing);
    EXPECT_EQ(levels.Level(), TurnLevel::MainSheet);
    EXPECT_EQ(Drill(-1), CTurnLevels::Drill::Nothing);

    const int row41 = Row("41");
    ASSERT_EQ(Drill(row41), CTurnLevels::Drill::Descended);
    const CTurnScreen& s = levels.Screen();
    EXPECT_EQ(s.level, TurnLevel::AnalyticSheet);
    EXPECT_EQ(s.title, "Оборотно-сальдовая ведомость по аналитическим субсчетам счёта 41 - Товары");
    EXPECT_EQ(s.columns[0], "Субсчёт");
    // An analytic sheet is totalled from the account's own line: the purchases 300 + 50 into 41.
    EXPECT_EQ(s.bottom[3], "350,00  "); // the account's own line
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].cells[0], "ТоварА");
    EXPECT_EQ(s.lines[1].cells[0], "ТоварБ");
    EXPECT_EQ(s.lines[1].cells[5], "50,00");

    ASSERT_EQ(Drill(1), CTurnLevels::Drill::Descended);
    // `s` refers to the levels' single screen, so it shows the new level after each drill without
    // being fetched again.
    EXPECT_EQ(s.level, TurnLevel::AnalyticCard);
    EXPECT_EQ(s.title, "Счёт 41 - Товары");
    EXPECT_EQ(s.subtitle, "Карточка аналитического субсчёта - ТоварБ - ТоварБ полностью");
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].cells[1], "41-ТоварБ");
    EXPECT_EQ(s.lines[0].cells[2], "60-01");
    EXPECT_EQ(s.bottom[5], "50,00  ");

    levels.GoUp();
    EXPECT_EQ(s.level, TurnLevel::AnalyticSheet);
    // Going up selects again the line that was drilled from.
    EXPECT_EQ(s.selected, 1);
    levels.GoUp();
    EXPECT_EQ(s.level, TurnLevel::MainSheet);
    EXPECT_EQ(s.selected, row41);
    EXPECT_FALSE(levels.CanGoUp());
}

TEST_F(TurnLevelsTest, CardShowsTheBalanceOnlyOnTheLastLineOfADay) {
    levels.Reset();
    ASSERT_EQ(Drill(Row("50")), CTurnLevels::Drill::Descended);
    const CTurnScreen& s = levels.Screen();
    EXPECT_EQ(s.title, "Карточка счёта 50 - Касса");
    EXPECT_EQ(s.topLabel, "Сальдо на 01.01.2024  ");
    EXPECT_EQ(s.topAmounts[0], "1 000,00  ");
    EXPECT_EQ(s.bottomLabel, "Обороты и сальдо на 31.01.2024  ");
    // The credit turnover of the cash is the two payments, 200 + 100. The closing balance is 1000
    // - 300 = 700.
    EXPECT_EQ(s.bottom[4], "300,00  ");
    EXPECT_EQ(s.bottom[5], "700,00  ");
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[1].cells[5], "700,00");

    levels.GoUp();
    ASSERT_EQ(Drill(Row("60-01")), CTurnLevels::Drill::Descended);
    // All four operations touch 60-01.
    ASSERT_EQ(s.lines.size(), 4u);
    // 10.01: purchase and payment; only the second shows the balance.
    EXPECT_EQ(s.lines[0].cells[0], "10.01.2024");
    EXPECT_EQ(s.lines[0].cells[5], "");
    EXPECT_EQ(s.lines[0].cells[6], "");
    // On 10.01 the purchase of 300 is set against the payment of 200, leaving a credit of 100. On
    // 15.01 the credit of 100 + 50 less the payment of 100 leaves 50.
    EXPECT_EQ(s.lines[1].cells[6], "100,00");
    EXPECT_EQ(s.lines[3].cells[6], "50,00");

    CTurnOperationRef ref;
    // A card line does not descend. It returns Operation, fills the reference with the journal and
    // a zero-based record index, and leaves the card on screen.
    EXPECT_EQ(levels.DrillDown(3, ref), CTurnLevels::Drill::Operation);
    EXPECT_EQ(ref.journal, 0);
    EXPECT_EQ(ref.rec, 3);
    EXPECT_EQ(s.level, TurnLevel::AccountCard);
}

TEST_F(TurnLevelsTest, ReturningToAShorterSheetSelectsTheLastLine) {
    levels.Reset();
    const int last = static_cast<int>(levels.Screen().lines.size()) - 1;
    ASSERT_EQ(Drill(last), CTurnLevels::Drill::Descended); // 60-01
    // The books lose every operation while the card is shown.
    f.books.SetCount(Operations(f.books.GetItemId(kJournalList, 0)), 0);
    engine.SetRecalc();
    levels.GoUp();
    // The old selection lies past the end of the shorter sheet, so it moves to the last line, here
    // index 0.
    EXPECT_EQ(levels.Screen().lines.size(), 1u); // only 50 with its opening balance
    EXPECT_EQ(levels.Screen().selected, 0);
}

// Drills down from the main sheet through the lines named `path`.
void Open(CTurnLevels& levels, const std::vector<std::string>& path) {
    levels.Reset();
    for (const std::string& code : path) {
        const auto& lines = levels.Screen().lines;
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const CTurnLine& l) { return l.cells[0] == code; });
        ASSERT_NE(at, lines.end()) << code;
        CTurnOperationRef ref;
        ASSERT_EQ(levels.DrillDown(static_cast<int>(at - lines.begin()), ref),
                  CTurnLevels::Drill::Descended);
    }
}

// What a user reads off a level: lines, the figures above and under them.
std::vector<std::string> Figures(const CTurnScreen& s) {
    // Two vectors are equal only if every figure a user sees, in the same order, is equal.
    std::vector<std::string> out{s.topAmounts[0], s.topAmounts[1]};
    out.insert(out.end(), std::begin(s.bottom), std::end(s.bottom));
    for (const CTurnLine& line : s.lines)
        out.insert(out.end(), std::begin(line.cells), std::end(line.cells));
    return out;
}

// Operations entered (before the period and in it) while a lower level is
// shown: filled again, every level reads as if opened afresh on the new books.
TEST_F(TurnLevelsTest, ALevelFilledAgainAfterTheBooksChangedRestsOnTheNewBooks) {
    // Operations up to 10.01 now fall into the opening balances.
    f.Period(Day(2024, 1, 1), Day(2024, 1, 11), Day(2024, 1, 31));
    const std::vector<std::vector<std::string>> paths = {
        {"50"}, {"60-01"}, {"41"}, {"41", "ТоварА"}, {"41", "ТоварБ"}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.back());
        Open(levels, path);
        const TurnLevel level = levels.Level();
        // Two operations are added before the period and two in it, on each pass. They pile up
        // across the passes, so every path is checked on books that have grown again.
        f.Operation(journal, buyA, Day(2024, 1, 5), 25);
        f.Operation(journal, pay, Day(2024, 1, 5), 7);
        f.Operation(journal, buyA, Day(2024, 1, 20), 11);
        f.Operation(journal, pay, Day(2024, 1, 20), 3);
        engine.SetRecalc();
        // Refilling keeps the level being shown, as the next check requires.
        levels.Refill(0);
        EXPECT_EQ(levels.Level(), level);

        CVariantTree freshResults;
        // A new engine and results over the same books, so nothing cached from the levels under
        // test takes part.
        CTurnoverEngine freshEngine{f.books, freshResults};
        CTurnLevels fresh{freshEngine, threeDigits};
        Open(fresh, path);
        EXPECT_EQ(Figures(levels.Screen()), Figures(fresh.Screen()));
    }
    // The card of 50: opening 1 000 less the payment of 10.01 and the five
    // of 05.01, all before the period.
    Open(levels, {"50"});
    // 1000 less the payment of 200 and five payments of 7 = 765.
    EXPECT_EQ(levels.Screen().topAmounts[0], "765,00  ");
}

// An analytic subaccount whose operations are all gone leaves its card for
// the analytic sheet.
TEST_F(TurnLevelsTest, ACardWhoseLineIsGoneFallsBackALevel) {
    levels.Reset();
    Open(levels, {"41", "ТоварБ"});
    // Index 2 is the purchase of 50 on 12.01, the only operation of ТоварБ.
    f.books.RemoveItem(Operations(journal), 2);
    engine.SetRecalc();
    levels.Refill(0);
    EXPECT_EQ(levels.Level(), TurnLevel::AnalyticSheet);
    // Only ТоварА is left on the analytic sheet.
    EXPECT_EQ(levels.Screen().lines.size(), 1u);
}

} // namespace
