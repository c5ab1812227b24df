/*
 * Exercises the turnover engine against books built by CBooksFixture. Each test adds accounts,
 * analytics, opening balances, operation types with postings and dated operations. It then builds
 * a CTurnoverEngine over the books and a CVariantTree result store. Results are read either
 * through the engine's getters, which take account references as text such as "60-02" or "41-А",
 * or by flattening the main sheet with Sheet and comparing it with ExpectRows. The engine computes
 * only while its recalc flag is set, so a test that changes the books after a computation calls
 * SetRecalc first. Failures surface as std::overflow_error unless CTurnoverOptions::failures is
 * given, which turns them into reported messages and zero readings.
 */
#include "turnover/turnover.h"

#include "books_fixture.h"
#include "turnover/books_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

using namespace schema;

namespace {

// One sheet line as doubles: the account or analytic id, then opening debit and credit, period
// debit and credit turnover, closing debit and credit, and the flag. In the first test a50 opens
// at 60 debit, turns 5 debit and 25 credit, and so closes at 60 + 5 - 25 = 40 debit.
struct Row {
    int account;
    double sbd, sbc, od, oc, sed, sec;
    // The tests expect 1 where a nonzero posting touched the line and 0 where the line only
    // carries a balance.
    int flag;
};

// The main sheet as rows of (account id, six amounts, flag).
std::vector<Row> Sheet(const CVariantTree& r, std::string_view list = kTurn,
                       std::string_view key = kCount12) {
    // Reads every item of the list in order; analytic sheets use the same function by passing
    // their list name and kCount3 as the id field.
    std::vector<Row> rows;
    for (int p = 0; p < r.GetCount(list); ++p) {
        // Captures p by reference, so each call reads a field of the current item; every amount
        // passes through Currency on its way to double.
        auto cy = [&](std::string_view f) {
            return CurrencyToDouble(VarToCurrency(r.GetField(list, p, f)));
        };
        rows.push_back({VarToInt(r.GetField(list, p, key)), cy(kSBD), cy(kSBC), cy(kOD), cy(kOC),
                        cy(kSED), cy(kSEC), VarToInt(r.GetField(list, p, kFlag))});
    }
    return rows;
}

// ASSERT_EQ returns from the function on a size mismatch, so the loop never indexes past the
// shorter vector.
void ExpectRows(const std::vector<Row>& got, const std::vector<Row>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // Tags every failure below with its row index, since rows have no other name in the
        // output.
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(got[i].account, want[i].account);
        EXPECT_DOUBLE_EQ(got[i].sbd, want[i].sbd);
        EXPECT_DOUBLE_EQ(got[i].sbc, want[i].sbc);
        EXPECT_DOUBLE_EQ(got[i].od, want[i].od);
        EXPECT_DOUBLE_EQ(got[i].oc, want[i].oc);
        EXPECT_DOUBLE_EQ(got[i].sed, want[i].sed);
        EXPECT_DOUBLE_EQ(got[i].sec, want[i].sec);
        EXPECT_EQ(got[i].flag, want[i].flag);
    }
}

// Lets getter results be compared with plain numbers, whole ones or four-decimal ones such as
// 33.3333.
double Cy(Currency c) {
    return CurrencyToDouble(c);
}

// A small chart: 50, 51, 60 with subaccounts 60-01 and 60-02, 62 (idle), 41
// with analytic subaccounts Другие, А, Б.
class TurnoverTest : public ::testing::Test {
protected:
    CBooksFixture f;
    CVariantTree results;
    // The creation order in SetUp fixes the chart positions, which become the item ids of kept
    // lines: a60 is 2, a60_1 is 3, a41 is 6.
    int a50, a51, a60, a60_1, a60_2, a62, a41;
    int others, anA, anB;
    // The one journal: Type and every operation of the fixture tests use it.
    int j;

