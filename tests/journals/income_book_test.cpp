#include "journals/income_book.h"

#include "store/schema.h"
#include "store/variant_tree.h"

#include <gtest/gtest.h>

namespace {

class IncomeBookTest : public ::testing::Test {
protected:
    static double D(int day, int month = 3, int year = 2024) { return MakeDate(year, month, day); }
    static CBookRow R(double date, const std::string& name, const std::string& sum = {}) {
        CBookRow row;
        row.date = date;
        row.Text(3) = name;
        row.Text(20) = sum;
        return row;
    }
    // The names (column 3) in book order.
    std::string Names() const {
        std::string out;
        for (int p = 0; p < book.Count(); ++p)
            out += (p ? "," : "") + book.CellText(p, 3);
        return out;
    }

    CVariantTree books;
    CScriptedPrompt prompt;
    int changes = 0;
    CIncomeBook book{books, prompt, [this] { ++changes; }};
};

TEST_F(IncomeBookTest, RowsStayInDateOrderAndKeepWhatWasTyped) {
    EXPECT_EQ(book.Add(0, R(D(10), "b")), 0);
    EXPECT_EQ(book.Add(1, R(D(20), "d")), 1);
    // Inserted after "d" but dated earlier: it moves into place.
    EXPECT_EQ(book.Add(2, R(D(5), "a")), 0);
    // Equal dates keep the order of insertion, wherever it was.
    EXPECT_EQ(book.Add(3, R(D(10), "c")), 2);
    EXPECT_EQ(book.Add(1, R(D(10), "b0")), 1);
    EXPECT_EQ(Names(), "a,b0,b,c,d");
    EXPECT_EQ(changes, 5);

    // Letters in an amount column, blanks and any characters are stored as
    // typed; the date loses its time of day.
    CBookRow row = R(D(5) + 0.75, "  Товар\t№1 😀 ", "сто руб.");
    row.Text(25) = "1 234,5";
    EXPECT_EQ(book.Change(0, row), 0);
    EXPECT_EQ(book.Row(0).Text(3), "  Товар\t№1 😀 ");
    EXPECT_EQ(book.CellText(0, 20), "сто руб.");
    EXPECT_EQ(book.CellText(0, 25), "1 234,5");
    EXPECT_EQ(book.CellText(0, 2), "05.03.2024");
    EXPECT_EQ(book.CellText(4, 1), "5");
    EXPECT_EQ(VarToString(books.GetField(schema::kDRJ, 0, "_20")), "сто руб.");

    // A changed date moves the row: the position returned is its new one.
    EXPECT_EQ(book.Change(0, R(D(25), "a")), 4);
    EXPECT_EQ(Names(), "b0,b,c,d,a");
}

TEST_F(IncomeBookTest, MovesStayInsideOneDate) {
    for (const char* name : {"x", "a", "b", "c", "y"})
        book.Add(book.Count(), R(name[0] == 'x' ? D(1) : name[0] == 'y' ? D(9) : D(5), name));
    struct Case {
        int first, last;
        bool up, can;
    } cases[] = {
        {2, 3, true, true},   {1, 2, true, false},  // "a" is the first of its date
        {1, 2, false, true},  {2, 3, false, false}, // "c" is the last of its date
        {0, 0, false, false}, {4, 4, true, false},  {3, 5, true, false}, // beyond the book
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.up ? book.CanMoveUp(c.first, c.last) : book.CanMoveDown(c.first, c.last), c.can)
            << c.first << ".." << c.last << (c.up ? " up" : " down");
    book.MoveUp(2, 3);
    EXPECT_EQ(Names(), "x,b,c,a,y");
    book.MoveDown(1, 1);
    EXPECT_EQ(Names(), "x,c,b,a,y");
    book.MoveUp(1, 1); // refused: "x" is of another date
    EXPECT_EQ(Names(), "x,c,b,a,y");
}

TEST_F(IncomeBookTest, DeleteAsksFirst) {
    for (const char* name : {"a", "b", "c"})
        book.Add(book.Count(), R(D(1), name));
    changes = 0;
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(book.Delete({0, 2}));
    EXPECT_EQ(Names(), "a,b,c");
    EXPECT_TRUE(book.Delete({0, 2}));
    EXPECT_EQ(Names(), "b");
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Удалить выделенные строки?");
    EXPECT_EQ(changes, 1);
}

TEST_F(IncomeBookTest, PasteCarriesEveryColumnAndMayEmptyTheMoney) {
    CBookRow full = R(D(7), "Мука 😀", "500");
    for (int c = 4; c <= kBookColumns; ++c)
        full.Text(c) = "t" + std::to_string(c);
    book.Add(0, full);
    book.Add(1, R(D(9), "Соль"));
    const std::string block = book.Copy({0, 1});

    // Into other books, as typed, sorted among the rows there.
    CVariantTree other;
    CIncomeBook target(other, prompt);
    target.Add(0, R(D(8), "Сахар"));
    EXPECT_EQ(target.Paste(0, block, nullptr, false), (std::vector<int>{0, 2}));
    EXPECT_EQ(target.Row(0).texts, full.texts);
    EXPECT_EQ(target.CellText(1, 3), "Сахар");

    // A new date and the sums emptied: the name and quantities stay.
    const double date = D(1, 4);
    EXPECT_EQ(target.Paste(3, block, &date, true), (std::vector<int>{3, 4}));
    const CBookRow pasted = target.Row(3);
    EXPECT_EQ(pasted.date, date);
    for (int c = 3; c <= kBookColumns; ++c) {
        const bool kept = c == 3 || c == 7 || c == 12 || c == 19;
        EXPECT_EQ(pasted.Text(c), kept ? full.Text(c) : "") << "column " << c;
    }

    // A damaged block pastes nothing and says so.
    const std::string huge = std::string("\xff\xff\xff\x7f", 4) + block.substr(4);
    for (const std::string& bad : {block.substr(0, block.size() - 1), block + "x", huge,
                                   std::string(), WriteBookBlock({})}) {
        prompt.messages.clear();
        EXPECT_TRUE(target.Paste(0, bad, nullptr, false).empty());
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "Нет возможности получить данные из буфера обмена");
    }
    EXPECT_EQ(target.Count(), 5);

