/*
 * Tests COperationRules and the free checks beside it against journal books from JournalBooksTest.
 * It covers the ordering of operations by date on add, change, paste and move, the warning at 700
 * operations, the date and sum checks with their messages, deletion, copy and paste, and the
 * choice, posting, period and year helpers. Each test drives a CScriptedPrompt: queued answers
 * reply to the questions the rules ask, and `messages` records each question. Once the queue is
 * empty, a question is answered so that the action goes ahead, as the second Delete call and the
 * unanswered date questions show.
 */
#include "tests/journals/journal_fixture.h"

#include "store/format.h"

namespace {

// Adds to the journal fixture a COperationRules bound to the fixture's books and to a scripted
// prompt, plus helpers for building operations and reading their order back.
class OperationRulesTest : public JournalBooksTest {
protected:
    // Reads each operation of journal j in stored order and turns its raw sum into whole units by
    // dividing by Currency::kScale. Tests give operations telling sums, so this list shows where
    // each one ended up.
    std::vector<int64_t> Sums() {
        std::vector<int64_t> sums;
        for (int p = 0; p < rules.Count(j); ++p)
            sums.push_back(ReadOperation(books(), j, p).sum.raw / Currency::kScale);
        return sums;
    }
    // Builds an operation that is not yet stored, with only type, date and a whole-unit sum set,
    // for Add, Change or a paste buffer.
    COperationData New(int type, double date, int64_t roubles) {
        COperationData op;
        op.type = type;
        op.date = date;
        op.sum = Currency::FromUnits(roubles);
        return op;
    }

    CScriptedPrompt prompt;
    // Declared after prompt because members are initialised in declaration order and rules is
    // built with prompt.
    COperationRules rules{b.books, prompt};
};

// Add and Change return the final index. Starting from [1 (D1), 3 (D3)], adding 4 (D3) at 1 keeps
// index 1, giving [1,4,3]. Adding 2 (D2) at 3 lands at 1, after the D1 operation. Changing index 0
// to D4 sends it to the end, index 3.
TEST_F(OperationRulesTest, AddSortsByDateKeepingTheOrderWithinADate) {
    Op(pay, D(1), 1);
    Op(pay, D(3), 3);
    // Before the operation of the 3rd, dated the 3rd: stays where it went.
    EXPECT_EQ(rules.Add(j, 1, New(pay, D(3), 4)), 1);
    // At the end but dated the 2nd: moves to its date.
    EXPECT_EQ(rules.Add(j, 3, New(pay, D(2), 2)), 1);
    EXPECT_EQ(Sums(), (std::vector<int64_t>{1, 2, 4, 3}));
    // A change of date moves it too.
    EXPECT_EQ(rules.Change(j, 0, New(pay, D(4), 1)), 3);
    EXPECT_EQ(Sums(), (std::vector<int64_t>{2, 4, 3, 1}));
}

// 699 operations leave the journal one short of the limit, so ConfirmAdd says nothing. After the
// 700th it asks a Yes/No question quoting the count and the journal name, and it returns false on
// No.
TEST_F(OperationRulesTest, TheSeventyHundredthOperationAsksFirst) {
    for (int i = 0; i < 699; ++i)
        Op(pay, D(1), i);
    EXPECT_TRUE(rules.ConfirmAdd(j, "Касса"));
    EXPECT_TRUE(prompt.messages.empty());
    Op(pay, D(1), 0);
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(rules.ConfirmAdd(j, "Касса"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Количество зарегистрированных в журнале \"Касса\" операций - 700\n\n"
              "Рекомендуется начать новый журнал.\n\nПродолжить ввод?");
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNo);
}

// kDate1 and kDate2 set the reporting period. In each case no answer is queued, so
// ConfirmUnusualDate returns true, and only the recorded messages tell whether it asked. Both ends
// of the period pass silently, and so does a working date of 0.
TEST_F(OperationRulesTest, AnUnusualDateIsAskedAboutOnce) {
    b.books.SetProperty(CVariant::Date(MakeDate(2026, 1, 1)), schema::kDate1);
    b.books.SetProperty(CVariant::Date(MakeDate(2026, 3, 31)), schema::kDate2);
    const double working = MakeDate(2026, 2, 11);
    struct Case {
        double date, working;
        const char* question; // null: stored without a question
    } cases[] = {
        {MakeDate(2026, 3, 31), working, nullptr},
        {MakeDate(2026, 1, 1), 0, nullptr},
        {MakeDate(2202, 1, 3), working,
         "Дата 03.01.2202 лежит вне отчётного периода с 01.01.2026 по 31.03.2026.\n"
         "Записать операцию с этой датой?"},
        {MakeDate(2025, 12, 30), working,
         "Дата 30.12.2025 лежит вне отчётного периода с 01.01.2026 по 31.03.2026.\n"
         "Записать операцию с этой датой?"},
    };
    for (const Case& c : cases) {
        prompt.messages.clear();
        EXPECT_TRUE(ConfirmUnusualDate(b.books, c.date, c.working, prompt));
        if (!c.question) {
            EXPECT_TRUE(prompt.messages.empty()) << DateText(c.date);
            continue;
        }
        // The 2202 date is both outside the period and more than a year from the working date, yet
        // only the period question is asked.
        ASSERT_EQ(prompt.messages.size(), 1u) << "one question, not two";
        EXPECT_EQ(prompt.messages[0].text, c.question);
    }
    // Within the period but far from the working date; "Нет" keeps it out.
    b.books.SetProperty(CVariant::Date(MakeDate(2030, 12, 31)), schema::kDate2);
    prompt.messages.clear();
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(ConfirmUnusualDate(b.books, MakeDate(2028, 5, 1), working, prompt));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Дата 01.05.2028 отстоит от рабочей даты 11.02.2026 больше чем на год.\n"
              "Записать операцию с этой датой?");
}