    void SetUp() override {
        a50 = f.Account(50);
        a51 = f.Account(51);
        a60 = f.Account(60);
        a60_1 = f.Account(60, 1);
        a60_2 = f.Account(60, 2);
        a62 = f.Account(62);
        a41 = f.Account(41);
        others = f.Analytic(a41, "Другие");
        anA = f.Analytic(a41, "А");
        anB = f.Analytic(a41, "Б");
        j = f.Journal();
        // From January 1 the gap runs to April 1, where the period starts, and the period ends
        // June 30 inclusive. Gap operations net into the opening balances, and operations before
        // January 1 or after June 30 are ignored.
        f.Period(Day(2024, 1, 1), Day(2024, 4, 1), Day(2024, 6, 30));
    }
    // Adds an operation type with one posting. The factor is the posting's multiplier as text, and
    // d3 or c3 fixes an analytic on the debit or credit side, while 0 leaves it to the operation's
    // choice.
    int Type(int debit, int credit, const std::string& factor = "1", int d3 = 0, int c3 = 0) {
        int t = f.OperType(j);
        f.Posting(j, t, debit, credit, factor, d3, c3);
        return t;
    }
};

// a50 opens at 100 debit, and the gap payment credits 40, so its opening is 60 debit. In the
// period, pay credits 25 and back debits 5 on June 30. The 999 after the period and the 7 before
// January 1 never appear, and a62 and a41, having nothing, are pruned.
TEST_F(TurnoverTest, MainSheetNetsTheGapRollsUpAndPrunes) {
    f.Begin(a50, 100, 0);
    f.Begin(a51, 0, 30); // credit opening, nothing else: kept, unflagged
    int pay = Type(a60_1, a50);
    int back = Type(a50, a60_2);
    f.Operation(j, pay, Day(2024, 2, 10), 40);  // gap: nets into the opening
    f.Operation(j, pay, Day(2024, 5, 1), 25);   // period
    f.Operation(j, back, Day(2024, 6, 30), 5);  // last day counts
    f.Operation(j, back, Day(2024, 7, 1), 999); // after the period
    f.Operation(j, back, Day(2023, 12, 31), 7); // before the initial balances
    CTurnoverEngine e(f.books, results);
    e.ComputeTurnover();

    // The a60 line keeps 60-01's debits and 60-02's credits apart, closing at 65 debit and 5
    // credit instead of netting to 60.
    ExpectRows(Sheet(results), {
                                   {a50, 60, 0, 5, 25, 40, 0, 1},
                                   {a51, 0, 30, 0, 0, 0, 30, 0},
                                   // 60 adds 60-01 and 60-02 side by side
                                   {a60, 40, 0, 25, 5, 65, 5, 1},
                                   {a60_1, 40, 0, 25, 0, 65, 0, 1},
                                   {a60_2, 0, 0, 0, 5, 0, 5, 1},
                               });
    // Totals count each subaccount once, before the roll-up.
    EXPECT_EQ(Cy(e.GetTotalSBD()), 100);
    // SBD 100 is a50's 60 plus 60-01's 40, SED 105 is 40 + 65, and SEC 35 is a51's 30 plus 60-02's
    // 5; the a60 line is left out.
    EXPECT_EQ(Cy(e.GetTotalSBC()), 30);
    EXPECT_EQ(Cy(e.GetTotalOD()), 30);
    EXPECT_EQ(Cy(e.GetTotalOC()), 30);
    EXPECT_EQ(Cy(e.GetTotalSED()), 105);
    EXPECT_EQ(Cy(e.GetTotalSEC()), 35);
    // Item ids are the chart positions of the kept lines.
    EXPECT_EQ(results.GetItemId(kTurn, 2), 2);
    EXPECT_EQ(results.GetItemId(kTurn, 3), 3);
}

// a41 opens 100 debit on А and 30 credit on Б; walking the gap nets their sum to 70 debit.
TEST_F(TurnoverTest, NettingHappensOnlyWhenTheGapIsWalked) {
    f.Begin(a41, 100, 0, anA);
    f.Begin(a41, 0, 30, anB);
    CTurnoverEngine e(f.books, results);
    e.ComputeTurnover();
    // "_Date0" before "_Date1": the summed opening balance nets to one side.
    ExpectRows(Sheet(results), {{a41, 70, 0, 0, 0, 70, 0, 0}});
    // Without the gap both sums stand, and the turnovers were never written.
    f.books.SetProperty(Day(2024, 4, 1), kDate0);
    // Moving kDate0 onto the period start leaves no gap. SetRecalc is needed, or ComputeTurnover
    // would keep the sheet it already wrote.
    e.SetRecalc();
    e.ComputeTurnover();
    ExpectRows(Sheet(results), {{a41, 100, 30, 0, 0, 70, 0, 0}});
    EXPECT_TRUE(results.GetField(kTurn, 0, kFlag).isNull());
}

