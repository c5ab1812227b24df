#include "journals/begin_balances.h"
#include "tests/journals/begin_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

Currency Rub(int64_t units) {
    return Currency::FromUnits(units);
}

class BeginBalancesTest : public BeginBooksTest {
protected:
    void SetUp() override {
        BeginBooksTest::SetUp();
        rules = std::make_unique<CBeginBalances>(*doc, app, prompt);
    }
    // Adds through the checks, as OK of the dialog does; -1 when refused.
    int Add(const std::string& code, const std::string& debit = "", const std::string& credit = "",
            int pos = -1) {
        CBeginEntry e = begin().NewEntry();
        e.code = begin().NormalizeCode(code);
        e.debit = debit;
        e.credit = credit;
        if (begin().Check(e, -1) != CBeginField::None)
            return -1;
        return begin().Add(pos < 0 ? begin().Count() : pos, e);
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (int p = 0; p < begin().Count(); ++p)
            codes.push_back(begin().Row(p).code);
        return codes;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : prompt.messages)
            texts.push_back(m.text);
        return texts;
    }

    std::unique_ptr<CBeginBalances> rules;
    CBeginBalances& begin() const { return *rules; }
};

} // namespace

TEST_F(BeginBalancesTest, AccountsShownInChartOrderWithTheirSums) {
    EXPECT_EQ(begin().Caption(), "Начальное состояние счетов на 01.01.2024");
    EXPECT_EQ(begin().CodeHeader(), "Счёт");
    EXPECT_EQ(Add("60-02", "", "1 500,25"), 0);
    EXPECT_EQ(Add("50", "100", ""), 0);
    EXPECT_EQ(Add("60-01", "10,5", "3"), 1) << "entered before 60-02 at the end, sorted back";
    EXPECT_EQ(Codes(), (std::vector<std::string>{"50", "60-01", "60-02"}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->NeedsRecalc()) << "the turnovers start from these balances";

    CBeginRow row = begin().Row(1);
    EXPECT_EQ(row.debit, Currency::FromRaw(105000));
    EXPECT_EQ(row.credit, Rub(3));
    EXPECT_FALSE(row.analytics);
    EXPECT_EQ(begin().TotalDebit(), Currency::FromRaw(1105000));
    EXPECT_EQ(begin().TotalCredit(), Currency::FromRaw(15032500));

    // Stored as the books keep them: one line per account, no analytic id.
    const int item = books().GetItemId(schema::kBegin, 2);
    EXPECT_EQ(VarToInt(books().GetField(schema::kBegin, 2, schema::kCount12)), a6002);
    const std::string lines = schema::BeginLines(item);
    ASSERT_EQ(books().GetCount(lines), 1);
    EXPECT_EQ(books().FindField(lines, 0, schema::kCount3), nullptr);
    EXPECT_EQ(books().GetField(lines, 0, schema::kCredit).type(), VT_CY);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(BeginBalancesTest, RefusalsInOrderWithTheFieldToFocus) {
    ASSERT_EQ(Add("50", "1"), 0);
    struct Case {
        const char* code;
        const char* debit;
        const char* credit;
        CBeginField field;
        const char* message;
    } cases[] = {
        {"50", "x", "y", CBeginField::Code, "Начальное состояние счёта 50 уже определено"},
        {"60-01", "12,3,4", "y", CBeginField::Debit, "Неверная сумма в поле \"Дебет\""},
        {"60-01", "1 234,56", "сто", CBeginField::Credit, "Неверная сумма в поле \"Кредит\""},
        // An exponent is refused, not stored as the amount of its digits.
        {"60-01", "1e3", "", CBeginField::Debit, "Неверная сумма в поле \"Дебет\""},
        {"60-01", "", "922 337 203 685 477,59", CBeginField::Credit,
         "Неверная сумма в поле \"Кредит\""},
        {"60-01", " ", "1,5\x01", CBeginField::Credit, "Неверная сумма в поле \"Кредит\""},
        {"99", "", "", CBeginField::Code, "Счёт 99 отсутствует в плане счетов"},
        {"60-01", "1 234,56", "", CBeginField::None, nullptr},
    };
    for (const Case& c : cases) {
        prompt.messages.clear();
        CBeginEntry e{c.code, c.debit, c.credit};
        EXPECT_EQ(begin().Check(e, -1), c.field) << c.code << " " << c.debit;
        if (c.message) {
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0].text, c.message);
            EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
        } else {
            EXPECT_TRUE(prompt.messages.empty());
        }
    }
    EXPECT_EQ(begin().Count(), 1) << "checks write nothing";
}