// As these cases show, 1 Jan 2024 is the earliest date the fixture's books accept. The day before
// is refused with one stop-icon message rather than a question.
TEST_F(OperationRulesTest, DateCheckAgainstTheInitialBalances) {
    EXPECT_TRUE(CheckOperationDate(books(), MakeDate(2024, 1, 1), prompt));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_FALSE(CheckOperationDate(books(), MakeDate(2023, 12, 31), prompt));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Введите более позднюю дату");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
}

// Each case starts from a raw sum of 99, so a valid text must overwrite it. Raw values are in
// ten-thousandths, so "1 234,56" gives 12345600. Spaces group digits, a comma or dash comes before
// kopecks, a trailing '=' marks whole units, and the empty text stores 0. Exponents, words and
// amounts beyond the range fail with one message.
TEST_F(OperationRulesTest, SumCheckStoresWhatWasTyped) {
    const struct {
        const char* text;
        bool ok;
        int64_t raw;
    } cases[] = {
        {"", true, 0},
        {"1 234,56", true, 12345600},
        {"1 234-56", true, 12345600},
        {"7=", true, 70000},
        {"1e3", false, 0},
        {"2,5e1", false, 0},
        {"сто", false, 0},
        {"1 000 000 000 000 000", false, 0},
    };
    for (const auto& c : cases) {
        prompt.messages.clear();
        Currency sum = Currency::FromRaw(99);
        EXPECT_EQ(CheckOperationSum(c.text, sum, prompt), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(sum.raw, c.raw) << c.text;
            EXPECT_TRUE(prompt.messages.empty());
        } else {
            ASSERT_EQ(prompt.messages.size(), 1u) << c.text;
            EXPECT_EQ(prompt.messages[0].text, "Неверная сумма в поле \"Сумма\"");
        }
    }
}

// The first Delete uses up the queued No and removes nothing. The second, with the queue empty,
// removes positions 1 and 2 of [1,2,3,4], leaving [1,4].
TEST_F(OperationRulesTest, DeleteAsksAndRemovesTheSelected) {
    for (int i = 1; i <= 4; ++i)
        Op(pay, D(1), i);
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(rules.Delete(j, {1, 2}));
    EXPECT_EQ(rules.Count(j), 4);
    EXPECT_TRUE(rules.Delete(j, {1, 2}));
    EXPECT_EQ(prompt.messages.back().text, "Удалить выделенные операции?");
    EXPECT_EQ(Sums(), (std::vector<int64_t>{1, 4}));
}

TEST_F(OperationRulesTest, CopyAndPasteWithNewDateAndZeroSums) {
    Op(buy, D(1), 10, {{a41, tovarA}});
    Op(pay, D(2), 20);
    Op(pay, D(9), 90);
    // The buffer holds copies of operations 0 (10, D1, with its choice pair) and 1 (20, D2).
    const COperationsBuffer buffer = rules.Copy(j, {0, 1});
    ASSERT_EQ(buffer.size(), 2u);

    // Buffered dates: pasted before the last, sorted into place.
    EXPECT_EQ(rules.Paste(j, 2, buffer, nullptr, false), (std::vector<int>{1, 3}));
    EXPECT_EQ(Sums(), (std::vector<int64_t>{10, 10, 20, 20, 90}));
    EXPECT_EQ(ReadOperation(books(), j, 1).choices,
              (std::vector<std::pair<int, int>>{{a41, tovarA}}));

    const double date = D(9);
    // With a new date of D9 and zeroed sums, both copies move from position 0 to 4 and 5, ahead of
    // the existing D9 operation.
    EXPECT_EQ(rules.Paste(j, 0, buffer, &date, true), (std::vector<int>{4, 5}));
    EXPECT_EQ(Sums(), (std::vector<int64_t>{10, 10, 20, 20, 0, 0, 90}));
}