// 62 is debited 10 and credited 10 in the gap, and 51 the other way, so both open and close at
// zero and are pruned. The totals are still written, so kSBDT is set and reads 0.
TEST_F(TurnoverTest, ZeroBalanceAfterTheGapIsPrunedButCountsInTotals) {
    int t = Type(a62, a51);
    f.Operation(j, t, Day(2024, 2, 1), 10);
    int back = Type(a51, a62);
    f.Operation(j, back, Day(2024, 3, 1), 10);
    CTurnoverEngine e(f.books, results);
    e.ComputeTurnover();
    EXPECT_EQ(results.GetCount(kTurn), 0);
    EXPECT_FALSE(results.GetProperty(kSBDT).isNull());
    EXPECT_EQ(Cy(e.GetTotalSBD()), 0);
}

// Each case posts 100 with its factor: "50%" and "0,5" give 50, "1/3" gives 33.3333 and "18 %"
// gives 18.
TEST_F(TurnoverTest, FactorsAndZeroPostings) {
    struct Case {
        const char* factor;
        double amount;
    } cases[] = {{"50%", 50}, {"1/3", 33.3333}, {"0,5", 50}, {"18 %", 18}, {"2/0", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        CVariantTree r;
        // A fresh fixture and store for each case, so amounts of earlier cases never add up.
        CBooksFixture g;
        int x = g.Account(50), y = g.Account(51);
        int jj = g.Journal();
        int t = g.OperType(jj);
        g.Posting(jj, t, x, y, c.factor);
        g.Posting(jj, t, x, y, "0"); // a zero posting adds nothing and flags nothing
        // The first two days coincide, so there is no gap and the March operation falls in the
        // period.
        g.Period(Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 12, 31));
        g.Operation(jj, t, Day(2024, 3, 3), 100);
        CTurnoverEngine e(g.books, r);
        e.ComputeTurnover();
        EXPECT_EQ(Cy(e.GetAccountOD("50")), c.amount);
        EXPECT_EQ(Cy(e.GetAccountOC("51")), c.amount);
        EXPECT_EQ(Cy(e.GetTotalOD()), c.amount);
    }
}

// Posting amounts near the limit of currency: exact with the factor 1, the
// whole range valid, a product beyond it a failure.
TEST_F(TurnoverTest, LargeSumsKeepTheirKopecks) {
    // Sums and results are raw currency units, four to the decimal place, so 1234567 is 123,4567.
    // 9000000000000000100 has more significant bits than a double holds, yet halving it must give
    // exactly 4500000000000000050. Doubling 9·10^18 passes INT64_MAX, about 9.22·10^18. 1234567 ×
    // 0.18 = 222222.06 raw, kept as 222222.
    const struct {
        int64_t sum;
        double factor;
        bool fits;
        int64_t amount;
    } cases[] = {
        {922337203685475700, 1.0, true, 922337203685475700},
        {INT64_MAX, 1.0, true, INT64_MAX},
        {9223372036854770000, 1.0, true, 9223372036854770000}, // 922 337 203 685 477,0000
        {INT64_MIN, 1.0, true, INT64_MIN},
        {9000000000000000100, 0.5, true, 4500000000000000050},
        {9000000000000000100, 0.25, true, 2250000000000000025},
        {9000000000000000000, 2.0, false, 0},
        {1234567, 0.18, true, 222222}, // 123,4567 x 0,18 = 22,222206
        {10000, std::nan(""), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum);
        // Overflowing and NaN factors must throw std::overflow_error; the rest compare the raw
        // value.
        if (!c.fits)
            EXPECT_THROW(PostingAmount(Currency::FromRaw(c.sum), c.factor), std::overflow_error);
        else
            EXPECT_EQ(PostingAmount(Currency::FromRaw(c.sum), c.factor).raw, c.amount);
    }

    // Two postings of the factor "1" add up to the kopeck.
    const int t = Type(a50, a51);
    // Operations are added with sum 0, and their sums are then set raw in the journal's operations
    // list so the exact values reach the books.
    f.Operation(j, t, Day(2024, 5, 1), 0);
    f.Operation(j, t, Day(2024, 5, 2), 0);
    const std::string ops = Operations(j);
    f.books.SetField(CVariant(Currency::FromRaw(922337203685475700)), ops, 0, kSum);
    f.books.SetField(CVariant(Currency::FromRaw(9000000000000100)), ops, 1, kSum);
    // There is no ComputeTurnover call because the getter computes on first use:
    // 922337203685475700 + 9000000000000100 = 931337203685475800.
    CTurnoverEngine e(f.books, results);
    EXPECT_EQ(e.GetAccountOD("50").raw, 931337203685475800); // 93 133 720 368 547,58
}

