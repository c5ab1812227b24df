// Export of tables to XLSX and CSV, read back by a reader that is not ours.
#include "store/table_export.h"
#include "tests/common/temp_folder.h"
#include "tests/common/xlsx_cells.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small turnover-like sheet: codes, names, dates, counts and amounts under
// a group head, a caption row with an amount beside it and a bold total.
CExportTable Sample() {
    CExportTable t;
    t.title = {"Оборотная ведомость: 01.01.2024 - 31.03.2024", "ООО \"Ромашка\""};
    t.columns = {{"Счет", 8}, {"Наименование", 30}, {"Дата", 11},
                 {"Кол.", 6}, {"Дебет", 14},        {"Кредит", 14}};
    t.groups = {{"Обороты", 4, 2, 0}};
    t.rows = {
        {{"Сальдо на 01.01.2024", "", "", "", "100,00", ""}, true, 4},
        {{"01", "Основные средства; здания", "05.03.2024", "3", "1 234 567,89", ""}},
        {{"60-01", "Поставщик \"А\"\nвторой ряд", "29.02.2024", "12", "-0,50", "10,00"}},
        {{"", "Итого", "", "15", "1 234 567,39", "10,00"}, true},
    };
    GuessColumnKinds(t, {false, false, false, true, true, true});
    return t;
}

} // namespace

TEST(TableExport, ColumnKindsFollowTheTextsShown) {
    struct Case {
        std::vector<std::string_view> texts;
        bool right;
        ExportKind kind;
    } cases[] = {
        {{"1 234,56", "", "-0,01", "7"}, true, ExportKind::Money},
        {{"1\xC2\xA0"
          "234,56"},
         true,
         ExportKind::Money}, // no-break space between groups
        {{"12", "3 000"}, true, ExportKind::Count},
        {{"1 234,56"}, false, ExportKind::Text},      // figures are right-aligned
        {{"60-01", "12,00"}, true, ExportKind::Text}, // an account code is no amount
        {{"0012", "5"}, true, ExportKind::Text},      // a number with leading zeros is a code
        {{"1,234"}, true, ExportKind::Text},
        {{"12 "}, true, ExportKind::Text},
        {{"05.03.2024", ""}, false, ExportKind::Date},
        {{"31.02.2024"}, false, ExportKind::Text}, // no such day
        {{"05.03.24"}, false, ExportKind::Text},
        {{"", ""}, true, ExportKind::Text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOfColumn(c.texts, c.right), c.kind) << c.texts[0];
}

TEST(TableExport, CsvOpensInARussianSpreadsheet) {
    const std::string csv = TableCsv(Sample());
    // UTF-8 with its mark, one line of heads (groups joined in), ";" between
    // cells, CR LF after lines; amounts without blanks; texts quoted where they
    // hold a separator, a quote or a line break.
    EXPECT_EQ(csv, "\xEF\xBB\xBF"
                   "Счет;Наименование;Дата;Кол.;Обороты Дебет;Обороты Кредит\r\n"
                   "Сальдо на 01.01.2024;;;;100,00;\r\n"
                   "01;\"Основные средства; здания\";05.03.2024;3;1234567,89;\r\n"
                   "60-01;\"Поставщик \"\"А\"\"\nвторой ряд\";29.02.2024;12;-0,50;10,00\r\n"
                   ";Итого;;15;1234567,39;10,00\r\n");
}

TEST(TableExport, XlsxHoldsNumbersDatesAndTexts) {
    CTempFolder temp(false);
    const std::string path = temp.file("sheet.xlsx");
    CExportTable table = Sample();
    table.rows.push_back({{"", "ctrl\x01<&>", "", "", "", ""}});
    ASSERT_TRUE(WriteExportTable(path, table));

    const CXlsxCells x = ReadXlsxCells(path);
    ASSERT_EQ(x.error, "");
    EXPECT_EQ(x.sheet, "Оборотная ведомость 01.01.2024"); // 31 characters at most
    EXPECT_EQ(x.at(0, 0), "s:Оборотная ведомость: 01.01.2024 - 31.03.2024");
    EXPECT_EQ(x.at(1, 0), "s:ООО \"Ромашка\"");
    // Group heads over their columns; the other heads reach up beside them.
    EXPECT_EQ(x.at(3, 4), "s:Обороты");
    EXPECT_EQ(x.at(3, 0), "s:Счет");
    EXPECT_EQ(x.at(4, 4), "s:Дебет");
    EXPECT_EQ(x.merged, "A4:A5 A6:D6 B4:B5 C4:C5 D4:D5 E4:F4");
    EXPECT_EQ(x.at(5, 0), "s:Сальдо на 01.01.2024");
    EXPECT_EQ(x.at(5, 4), "n:100.0"); // an amount beside a caption is still a number
    const std::vector<std::string> first = {
        "s:01", "s:Основные средства; здания", "d:2024-03-05", "n:3.0", "n:1234567.89", ""};
    EXPECT_EQ(x.cells[6], first);
    EXPECT_EQ(x.at(7, 0), "s:60-01");
    EXPECT_EQ(x.at(7, 1), "s:Поставщик \"А\"\nвторой ряд");
    EXPECT_EQ(x.at(7, 2), "d:2024-02-29");
    EXPECT_EQ(x.at(7, 4), "n:-0.5");
    EXPECT_EQ(x.at(8, 4), "n:1234567.39");
    EXPECT_EQ(x.formatAt(7, 4), "f:#,##0.00");
    EXPECT_EQ(x.formatAt(7, 3), "f:#,##0");
    EXPECT_EQ(x.formatAt(7, 2), "f:dd.mm.yyyy");
    EXPECT_EQ(x.at(9, 1), "s:ctrl<&>");
}

TEST(TableExport, AFailedWriteLeavesTheOldFileWhole) {
    CTempFolder temp(false);
    for (const char* name : {"old.xlsx", "old.csv"}) {
        const std::string path = temp.file(name);
        { std::ofstream(path) << "old"; }
        // A table the workbook cannot hold: more columns than a sheet has.
        CExportTable huge;
        huge.columns.resize(16385, CExportColumn{"A", 5});
        if (ExportFormatOf(path) == ExportFormat::Xlsx) {
            EXPECT_FALSE(WriteExportTable(path, huge));
            EXPECT_EQ(Slurp(path), "old");
        }
        EXPECT_FALSE(WriteExportTable(temp.file("no/such/folder/") + name, Sample()));
        EXPECT_TRUE(WriteExportTable(path, Sample()));
        EXPECT_NE(Slurp(path), "old");
    }
    // Nothing of ours is left in the folder but the two files.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.path()))
        ++files;
    EXPECT_EQ(files, 2);
}