TEST_F(BeginBalancesTest, AnAmountTakenIsTheAmountStored) {
    struct Case {
        const char* debit;
        int64_t raw;
    } cases[] = {
        {"", 0},         {"   ", 0},
        {"7=5", 75000},  {"1 234,565", 12345700},
        {"-0,07", -700}, {"922 337 203 685 477,58", 9223372036854775800},
    };
    for (const Case& c : cases) {
        while (begin().Count() > 0)
            begin().Delete(0);
        prompt.messages.clear();
        ASSERT_EQ(Add("50", c.debit), 0) << c.debit;
        EXPECT_TRUE(prompt.messages.empty());
        const std::string lines = schema::BeginLines(books().GetItemId(schema::kBegin, 0));
        EXPECT_EQ(books().GetField(lines, 0, schema::kDebit).cy().raw, c.raw) << c.debit;
    }
}

TEST_F(BeginBalancesTest, EntryFieldFollowsTheChart) {
    // The first account of the chart; a typed code becomes an account that
    // takes entries (60 has subaccounts, so its first one).
    EXPECT_EQ(begin().NewEntry().code, "41");
    EXPECT_FALSE(begin().NewEntry().amountsEnabled) << "41 has analytic subaccounts";
    EXPECT_EQ(begin().NormalizeCode("60"), "60-01");
    EXPECT_EQ(begin().NormalizeCode(" 50 "), "50");
    EXPECT_TRUE(begin().AmountsAllowed("50"));
    EXPECT_FALSE(begin().AmountsAllowed("41"));
}

TEST_F(BeginBalancesTest, ChangeSkipsItselfAndKeepsTheOrder) {
    Add("50", "1");
    Add("60-01", "2");
    CBeginEntry e;
    ASSERT_TRUE(begin().EntryOf(0, e));
    EXPECT_EQ(e.code, "50");
    EXPECT_EQ(e.debit, "1,00");
    EXPECT_EQ(e.credit, "");
    EXPECT_EQ(begin().Check(e, 0), CBeginField::None) << "the entry itself is no duplicate";
    EXPECT_EQ(begin().Check(e, 1), CBeginField::Code);

    prompt.messages.clear();
    e.code = "60-02";
    e.debit = "7";
    ASSERT_EQ(begin().Check(e, 0), CBeginField::None);
    EXPECT_EQ(begin().Change(0, e), 1);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"60-01", "60-02"}));
    EXPECT_EQ(begin().Row(1).debit, Rub(7));
}

TEST_F(BeginBalancesTest, AccountWithAnalyticSubaccountsAtBothLevels) {
    Add("50", "10");
    ASSERT_EQ(Add("41", "999", "5"), 0) << "sorted before 50";
    CBeginRow row = begin().Row(0);
    EXPECT_TRUE(row.analytics);
    EXPECT_EQ(row.debit, Currency{}) << "amounts of such an account come from its analytic lines";
    EXPECT_FALSE(begin().CanOpen(1));
    CBeginEntry e;
    EXPECT_FALSE(begin().EntryOf(0, e));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Для счетов, имеющих аналитические субсчета, команда \"Изменить\" не действует");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::None);
    prompt.messages.clear();

    ASSERT_TRUE(begin().Open(0));
    EXPECT_FALSE(begin().AccountLevel());
    EXPECT_EQ(begin().Caption(), "Начальное состояние аналитических субсчетов на 01.01.2024");
    EXPECT_EQ(begin().AccountLine(), "Счёт 41 - Товары");
    EXPECT_EQ(begin().CodeHeader(), "Субсчёт");
    EXPECT_EQ(Codes(), std::vector<std::string>{"Другие"});
    EXPECT_EQ(begin().NewEntry().code, "Другие");

    // Entered at the top, shown after "Другие" in the order of their short names.
    EXPECT_EQ(Add("ТоварБ", "200", "", 0), 1);
    EXPECT_EQ(Add(" Товар А ", "300", "1", 0), 1) << "blanks are dropped from a short name";
    EXPECT_EQ(Codes(), (std::vector<std::string>{"Другие", "ТоварА", "ТоварБ"}));
    EXPECT_EQ(VarToInt(books().GetField(schema::BeginLines(books().GetItemId(schema::kBegin, 0)), 1,
                                        schema::kCount3)),
              tovarA);

    struct Refusal {
        const char* code;
        const char* message;
    } refusals[] = {
        {"ТоварА", "Начальное состояние аналитического субсчёта 'ТоварА' уже определено"},
        {"Другие", "Начальное состояние аналитического субсчёта 'Другие' уже определено"},
        {"ТоварВ", "Счёт 41 не имеет аналитического субсчёта \"ТоварВ\""},
    };
    for (const Refusal& r : refusals) {
        prompt.messages.clear();
        EXPECT_EQ(Add(r.code, "1"), -1) << r.code;
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, r.message);
    }

    // "Другие" changes only its amounts.
    ASSERT_TRUE(begin().EntryOf(0, e));
    EXPECT_FALSE(e.codeEnabled);
    e.debit = "50";
    EXPECT_EQ(begin().Change(0, e), 0);
    EXPECT_EQ(begin().TotalDebit(), Rub(550));
    EXPECT_EQ(begin().TotalCredit(), Rub(1));

    // Changing a line to another analytic subaccount re-sorts it.
    ASSERT_TRUE(begin().EntryOf(1, e));
    EXPECT_TRUE(e.codeEnabled);
    e.code = "ТоварВ";
    EXPECT_EQ(begin().Check(e, 1), CBeginField::Code);

    EXPECT_EQ(begin().LevelUp(), 0);
    EXPECT_TRUE(begin().AccountLevel());
    row = begin().Row(0);
    EXPECT_EQ(row.debit, Rub(550));
    EXPECT_EQ(row.credit, Rub(1));
    EXPECT_EQ(begin().TotalDebit(), Rub(560));
}

