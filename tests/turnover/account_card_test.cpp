#include "books_fixture.h"
#include "turnover/turnover.h"

#include <gtest/gtest.h>

using namespace schema;

namespace {

struct CardRow {
    std::string date, debit, credit;
    double od, oc, sed, sec;
    int journal, rec;
};

std::string DayText(const CVariant& v) {
    DateParts p;
    DecodeDate(v.date(), p);
    return std::to_string(p.day) + "." + std::to_string(p.month);
}

std::vector<CardRow> Card(const CVariantTree& r) {
    std::vector<CardRow> rows;
    for (int p = 0; p < r.GetCount(kCard); ++p) {
        auto cy = [&](std::string_view f) {
            return CurrencyToDouble(VarToCurrency(r.GetField(kCard, p, f)));
        };
        rows.push_back(
            {DayText(r.GetField(kCard, p, kDate)), VarToString(r.GetField(kCard, p, kDebit)),
             VarToString(r.GetField(kCard, p, kCredit)), cy(kOD), cy(kOC), cy(kSED), cy(kSEC),
             VarToInt(r.GetField(kCard, p, kJournal)), VarToInt(r.GetField(kCard, p, kRec))});
    }
    return rows;
}

void ExpectCard(const CVariantTree& r, const std::vector<CardRow>& want) {
    auto got = Card(r);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("card line " + std::to_string(i));
        EXPECT_EQ(got[i].date, want[i].date);
        EXPECT_EQ(got[i].debit, want[i].debit);
        EXPECT_EQ(got[i].credit, want[i].credit);
        EXPECT_DOUBLE_EQ(got[i].od, want[i].od);
        EXPECT_DOUBLE_EQ(got[i].oc, want[i].oc);
        EXPECT_DOUBLE_EQ(got[i].sed, want[i].sed);
        EXPECT_DOUBLE_EQ(got[i].sec, want[i].sec);
        EXPECT_EQ(got[i].journal, want[i].journal);
        EXPECT_EQ(got[i].rec, want[i].rec);
    }
    // Exactly one side of the amount and of the balance in each item.
    for (int p = 0; p < r.GetCount(kCard); ++p) {
        EXPECT_NE(r.GetField(kCard, p, kOD).isNull(), r.GetField(kCard, p, kOC).isNull());
        EXPECT_NE(r.GetField(kCard, p, kSED).isNull(), r.GetField(kCard, p, kSEC).isNull());
    }
}

class AccountCardTest : public ::testing::Test {
protected:
    CBooksFixture f;
    CVariantTree results;
    int a50 = f.Account(50), a51 = f.Account(51), a41 = f.Account(41);
    int others = f.Analytic(a41, "Другие"), anA = f.Analytic(a41, "А");
    int j1 = f.Journal("Касса"), j2 = f.Journal("Банк");
    void SetUp() override { f.Period(Day(2024, 1, 1), Day(2024, 5, 1), Day(2024, 5, 31)); }
};

TEST_F(AccountCardTest, DateOrderJournalOrderAndRunningBalance) {
    f.Begin(a50, 10, 0);
    int in = f.OperType(j1), out = f.OperType(j2), both = f.OperType(j1);
    f.Posting(j1, in, a50, a51);
    f.Posting(j2, out, a51, a50);
    f.Posting(j1, both, a50, a41, "1", 0, anA); // both posting types touch 50
    f.Posting(j1, both, a41, a50, "50%");
    f.Operation(j2, out, Day(2024, 5, 3), 10); // entered first, same day as the next
    f.Operation(j1, in, Day(2024, 5, 20), 7);
    f.Operation(j1, in, Day(2024, 5, 3), 10);
    f.Operation(j1, both, Day(2024, 5, 10), 4);
    f.Operation(j1, in, Day(2024, 4, 30), 100); // before the period: opening only
    f.Operation(j2, out, Day(2024, 5, 3), 0);   // zero amount: no item
    CTurnoverEngine e(f.books, results);
    e.ComputeTurnover();
    e.ComputeCard(a50, false);
    ExpectCard(results, {
                            {"3.5", "50", "51", 10, 0, 120, 0, 0, 1},
                            {"3.5", "51", "50", 0, 10, 110, 0, 1, 0},
                            {"10.5", "50", "41-А", 4, 0, 114, 0, 0, 2},
                            {"10.5", "41-Другие", "50", 0, 2, 112, 0, 0, 2},
                            {"20.5", "50", "51", 7, 0, 119, 0, 0, 0},
                        });
    // Identifiers are the walk order, exchanged into date order.
    EXPECT_EQ(results.GetItemId(kCard, 0), 1);
    EXPECT_EQ(results.GetItemId(kCard, 1), 4);

    e.ComputeCard(a41, true); // three-digit account texts
    ExpectCard(results, {
                            {"10.5", "050", "041-А", 0, 4, 0, 4, 0, 2},
                            {"10.5", "041-Другие", "050", 2, 0, 0, 2, 0, 2},
                        });
}

TEST_F(AccountCardTest, BalanceReachingZeroIsADebitZero) {
    f.Begin(a51, 0, 5);
    int t = f.OperType(j1);
    f.Posting(j1, t, a51, a50);
    f.Operation(j1, t, Day(2024, 5, 2), 5);
    CTurnoverEngine e(f.books, results);
    e.ComputeTurnover();
    e.ComputeCard(a51, false);
    ExpectCard(results, {{"2.5", "51", "50", 5, 0, 0, 0, 0, 0}});
    EXPECT_FALSE(results.GetField(kCard, 0, kSED).isNull());

    e.ComputeCard(a41, false); // nothing on 41: the old card is gone
    EXPECT_EQ(results.GetCount(kCard), 0);
}

TEST_F(AccountCardTest, AnalyticCardTakesOnlyItsSubaccount) {
    f.Begin(a41, 3, 0, anA);
    int t = f.OperType(j1);
    f.Posting(j1, t, a41, a50);
    f.Operation(j1, t, Day(2024, 5, 5), 8, {{a41, anA}});
    f.Operation(j1, t, Day(2024, 5, 6), 9); // Другие
    f.Operation(j1, t, Day(2024, 5, 7), 1, {{a41, anA}});
    CTurnoverEngine e(f.books, results);
    e.ComputeTurnover();
    e.ComputeAnalyticTurnover("2", a41);
    e.ComputeAnalyticCard(a41, anA, "2", false);
    ExpectCard(results, {
                            {"5.5", "41-А", "50", 8, 0, 11, 0, 0, 0},
                            {"7.5", "41-А", "50", 1, 0, 12, 0, 0, 2},
                        });
    e.ComputeAnalyticCard(a41, others, "2", false);
    ExpectCard(results, {{"6.5", "41-Другие", "50", 9, 0, 9, 0, 0, 1}});
}

} // namespace