// In the period 60-01 is debited 10 and 60-02 is credited 4, both against 50.
TEST_F(TurnoverTest, SubaccountBalancesAddSideBySideOnTheAccountLine) {
    int t1 = Type(a60_1, a50), t2 = Type(a50, a60_2);
    f.Operation(j, t1, Day(2024, 5, 1), 10);
    f.Operation(j, t2, Day(2024, 5, 2), 4);
    CTurnoverEngine e(f.books, results);
    EXPECT_EQ(Cy(e.GetAccountSED("60")), 10);
    EXPECT_EQ(Cy(e.GetAccountSEC("60")), 4);
    // "60-2" and "60-02" name the same subaccount: the number is read as an integer, so leading
    // zeros don't matter.
    EXPECT_EQ(Cy(e.GetAccountSEC("60-2")), 4);
    EXPECT_EQ(Cy(e.GetAccountSED("60-02")), 0);
    // 50: debit 4, credit 10 -> closing credit 6; 60-01 debit 10; 60-02 credit 4.
    EXPECT_EQ(Cy(e.GetTotalSED()), 10);
    EXPECT_EQ(Cy(e.GetTotalSEC()), 10);
    EXPECT_EQ(Cy(e.GetAccountSBD("99")), 0); // no such line
}

// The debit goes to 12345, which is not in the chart. Only 51 gets a line: credit 8, closing
// credit 8.
TEST_F(TurnoverTest, PostingToAnAccountOutsideTheChartStillCountsTheOtherSide) {
    int t = Type(12345, a51);
    f.Operation(j, t, Day(2024, 5, 1), 8);
    CTurnoverEngine e(f.books, results);
    e.ComputeTurnover();
    ExpectRows(Sheet(results), {{a51, 0, 0, 0, 8, 0, 8, 1}});
}

TEST_F(TurnoverTest, RecomputesOnlyWhenTheFlagIsSet) {
    f.Begin(a50, 100, 0);
    CTurnoverEngine e(f.books, results);
    // The engine starts needing a computation; the first getter runs it and clears the flag.
    EXPECT_TRUE(e.NeedsRecalc());
    EXPECT_EQ(Cy(e.GetAccountSBD("50")), 100);
    EXPECT_FALSE(e.NeedsRecalc());
    f.Begin(a51, 5, 0);
    // The books gained a51 after the computation, but with the flag clear ComputeTurnover does
    // nothing.
    e.ComputeTurnover();
    EXPECT_EQ(results.GetCount(kTurn), 1); // the books changed, the sheet stands
    EXPECT_EQ(Cy(e.GetAccountSBD("51")), 0);
    e.SetRecalc();
    // After SetRecalc the next getter recomputes and picks up a51.
    EXPECT_EQ(Cy(e.GetAccountSBD("51")), 5);
    EXPECT_EQ(results.GetCount(kTurn), 2);

    // An owner's flag (the document's) drives the engine the same way.
    bool docFlag = false;
    CVariantTree other;
    // Given the owner's bool, the engine reads and clears that flag instead of its own; while it
    // is false, ComputeTurnover leaves the store empty.
    CTurnoverEngine d(f.books, other, docFlag);
    d.ComputeTurnover();
    EXPECT_EQ(other.GetCount(kTurn), 0);
    docFlag = true;
    d.ComputeTurnover();
    // The computation reset the owner's flag.
    EXPECT_FALSE(docFlag);
    EXPECT_EQ(other.GetCount(kTurn), 2);
}

