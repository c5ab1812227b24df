// The shared table-printing service. A view describes what it prints as a
// CPrintTable (heading lines, columns as fractions of the page width, rows of
// texts); this service lays it out on A4 pages in the print font, with the
// column heads repeated and a page number on every page, and prints it,
// previews it or writes it to PDF.
#pragma once

#include "store/table_export.h"

#include <QFont>

#include <string>
#include <vector>

class IProgress;
class QPainter;
class QPrinter;
class QWidget;

enum class PrintAlign { Left, Right, Center };

// The Qt alignment of a cell (vertically centred).
Qt::Alignment QtAlignment(PrintAlign align);

struct CPrintColumn {
    std::string header;
    double fraction = 0.1; // share of the printable width
    PrintAlign align = PrintAlign::Left;
    // A long text goes on over more lines of its row instead of being cut.
    bool wrap = false;
    // A text too long for the column is set in smaller type instead of being
    // cut (an amount must be read whole).
    bool shrink = false;
};

struct CPrintRow {
    std::vector<std::string> cells;
    bool bold = false;      // totals and group heads
    bool ruleAbove = false; // a line across the table above the row
    size_t span = 1;        // columns the first cell runs across (a caption row)
};

// A head over several neighbouring columns, above their own heads. Level 0
// is the top row of group heads; a group of level 1 stands under one of
// level 0, over some of its columns.
struct CPrintGroup {
    std::string header;
    size_t first = 0; // the first column under it
    size_t count = 1;
    int level = 0;
};

struct CPrintTable {
    std::vector<std::string> title; // lines above the table on the first page
    PrintAlign titleAlign = PrintAlign::Center;
    std::vector<CPrintColumn> columns;
    std::vector<CPrintGroup> groups; // none, or heads over groups of columns
    std::vector<CPrintRow> rows;
    bool landscape = false;

    // The heading of a printed form: the lines given to each row of group
    // heads and to the column heads. With more than one line a head wraps (a
    // soft hyphen, U+00AD, is a place to break a word) and its type shrinks
    // until it fits; a column under fewer groups reaches up into their rows.
    int groupLines = 1;
    int headLines = 1;
    // A line of column numbers ("1", "2", ...) under the heads.
    bool numberColumns = false;
    // A line at the top of every page, above the title and the table.
    std::string pageHeader;
    // The number the first page carries; the others count on from it.
    int firstPage = 1;
    // The type of the table against the print font: a form of many columns
    // prints smaller.
    double fontScale = 1;
    // A rule under every row, as on a ruled form.
    bool ruleRows = false;
};

// What a spreadsheet receives of a printed table: the same title, heads and
// rows, the widths in characters after the columns' shares of the page, and
// the kind of each column read from its texts (figures are the right-aligned
// ones).
CExportTable ExportTableOf(const CPrintTable& table);

// Which rows go on which page: entry p is the index of the first row of page
// p. `firstPageLines` and `otherPageLines` are the numbers of row lines that
// fit (the title and the column heads already taken away); at least one row
// goes on every page, and an empty table still prints one page.
std::vector<size_t> PaginateRows(size_t rows, int firstPageLines, int otherPageLines);
// The same for rows of several lines each (`lines`, one entry per row): a
// row is never split between pages.
std::vector<size_t> PaginateRowLines(const std::vector<int>& lines, int firstPageLines,
                                     int otherPageLines);

class CTablePrinter {
public:
    explicit CTablePrinter(const QFont& font) : m_font(font) {}

    // The print font of the program, used by the views' print commands; the
    // program sets it at start-up and whenever the user picks another.
    static QFont DefaultFont();
    static void SetDefaultFont(const QFont& font);

    // Sets the printer up for the table (A4, orientation) and paints all its
    // pages. Returns the number of pages, 0 when the printer cannot paint.
    int Render(QPrinter& printer, const CPrintTable& table) const;

    // The printer dialog, then printing.
    void Print(QWidget* parent, const CPrintTable& table) const;
    // The preview window, from which the user may also print.
    void Preview(QWidget* parent, const CPrintTable& table) const;
    // Writes the table to a PDF file; false when it cannot be written.
    bool PrintToPdf(const std::string& path, const CPrintTable& table) const;

private:
    void Prepare(QPrinter& printer, const CPrintTable& table) const;
    // `progress` hears of the pages printed; when it says stop, the print
    // run is abandoned.
    void Paint(QPainter& painter, QPrinter& printer, const CPrintTable& table, int& pages,
               IProgress* progress = nullptr) const;

    QFont m_font;
};