// Pasted operations get the same date check as typed ones, whether the date
// is new or the copied one; a refused paste pastes nothing.
TEST_F(OperationRulesTest, NothingIsPastedBeforeTheInitialBalances) {
    Op(pay, D(1), 1);
    COperationsBuffer buffer = rules.Copy(j, {0});
    buffer.push_back(New(pay, MakeDate(2023, 12, 31), 2));
    const double early = MakeDate(2023, 12, 31), first = MakeDate(2024, 1, 1);
    const struct {
        const COperationsBuffer buffer;
        const double* newDate;
        bool pasted;
    } cases[] = {
        {buffer, nullptr, false},
        {{buffer[0]}, &early, false},
        {buffer, &first, true},
        {{buffer[0]}, nullptr, true},
    };
    // A refused paste must leave the count unchanged, even when the first operation of a mixed
    // buffer would pass alone, and must show the date message once.
    for (const auto& c : cases) {
        prompt.messages.clear();
        const int before = rules.Count(j);
        EXPECT_EQ(rules.Paste(j, 0, c.buffer, c.newDate, false).empty(), !c.pasted);
        EXPECT_EQ(rules.Count(j), before + (c.pasted ? static_cast<int>(c.buffer.size()) : 0));
        if (!c.pasted) {
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0].text, "Введите более позднюю дату");
        }
    }
}

TEST_F(OperationRulesTest, MovesStayWithinOneDate) {
    Op(pay, D(1), 1);
    Op(pay, D(2), 2);
    Op(pay, D(2), 3);
    Op(pay, D(2), 4);
    // Arguments are the first and last rows of the selection. Row 1 is the first of the D2 rows,
    // so moving it up would cross into D1.
    EXPECT_FALSE(rules.CanMoveUp(j, 1, 1));   // above an earlier date
    EXPECT_FALSE(rules.CanMoveDown(j, 3, 3)); // the end
    EXPECT_TRUE(rules.CanMoveDown(j, 1, 2));
    // Rows 1..2 (sums 2,3) go down one past row 3, giving [1,4,2,3]. MoveUp of rows 2..3 then
    // restores the order.
    rules.MoveDown(j, 1, 2);
    EXPECT_EQ(Sums(), (std::vector<int64_t>{1, 4, 2, 3}));
    ASSERT_TRUE(rules.CanMoveUp(j, 2, 3));
    rules.MoveUp(j, 2, 3);
    EXPECT_EQ(Sums(), (std::vector<int64_t>{1, 2, 3, 4}));
}

TEST_F(OperationRulesTest, ChoicesAndPreview) {
    // Only the buy type offers a choice account here (a41). A sale of 3 units posts two lines, and
    // the second carries factor 1/2, which gives 1,50.
    EXPECT_EQ(ChoiceAccounts(books(), j, buy), std::vector<int>{a41});
    EXPECT_TRUE(ChoiceAccounts(books(), j, pay).empty());
    const auto lines = PostingLines(books(), j, sale, Currency::FromUnits(3), {}, false, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].factor, "1/2");
    EXPECT_EQ(FormatMoney(lines[1].amount), "1,50");
    // Changing an operation to fewer choices leaves no stale pairs behind.
    Op(buy, D(1), 1, {{a41, tovarA}, {a50, 0}});
    COperationData op = ReadOperation(books(), j, 0);
    op.choices.resize(1);
    // Writing fewer choices clears the stored field of the dropped pair, so reading back cannot
    // revive it.
    WriteOperation(books(), j, 0, op);
    EXPECT_EQ(books().GetField(schema::Operations(j), 0, schema::CountField(1)), CVariant());

    EXPECT_EQ(PeriodIndex("март"), 9);
    EXPECT_EQ(PeriodIndex(""), 0);

    // The years run from 2000 through five years after this one; a stored
    // year outside them keeps its place in the list.
    const std::vector<std::string> years = YearTexts(2026);
    ASSERT_EQ(years.size(), 32u);
    EXPECT_EQ(years.front(), "2000");
    EXPECT_EQ(years.back(), "2031");
    EXPECT_EQ(YearTexts(2026, "1998").front(), "1998");
    EXPECT_EQ(YearTexts(2026, "2040").back(), "2040");
    EXPECT_EQ(YearTexts(2026, "2010").size(), 32u);
    // A stored year gives its own index (2005 gives 5). An empty one falls back to the working
    // date's year, and with no working date to the current year, 2026 at index 26.
    EXPECT_EQ(YearIndex(years, "2005", MakeDate(2010, 1, 1), 2026), 5);
    EXPECT_EQ(YearIndex(years, "", MakeDate(2010, 1, 1), 2026), 10) << "the working date's year";
    EXPECT_EQ(YearIndex(years, "", MakeDate(2026, 3, 1), 2026), 26)
        << "I квартал 2026 can be chosen";
    EXPECT_EQ(YearIndex(years, "", 0, 2026), 26) << "no date: the current year";
}

} // namespace
