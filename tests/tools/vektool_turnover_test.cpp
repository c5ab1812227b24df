#include "../turnover/books_fixture.h"
#include "store/store_file.h"
#include "tests/common/temp_path.h"
#include "tests/common/xlsx_cells.h"
#include "tests/tools/run_tool.h"
#include "tools/books_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// 50 with an opening balance, 60-01 and 41 with analytic subaccounts.
class VektoolTurnoverTest : public ::testing::Test {
protected:
    std::string path = TestTempPath("vektool_turnover_test.vek");
    void SetUp() override {
        CBooksFixture f;
        int a50 = f.Account(50, 0, "Касса"), a60 = f.Account(60), a60_1 = f.Account(60, 1);
        int a41 = f.Account(41, 0, "Товары");
        f.Analytic(a41, "Другие");
        int anA = f.Analytic(a41, "А");
        (void)a60;
        f.Begin(a50, 1000, 0);
        int j = f.Journal();
        int t = f.OperType(j, "Покупка");
        f.Posting(j, t, a41, a60_1);
        f.Posting(j, t, a60_1, a50, "1/3", 0, 0, "Оплата");
        f.Period(Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 3, 31));
        f.Operation(j, t, Day(2024, 2, 1), 300, {{a41, anA}});
        f.Operation(j, t, Day(2024, 5, 1), 30); // after the period
        f.Operation(j, t, Day(2023, 12, 1), 7); // before the initial balances: counts nowhere
        ASSERT_TRUE(WriteBooksFile(path, f.books));
    }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(VektoolTurnoverTest, CsvSheet) {
    RunResult r = RunTool("turnover " + path + " --csv");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "50;1000.0000;0.0000;0.0000;100.0000;900.0000;0.0000\n"
                     "60;0.0000;0.0000;100.0000;300.0000;0.0000;200.0000\n"
                     "60-01;0.0000;0.0000;100.0000;300.0000;0.0000;200.0000\n"
                     "41;0.0000;0.0000;300.0000;0.0000;300.0000;0.0000\n");
    // A period that holds nothing keeps only the opening balance.
    r = RunTool("turnover " + path + " --from 01.04.2024 --to 30.04.2024 --csv");
    EXPECT_EQ(r.out, "50;900.0000;0.0000;0.0000;0.0000;900.0000;0.0000\n"
                     "60;0.0000;200.0000;0.0000;0.0000;0.0000;200.0000\n"
                     "60-01;0.0000;200.0000;0.0000;0.0000;0.0000;200.0000\n"
                     "41;300.0000;0.0000;0.0000;0.0000;300.0000;0.0000\n");
    r = RunTool("turnover " + path);
    EXPECT_NE(r.out.find("Итого"), std::string::npos);
    EXPECT_NE(r.out.find("1 000,00"), std::string::npos);
    // The analytic sheet of an account, totalled by the account's own line.
    r = RunTool("turnover " + path + " --account 41 --csv");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "41-А;0.0000;0.0000;300.0000;0.0000;300.0000;0.0000\n");
    r = RunTool("turnover " + path + " --account 41");
    EXPECT_NE(r.out.find("Анализ счёта 41 - Товары"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("41-А"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Итого"), std::string::npos) << r.out;
    for (const char* code : {"50", "99", "41-А"})
        EXPECT_EQ(RunTool("turnover " + path + " --account " + code).status, 1) << code;
    EXPECT_EQ(RunTool("turnover " + path + " --from 31.02.2024").status, 2);
    EXPECT_EQ(RunTool("turnover /nonexistent.vek").status, 1);
}

TEST_F(VektoolTurnoverTest, XlsxSheetHasTheFiguresAsNumbers) {
    const std::string out = TestTempPath("vektool_turnover_test.xlsx");
    RunResult r = RunTool("turnover " + path + " --xlsx " + out);
    ASSERT_EQ(r.status, 0);
    const CXlsxCells x = ReadXlsxCells(out);
    std::filesystem::remove(out);
    ASSERT_EQ(x.error, "");
    EXPECT_EQ(x.at(0, 0), "s:Оборотно-сальдовая ведомость с 01.01.2024 по 31.03.2024");
    EXPECT_EQ(x.at(2, 1), "s:Сальдо на 01.01.2024");
    EXPECT_EQ(x.at(2, 0), "s:Счёт"); // beside the group heads, over both rows
    // The lines of the CSV sheet above, and the totals; zero is an empty cell.
    const std::vector<std::vector<std::string>> rows = {
        {"s:50", "n:1000.0", "", "", "n:100.0", "n:900.0", ""},
        {"s:60", "", "", "n:100.0", "n:300.0", "", "n:200.0"},
        {"s:60-01", "", "", "n:100.0", "n:300.0", "", "n:200.0"},
        {"s:41", "", "", "n:300.0", "", "n:300.0", ""},
        {"s:Итого", "n:1000.0", "", "n:400.0", "n:400.0", "n:1200.0", "n:200.0"},
    };
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < rows[i].size(); ++c)
            EXPECT_EQ(x.at(4 + i, c), rows[i][c]) << i << "," << c;
    EXPECT_EQ(x.formatAt(4, 1), "f:#,##0.00");
    EXPECT_EQ(RunTool("turnover " + path + " --xlsx /nonexistent/x.xlsx").status, 1);
}

TEST_F(VektoolTurnoverTest, EvalAndCard) {
    RunResult r = RunTool("eval " + path + " 'SED[\"60-1\"]+TSBD[]/4'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "250\n");
    r = RunTool("eval " + path + " '2*(3'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Ошибка #1. Нет закрывающейся скобки в выражении 2*(3\n");

    r = RunTool("card " + path + " 41-А");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("01.02.2024  41-А"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("60-01"), std::string::npos) << r.out;
    EXPECT_EQ(RunTool("card " + path + " 99").status, 1);
    r = RunTool("card " + path + " 60");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("has subaccounts"), std::string::npos);
    r = RunTool("card " + path + " 60-01");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Обороты и сальдо на 31.03.2024"), std::string::npos) << r.out;
}

TEST_F(VektoolTurnoverTest, LedgerExport) {
    RunResult r = RunTool("export-ledger " + path);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "2024-01-01 Начальное состояние счетов\n"
                     "    50                              1000.0000\n"
                     "    Начальные остатки               -1000.0000\n"
                     "\n"
                     "2024-02-01 Покупка: Проводка\n"
                     "    41-А                            300.0000\n"
                     "    60-01                           -300.0000\n"
                     "\n"
                     "2024-02-01 Покупка: Оплата\n"
                     "    60-01                           100.0000\n"
                     "    50                              -100.0000\n"
                     "\n"
                     "2024-05-01 Покупка: Проводка\n"
                     "    41-Другие                       30.0000\n"
                     "    60-01                           -30.0000\n"
                     "\n"
                     "2024-05-01 Покупка: Оплата\n"
                     "    60-01                           10.0000\n"
                     "    50                              -10.0000\n"
                     "\n");
}