    // The text for spreadsheets: date and 23 texts a line.
    EXPECT_EQ(book.CopyText({1}), "09.03.2024\tСоль" + std::string(22, '\t') + "\n");
}

TEST_F(IncomeBookTest, FindLooksInEveryColumnButTheNumber) {
    book.Add(0, R(D(2), "Мука пшеничная"));
    book.Add(1, R(D(3), "Соль", "5"));
    book.Add(2, R(D(4), "МУКА ржаная"));
    EXPECT_EQ(book.Find(0, true, "мука", false), 0);
    EXPECT_EQ(book.Find(1, true, "мука", false), 2);
    EXPECT_EQ(book.Find(1, false, "мука", false), 0);
    EXPECT_EQ(book.Find(0, true, "03.03", false), 1);
    EXPECT_EQ(book.Find(2, false, "5", false), 1);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(book.Find(0, true, "Мука р", true), -1);
    // "1" stands only in column 1, the row's position.
    EXPECT_EQ(book.Find(0, true, "1", false), -1);
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Строка \"Мука р\" не найдена");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);
}

TEST_F(IncomeBookTest, YearTotalsAddWhatReadsAsAmounts) {
    auto row = [](double date, const std::string& c8, const std::string& c25) {
        CBookRow r;
        r.date = date;
        r.Text(8) = c8;
        r.Text(25) = c25;
        r.Text(11) = "999"; // a price per unit: never added
        return r;
    };
    book.Add(0, row(D(1, 1, 2023), "1000", "5"));
    book.Add(1, row(D(15, 2, 2024), "1 234,50", "сто"));
    book.Add(2, row(D(1, 12, 2024), "0.5", "-10"));
    book.Add(3, row(D(31, 12, 2024), "12 шт", ""));
    const auto totals = book.YearTotals(2024);
    EXPECT_EQ(totals[0], "1 235,00");
    EXPECT_EQ(totals[9], "-10,00");
    EXPECT_EQ(totals[1], "");
    EXPECT_EQ(book.YearTotals(2023)[0], "1 000,00");
    EXPECT_EQ(book.YearTotals(0)[0], "");

    // Beyond the range of money: shown as not fitting, never wrapped around.
    book.Add(4, row(D(1, 6, 2025), "900000000000000", ""));
    book.Add(5, row(D(2, 6, 2025), "900000000000000", ""));
    EXPECT_EQ(book.YearTotals(2025)[0], "###");
}

TEST_F(IncomeBookTest, MonthsAndYearsOfThePrintout) {
    book.Add(0, R(D(31, 1, 2024), "a"));
    book.Add(1, R(D(1, 2, 2024), "b"));
    book.Add(2, R(D(5, 1, 2025), "c"));
    book.Add(3, R(D(2, 1, 2024), "d"));
    EXPECT_EQ(book.RowsOfMonth(2024, 1), (std::vector<int>{0, 1}));
    EXPECT_EQ(book.RowsOfMonth(2025, 1), (std::vector<int>{3}));
    EXPECT_TRUE(book.RowsOfMonth(2024, 3).empty());

    // From 2002 on, through five years after this one or the book's latest,
    // whichever is later.
    std::vector<int> years = BookPrintYears(book, 2018);
    EXPECT_EQ(years.front(), 2002);
    EXPECT_EQ(years.back(), 2025);
    EXPECT_EQ(years.size(), 24u);
    EXPECT_EQ(BookPrintYears(book, 2031).back(), 2036);
    CVariantTree empty;
    EXPECT_EQ(BookPrintYears(CIncomeBook(empty, prompt), 2026).back(), 2031);
}

} // namespace
