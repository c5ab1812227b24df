// Taking a table the user sees to a spreadsheet: an XLSX workbook or a CSV
// text. A view describes the table as it shows it (the heading lines, the
// columns with their heads and widths, rows of texts); the kind of each
// column says how its texts become cells, so that amounts arrive as numbers,
// dates as dates and the rest as text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class ExportKind {
    Text,
    Money, // "1 234,56": a number with two decimals
    Count, // "12": a whole number
    Date,  // "05.03.2024"
};

struct CExportColumn {
    std::string header;
    double width = 10; // in characters
    ExportKind kind = ExportKind::Text;
};

// A head over several neighbouring columns; level 0 is the top row of them.
struct CExportGroup {
    std::string header;
    size_t first = 0;
    size_t count = 1;
    int level = 0;
};

struct CExportRow {
    std::vector<std::string> cells;
    bool bold = false;
    size_t span = 1; // columns the first cell runs across (a caption row)
};

struct CExportTable {
    std::vector<std::string> title;
    std::vector<CExportColumn> columns;
    std::vector<CExportGroup> groups;
    std::vector<CExportRow> rows;
};

// The kind of a column from the texts it shows: a right-aligned column whose
// every text is an amount is Money (Count when none has kopecks and none is a
// code with leading zeros); a column whose every text is a date is Date;
// anything else, and a column with nothing in it, is Text.
ExportKind KindOfColumn(const std::vector<std::string_view>& texts, bool rightAligned);
// Gives every column of `table` the kind its texts show (caption rows left
// out); `rightAligned` says which columns show figures.
void GuessColumnKinds(CExportTable& table, const std::vector<bool>& rightAligned);

// The table as CSV for a spreadsheet of a Russian locale: UTF-8 after a
// byte-order mark, ";" between cells, CR LF after rows, one line of heads (a
// group's head in front of its columns' heads), amounts with a decimal comma
// and no blanks between the groups of digits. The title is not written: the
// first line is the heads, so that the columns come out right.
std::string TableCsv(const CExportTable& table);

enum class ExportFormat { Xlsx, Csv };
// The format a file name asks for: ".csv" (any case) is CSV, anything else
// XLSX.
ExportFormat ExportFormatOf(std::string_view path);

// Writes the table to `path` as XLSX or CSV (after its name), replacing the
// file in one step so that a failure leaves the old one whole. False when it
// cannot be written.
bool WriteExportTable(const std::string& path, const CExportTable& table);
bool WriteTableCsv(const std::string& path, const CExportTable& table);
bool WriteTableXlsx(const std::string& path, const CExportTable& table);
