/*
 * Checks the month helpers and the two setters of book dates against the fixture's books, whose
 * period runs from 1 January to 31 March 2024 and whose begin date is 1 January. SetBeginDate
 * refuses a date after the period start or after any operation of any journal. SetDefaultPeriod
 * orders start and end and, in the first edition, also checks the begin date against the start.
 * Each refusal is one Stop message, and passing a stored value again writes nothing.
 */
#include "journals/book_dates.h"
#include "store/format.h"
#include "tests/journals/begin_fixture.h"

#include <gtest/gtest.h>

namespace {

// The stored form of a calendar day, made with MakeDate.
double D(int y, int m, int d) {
    return MakeDate(y, m, d);
}

class BookDatesTest : public BeginBooksTest {
protected:
    // A date property read back as a double through VarToDate.
    double Prop(std::string_view name) { return VarToDate(books().GetProperty(name)); }
    // Appends one operation dated `date` to the journal's operation list; the count taken before
    // the append is used as the new item's index.
    void AddOperation(int journal, double date) {
        const std::string list = schema::Operations(journal);
        const int pos = books().GetCount(list);
        books().AppendItem(list);
        books().SetField(CVariant::Date(date), list, pos, schema::kDate);
    }
};

} // namespace

TEST(MonthSliders, FirstAndLastDayOfTheChosenMonth) {
    struct Case {
        double date;
        int month;
        double first, last;
    } cases[] = {
        {D(2024, 7, 15), 2, D(2024, 2, 1), D(2024, 2, 29)},
        {D(2023, 7, 15), 2, D(2023, 2, 1), D(2023, 2, 28)},
        {D(2100, 1, 1), 2, D(2100, 2, 1), D(2100, 2, 28)}, // no leap year
        {D(2000, 12, 31), 2, D(2000, 2, 1), D(2000, 2, 29)},
        {D(2024, 1, 31), 4, D(2024, 4, 1), D(2024, 4, 30)},
        {D(2024, 1, 31), 12, D(2024, 12, 1), D(2024, 12, 31)},
    };
    // The year comes from c.date and the month from c.month; 2100 is a century year not divisible
    // by 400, so its February has 28 days, while 2000 gets 29.
    for (const Case& c : cases) {
        EXPECT_EQ(FirstDayOfMonth(c.date, c.month), c.first) << DateText(c.date) << " " << c.month;
        EXPECT_EQ(LastDayOfMonth(c.date, c.month), c.last) << DateText(c.date) << " " << c.month;
    }
    // MonthOf ignores the time of day, so noon on 3 November gives 11.
    EXPECT_EQ(MonthOf(D(2024, 11, 3) + 0.5), 11);
}

TEST_F(BookDatesTest, BeginDateAgainstThePeriodAndEveryJournal) {
    // The operation that stops a later date is in the second journal, not
    // the current one.
    const int j1 = books().AppendItem(schema::kJournalList);
    // The blocking operation, 10 January, lies in the second journal, while the first has only 20
    // January.
    const int j2 = books().AppendItem(schema::kJournalList);
    AddOperation(j1, D(2024, 1, 20));
    AddOperation(j2, D(2024, 1, 10));

    // Later than the start of the period.
    books().SetProperty(CVariant::Date(D(2024, 2, 1)), schema::kDate1);
    EXPECT_FALSE(SetBeginDate(*doc, prompt, D(2024, 2, 2)));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Дата начального состояния счетов должна предшествовать "
                                       "началу отчётного периода или совпадать с ним.\n"
                                       "Дата начального состояния счетов 02.02.2024, начало "
                                       "отчётного периода 01.02.2024.");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);

    // Later than an operation of the second journal.
    prompt.messages.clear();
    // 15 January lies after j2's operation of 10 January and is refused; the begin date stays 1
    // January and nothing is modified.
    EXPECT_FALSE(SetBeginDate(*doc, prompt, D(2024, 1, 15)));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "В журналах операций содержатся операции, предшествующие "
                                       "новой дате начального состояния счетов 15.01.2024");
    EXPECT_EQ(Prop(schema::kDate0), D(2024, 1, 1));
    EXPECT_FALSE(doc->IsModified());

    // The same date: nothing to do.
    prompt.messages.clear();
    // Only the day counts: 1 January plus six hours equals the stored begin date, so the call
    // succeeds without writing.
    EXPECT_TRUE(SetBeginDate(*doc, prompt, D(2024, 1, 1) + 0.25));
    EXPECT_FALSE(doc->IsModified());

    // On the day of the earliest operation, and on the start of the period.
    EXPECT_TRUE(SetBeginDate(*doc, prompt, D(2024, 1, 10)));
    EXPECT_EQ(Prop(schema::kDate0), D(2024, 1, 10));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->NeedsRecalc());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(BookDatesTest, BeginDateMayEqualThePeriodStart) {
    books().SetProperty(CVariant::Date(D(2024, 2, 1)), schema::kDate1);
    EXPECT_TRUE(SetBeginDate(*doc, prompt, D(2024, 2, 1)));
    EXPECT_EQ(Prop(schema::kDate0), D(2024, 2, 1));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(BookDatesTest, DefaultPeriodOfBothEditions) {
    const char* beginLater = "Дата начального состояния счетов должна предшествовать началу "
                             "отчётного периода или совпадать с ним.\nДата начального состояния "
                             "счетов 01.01.2024, начало отчётного периода 01.12.2023.";
    const char* startLater = "Начало отчётного периода должно предшествовать концу отчётного "
                             "периода или совпадать с ним.";
    struct Case {
        bool firstEdition;
        double start, end;
        const char* message; // nullptr: accepted
    } cases[] = {
        {true, D(2023, 12, 1), D(2024, 1, 31), beginLater},
        {false, D(2023, 12, 1), D(2024, 1, 31), nullptr}, // no begin date in the second edition
        {true, D(2024, 3, 1), D(2024, 2, 29), startLater},
        {true, D(2023, 12, 1), D(2023, 11, 30), beginLater}, // the begin date is asked first
        {true, D(2024, 1, 1), D(2024, 1, 1), nullptr},
    };
    // The cases run in order on the same books, and each accepted case stores its period before
    // the next case runs.
    for (const Case& c : cases) {
        prompt.messages.clear();
        // The result is true exactly when the case expects no message.
        EXPECT_EQ(SetDefaultPeriod(*doc, c.firstEdition, prompt, c.start, c.end), !c.message)
            << DateText(c.start);
        if (c.message) {
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0].text, c.message);
            EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
        } else {
            EXPECT_EQ(Prop(schema::kDate1), c.start);
            EXPECT_EQ(Prop(schema::kDate2), c.end);
        }
    }
}

TEST_F(BookDatesTest, DefaultPeriodWrittenOnlyWhenChanged) {
    // The stored period is passed again with a time of day on the end; the comparison is by day,
    // so nothing is written.
    EXPECT_TRUE(SetDefaultPeriod(*doc, true, prompt, D(2024, 1, 1), D(2024, 3, 31) + 0.5));
    EXPECT_FALSE(doc->IsModified()) << "the same period changes nothing";
    EXPECT_TRUE(SetDefaultPeriod(*doc, true, prompt, D(2024, 1, 1), D(2024, 2, 29)));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->NeedsRecalc());
    // The end is stored as a date variant.
    EXPECT_EQ(books().GetProperty(schema::kDate2).type(), VT_DATE);
    EXPECT_EQ(Prop(schema::kDate2), D(2024, 2, 29));
}