// А opens 10 debit less the gap credit of 1, so 9. The operation's choice puts 7 on А, the
// operation without a choice puts 2 on Другие, and fixedB puts 4 on Б though the operation chose
// А. Другие opens at 3 credit, takes 2 debit and closes at 1 credit.
TEST_F(TurnoverTest, AnalyticSheetResolvesEachSide) {
    f.Begin(a41, 10, 0, anA);
    f.Begin(a41, 0, 3, others);
    int chosen = Type(a41, a50);           // analytic chosen in the operation
    int fixedB = Type(a41, a50, "1", anB); // always Б
    int out = Type(a50, a41);
    f.Operation(j, chosen, Day(2024, 5, 1), 7, {{a50, anB}, {a41, anA}});
    f.Operation(j, chosen, Day(2024, 5, 2), 2); // no choice: Другие
    f.Operation(j, fixedB, Day(2024, 5, 3), 4, {{a41, anA}});
    f.Operation(j, out, Day(2024, 2, 1), 1, {{a41, anA}}); // gap
    f.Analytic(a41, "Я");                                  // idle: pruned
    // Five stale items under key "6" and two under "7": ComputeAnalyticTurnover replaces only the
    // sheet of the key it is given.
    results.AppendItems(AnalyticSheet("6"), 5);            // a stale sheet is replaced
    results.AppendItems(AnalyticSheet("7"), 2);            // another key stays
    CTurnoverEngine e(f.books, results);
    e.ComputeTurnover();
    EXPECT_EQ(Cy(e.GetAccountSBD("41-А")), 0); // no analytic sheet computed yet
    e.ComputeAnalyticTurnover("6", a41);
    ExpectRows(Sheet(results, AnalyticSheet("6"), kCount3), {
                                                                {others, 0, 3, 2, 0, 0, 1, 1},
                                                                {anA, 9, 0, 7, 0, 16, 0, 1},
                                                                {anB, 0, 0, 4, 0, 4, 0, 1},
                                                            });
    EXPECT_EQ(results.GetCount(AnalyticSheet("7")), 2);
    // The key is the "_Turn" item id of the account's line.
    EXPECT_EQ(results.GetItemId(kTurn, 1), 6);
    ASSERT_EQ(VarToInt(results.GetField(kTurn, 1, kCount12)), a41);
    EXPECT_EQ(Cy(e.GetAccountSED("41-А")), 16);
    EXPECT_EQ(Cy(e.GetAccountOD("41-Б")), 4);
    // An analytic name a41 does not have reads 0.
    EXPECT_EQ(Cy(e.GetAccountOD("41-В")), 0);
    // The account's debit turnover sums its analytics: 7 + 2 + 4 = 13.
    EXPECT_EQ(Cy(e.GetAccountOD("41")), 13);
}

// In each operation, posting one moves 100 from 41 to 60-01 under "Оплата [НДС]". Posting two
// moves half of it, 50, from 41 with Б fixed to 60-02 under "Аванс". The gap operation lies
// outside the period and adds nothing.
TEST_F(TurnoverTest, CorrTurnoverMatchesNumbersSubaccountsAndAnalytics) {
    int t = f.OperType(j);
    f.Posting(j, t, a60_1, a41, "1", 0, 0, "Оплата [НДС]");
    f.Posting(j, t, a60_2, a41, "50%", 0, anB, "Аванс");
    f.Operation(j, t, Day(2024, 5, 1), 100, {{a41, anA}});
    f.Operation(j, t, Day(2024, 2, 1), 1000, {{a41, anA}}); // outside the period
    CTurnoverEngine e(f.books, results);
    struct Case {
        const char* debit;
        const char* credit;
        const char* name;
        double want;
    } cases[] = {
        {"60", "41", "", 150},    {"60-1", "41", "", 100},  {"60-02", "41", "", 50},
        {"60", "41-А", "", 100},  {"60-2", "41-Б", "", 50}, {"60-1", "41-Б", "", 0},
        {"60", "41", "НДС", 100}, {"60", "41", "Аван", 50}, {"41", "60", "", 0},
        {"60-1-А", "41", "", 0},
    };
    // 41-А matches only posting one, since posting two's fixed Б overrides the chosen А. A name
    // selects the postings whose name contains it. "60-1-А" finds nothing because 60 has no
    // analytics.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.debit) + " " + c.credit + " " + c.name);
        EXPECT_EQ(Cy(e.GetCorrTurnover(c.debit, c.credit, c.name)), c.want);
    }
}

