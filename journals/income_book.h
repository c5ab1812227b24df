// The income and expense book of an individual entrepreneur ("_DRJ"): one
// row per business operation, typed by the user, with its date and the texts
// of columns 3 to 25. No column is computed or checked: the headings tell the
// user how to fill them and the book keeps what was typed. The rows stay in
// date order; within one date the user's order holds.
//
// Columns are numbered as on the printed form, 1 to 25: column 1 is the
// row's position, column 2 its date, columns 3 to 25 the stored texts.
#pragma once

#include "store/prompt.h"
#include "store/variant.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CVariantTree;

inline constexpr int kBookColumns = 25;
inline constexpr int kBookFirstText = 3; // columns 3 .. 25 are texts
inline constexpr int kBookTexts = kBookColumns - kBookFirstText + 1;
inline constexpr const char* kBookFormat = "CF_VEK_DRJ";

// The heading of column `column` (1 .. 25) exactly as the printed form has
// it; a hyphen followed by a space marks where a narrow heading breaks a word.
const std::string& BookColumnHeading(int column);

// The group headings over the columns: the upper row (level 0) and the row
// under it (level 1).
struct CBookGroup {
    int first = 0, last = 0; // columns covered
    int level = 0;
    std::string heading;
};
const std::vector<CBookGroup>& BookGroups();

// A heading in one line: the word breaks of the narrow heading joined up.
std::string BookHeadingInLine(int column);
// The month in the nominative, as the print dialog lists it: "январь".
std::string BookMonthName(int month);

// Default widths of the 25 columns on screen, in pixels.
const std::array<int, kBookColumns>& BookDefaultWidths();

// The ten columns whose yearly totals stand in the footer: the sums of
// purchases (8, 9, 10), of goods for sale (13), of sales (20 .. 24) and the
// result (25). Prices per unit and quantities are not added up.
const std::array<int, 10>& BookTotalColumns();
// The columns "Обнулить суммы?" empties on paste: every money column, so
// that a pasted row keeps what was bought or sold, and how much of it, but
// none of the old prices and sums.
bool IsBookMoneyColumn(int column);

struct CBookRow {
    double date = 0;
    std::array<std::string, kBookTexts> texts; // columns 3 .. 25
    std::string& Text(int column) { return texts[column - kBookFirstText]; }
    const std::string& Text(int column) const { return texts[column - kBookFirstText]; }
};

// The clipboard block of rows: the count, then for each row its date and the
// 23 texts as variant records (a date, then strings kept in UTF-16, so any
// text typed survives). False from the reader when the block is damaged.
std::string WriteBookBlock(const std::vector<CBookRow>& rows);
bool ReadBookBlock(std::string_view bytes, std::vector<CBookRow>& rows);

class CIncomeBook {
public:
    // `changed` is told after every change of the books (marks them modified).
    CIncomeBook(CVariantTree& books, IPrompt& prompt, std::function<void()> changed = {});

    int Count() const;
    CBookRow Row(int pos) const;
    // The text of a cell as the list shows it: the position, the date as
    // "%d.%m.%Y", or the stored text.
    std::string CellText(int pos, int column) const;
    // The year of the row's date, 0 for none.
    int YearOf(int pos) const;

    // Inserts at `pos` (clamped), then sorts; returns the row's new position.
    int Add(int pos, const CBookRow& row);
    // Overwrites in place, then sorts; returns the row's new position.
    int Change(int pos, const CBookRow& row);
    // Asks "Удалить выделенные строки?"; removes the rows at `rows`
    // (ascending). False when nothing was removed.
    bool Delete(const std::vector<int>& rows);

    // The clipboard block of the rows (ascending) and a tab-separated text of
    // them for spreadsheets, one line per row.
    std::string Copy(const std::vector<int>& rows) const;
    std::string CopyText(const std::vector<int>& rows) const;
    // Inserts the rows of `block` before `pos` (with `newDate` when set, the
    // money columns emptied when `zeroSums`) and sorts. Returns the pasted
    // rows' positions afterwards; none, after a message, for a damaged block.
    std::vector<int> Paste(int pos, std::string_view block, const double* newDate, bool zeroSums);

    // Stable sort by date.
    void SortByDate();
    // Moves of the block [first, last] by one row, only among equal dates.
    bool CanMoveUp(int first, int last) const;
    bool CanMoveDown(int first, int last) const;
    void MoveUp(int first, int last);
    void MoveDown(int first, int last);

    // The first row from `start` on (down) or back (up) whose columns 2 to 25
    // contain `text`; -1 after the message "Строка "..." не найдена".
    int Find(int start, bool down, const std::string& text, bool matchCase) const;

    // The rows dated in `month` (1 .. 12) of `year`, in book order.
    std::vector<int> RowsOfMonth(int year, int month) const;
    // The footer: for each of BookTotalColumns() the total over the rows of
    // `year` of the texts that read as amounts (other texts are skipped), as
    // money texts (zero empty); all empty for year 0.
    std::array<std::string, 10> YearTotals(int year) const;
    // The same over some rows (a month's printout).
    std::array<std::string, 10> Totals(const std::vector<int>& rows) const;

private:
    double DateAt(int pos) const;
    void Write(int pos, const CBookRow& row);
    void Changed();

    CVariantTree& m_books;
    IPrompt& m_prompt;
    std::function<void()> m_changed;
};

// The years the print dialog offers: from 2002 through the later of five
// years after `currentYear` and the year of the latest row.
std::vector<int> BookPrintYears(const CIncomeBook& book, int currentYear);
inline constexpr int kBookFirstPrintYear = 2002;