// Totals that do not fit in currency show as the error mark, never wrapped
// into some other amount; the account's sum of its analytic lines as well.
TEST_F(BeginBalancesTest, TotalsBeyondTheRangeAreAnErrorNotAWrappedAmount) {
    const std::string big = "600 000 000 000 000";
    ASSERT_EQ(Add("50", big), 0);
    ASSERT_EQ(Add("60-01", big), 1);
    EXPECT_EQ(begin().Row(1).debit, Currency::FromUnits(600000000000000));
    EXPECT_FALSE(begin().TotalDebit().has_value());
    EXPECT_EQ(FormatMoney(begin().TotalDebit()), "***,**");
    EXPECT_EQ(begin().TotalCredit(), Currency{});

    ASSERT_EQ(Add("41"), 0);
    ASSERT_TRUE(begin().Open(0));
    ASSERT_GE(Add("ТоварА", big), 0);
    ASSERT_GE(Add("ТоварБ", big), 0);
    EXPECT_FALSE(begin().TotalDebit().has_value());
    begin().LevelUp();
    EXPECT_FALSE(begin().Row(0).debit.has_value());
    EXPECT_EQ(begin().Row(0).credit, Currency{});
}

TEST_F(BeginBalancesTest, DeletingAsksAndOthersStays) {
    Add("41");
    Add("50", "5");
    ASSERT_TRUE(begin().Open(0));
    Add("ТоварА", "1");

    // "Другие" cannot go; another line goes after the question.
    prompt.messages.clear();
    EXPECT_FALSE(begin().Delete(0));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Аналитический субсчёт \"Другие\" удалить нельзя"});
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::None);
    prompt.messages.clear();
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(begin().Delete(1));
    EXPECT_EQ(begin().Count(), 2);
    EXPECT_TRUE(begin().Delete(1));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Удалить текущий аналитический субсчёт?",
                                                 "Удалить текущий аналитический субсчёт?"}));
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(begin().Count(), 1);
    Add("ТоварБ", "2");
    begin().LevelUp();

    // The whole account with its lines.
    const int item41 = books().GetItemId(schema::kBegin, 0);
    prompt.messages.clear();
    EXPECT_TRUE(begin().Delete(0));
    EXPECT_TRUE(begin().Delete(0));
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Удалить текущий счёт вместе с его аналитическими субсчетами?",
                           "Удалить текущий счёт?"}));
    EXPECT_EQ(begin().Count(), 0);
    EXPECT_EQ(books().GetCount(schema::BeginLines(item41)), 0);
    size_t left = 0;
    books().ForEach([&](std::string_view key, const CVariant&) {
        left += key.find("_B.") != std::string_view::npos ||
                key.find("_Begin") != std::string_view::npos;
    });
    EXPECT_EQ(left, 0u) << "no line of a deleted balance stays in the books";
}

TEST_F(BeginBalancesTest, ANewBalanceStartsWithoutLeftoverLines) {
    // Damaged books: lines of an item that no longer exists.
    books().AppendItem(schema::BeginLines(0));
    books().SetField(CVariant(Rub(77)), schema::BeginLines(0), 0, schema::kDebit);
    ASSERT_EQ(Add("50", "1"), 0);
    EXPECT_EQ(begin().Row(0).debit, Rub(1));
}