// periodFromResults takes the period from the store's kDate1 and kDate2, so only the February
// operation of 5 counts. analyticSheetsOfAllLines lets analytic getters answer without a
// ComputeAnalyticTurnover call.
TEST_F(TurnoverTest, PageControlOptions) {
    f.Begin(a41, 10, 0, anA);
    int t = Type(a41, a50);
    f.Operation(j, t, Day(2024, 2, 10), 5, {{a41, anB}});
    f.Operation(j, t, Day(2024, 5, 10), 6, {{a41, anB}});
    // The period of the result store: February only.
    results.SetProperty(Day(2024, 2, 1), kDate1);
    results.SetProperty(Day(2024, 2, 29), kDate2);
    CTurnoverOptions o;
    o.periodFromResults = true;
    o.analyticSheetsOfAllLines = true;
    CTurnoverEngine e(f.books, results, o);
    EXPECT_EQ(Cy(e.GetAccountOD("41-Б")), 5); // no analytic sheet asked for
    EXPECT_EQ(Cy(e.GetAccountSBD("41-А")), 10);
    EXPECT_EQ(Cy(e.GetCorrTurnover("41", "50")), 5);
}

// A factor of 10^12 on a sum of 100000 leaves the currency range. With failures set, each failing
// computation reports one Stop message naming its function and reads 0, and nothing is written to
// the store. The plain engine throws instead.
TEST_F(TurnoverTest, GuardedFailuresAreReportedAndReadAsZero) {
    f.Begin(a50, 100, 0);
    int t = Type(a50, a51, "1000000000000");
    f.Operation(j, t, Day(2024, 5, 1), 100000);
    CScriptedPrompt prompt;
    CTurnoverOptions o;
    o.failures = &prompt;
    CTurnoverEngine e(f.books, results, o);
    EXPECT_EQ(Cy(e.GetAccountSBD("50")), 0);
    EXPECT_EQ(Cy(e.GetCorrTurnover("50", "51")), 0);
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Ошибка в функции CalcTurn()");
    EXPECT_EQ(prompt.messages[1].text, "Ошибка в функции ST()");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(results.GetCount(kTurn), 0);
    EXPECT_TRUE(results.GetProperty(kSBDT).isNull());

    CTurnoverEngine plain(f.books, results);
    EXPECT_THROW(plain.ComputeTurnover(), std::overflow_error);
}

// A reference whose number does not fit an int names no account at all: the
// failure of the conversion that read it, not the largest int's account.
TEST_F(TurnoverTest, ReferenceNumbersBeyondAnIntAreAFailure) {
    // 2147483648 is one past INT_MAX. The failure names StrToCount1 for the account part and
    // StrToCount2 for a later part. A number that fits, even with leading zeros, and a name that
    // merely contains digits raise nothing and read 0.
    f.Begin(a50, 100, 0);
    CScriptedPrompt prompt;
    CTurnoverOptions o;
    o.failures = &prompt;
    CTurnoverEngine e(f.books, results, o);
    const struct {
        const char* debit;
        const char* credit; // nullptr: SBD of the debit reference
        const char* failure;
    } cases[] = {
        {"99999999999", nullptr, "StrToCount1"},
        {"2147483648", nullptr, "StrToCount1"},
        {"50-99999999999", nullptr, "StrToCount2"},
        {"50-2147483648-А", nullptr, "StrToCount2"},
        {"50", "51-99999999999", "StrToCount2"},
        {"99999999999", "51", "StrToCount1"},
        {"0002147483647", nullptr, nullptr},
        {"50-Иванов99999999999", nullptr, nullptr}, // a short name, not a number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debit);
        // Cleared for each case, so the count checks only this reference's messages.
        prompt.messages.clear();
        const Currency v =
            c.credit ? e.GetCorrTurnover(c.debit, c.credit) : e.GetAccountSBD(c.debit);
        EXPECT_EQ(Cy(v), 0);
        if (c.failure) {
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0].text, std::string("Ошибка в функции ") + c.failure + "()");
        } else {
            EXPECT_TRUE(prompt.messages.empty());
        }
    }
    // After the failures the same engine still reads valid references.
    EXPECT_EQ(Cy(e.GetAccountSBD("50")), 100);
    CTurnoverEngine plain(f.books, results);
    EXPECT_THROW(plain.GetAccountSBD("99999999999"), std::overflow_error);
}

} // namespace