// A card keeps its columns where the header puts them when the amounts reach
// tens of millions.
TEST(VektoolCard, LargeAmountsStayInTheirColumns) {
    const std::string path = TestTempPath("vektool_card_width_test.vek");
    CBooksFixture f;
    const int a50 = f.Account(50), a51 = f.Account(51);
    const int j = f.Journal();
    const int t = f.OperType(j);
    f.Posting(j, t, a50, a51);
    f.Period(Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 12, 31));
    f.Operation(j, t, Day(2024, 2, 1), 12345678.9);
    f.Operation(j, t, Day(2024, 3, 1), 987654321.05);
    ASSERT_TRUE(WriteBooksFile(path, f.books));
    RunResult r = RunTool("card " + path + " 51");
    ASSERT_EQ(r.status, 0) << r.out;
    auto chars = [](const std::string& line) {
        size_t n = 0;
        for (unsigned char c : line)
            n += (c & 0xC0) != 0x80;
        return n;
    };
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(r.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 6u) << r.out;
    // Opening balance, header, both postings and the closing line end at the
    // same column; every amount keeps a space before it.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(chars(lines[i]), chars(lines[2])) << lines[i];
    EXPECT_NE(lines[3].find(" 12 345 678,90 "), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find(" 987 654 321,05 "), std::string::npos) << lines[4];
    std::filesystem::remove(path);
}

// Sums at the limit of currency: the largest whole amount is valid; books
// whose balances go beyond it are a reported failure, not an abort.
TEST(VektoolLimits, SumsBeyondTheRangeAreAReportedFailure) {
    const std::string path = TestTempPath("vektool_limits_test.vek");
    CBooksFixture f;
    const int a50 = f.Account(50), a51 = f.Account(51);
    const int j = f.Journal();
    const int t = f.OperType(j);
    f.Posting(j, t, a50, a51);
    f.Period(Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 12, 31));
    f.Operation(j, t, Day(2024, 2, 1), 0);
    f.books.SetField(CVariant(Currency::FromRaw(9223372036854770000)), schema::Operations(j), 0,
                     schema::kSum);
    ASSERT_TRUE(WriteBooksFile(path, f.books));
    RunResult r = RunTool("turnover " + path + " --csv");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "50;0.0000;0.0000;922337203685477.0000;0.0000;922337203685477.0000;0.0000\n"
                     "51;0.0000;0.0000;0.0000;922337203685477.0000;0.0000;922337203685477.0000\n");

    f.Operation(j, t, Day(2024, 3, 1), 1);
    ASSERT_TRUE(WriteBooksFile(path, f.books));
    for (const std::string& command :
         {"turnover " + path, "card " + path + " 50", "eval " + path + " 'SED[\"50\"]'"}) {
        r = RunTool(command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.out.find("beyond the range of currency"), std::string::npos) << r.out;
    }
    std::filesystem::remove(path);
}

TEST(VektoolGenerate, SameNumbersSameBooks) {
    std::string a = TestTempPath("vektool_gen_a.vek"), b = TestTempPath("vektool_gen_b.vek");
    EXPECT_EQ(RunTool("generate --operations 300 --accounts 50 " + a).status, 0);
    EXPECT_EQ(RunTool("generate --operations 300 --accounts 50 " + b).status, 0);
    std::string x, y;
    ASSERT_TRUE(ReadWholeFile(a, x));
    ASSERT_TRUE(ReadWholeFile(b, y));
    EXPECT_EQ(x, y);
    CVariantTree books;
    ASSERT_TRUE(ReadBooksFile(a, books));
    EXPECT_EQ(books.GetCount(schema::kPlan), 50);
    int operations = 0;
    for (int j = 0; j < books.GetCount(schema::kJournalList); ++j)
        operations += books.GetCount(schema::Operations(books.GetItemId(schema::kJournalList, j)));
    EXPECT_EQ(operations, 300);
    EXPECT_EQ(RunTool("generate --operations x " + a).status, 2);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

} // namespace
