/*
 * Shows the income and expense book as a list, with the form's multi-level heading above it and
 * the year's totals below it. Both are drawn by column bands that follow the list's columns.
 * CBookList serves the rows and the printed form from CIncomeBook. CDRJournal runs the row, paste,
 * find and print dialogs, sends each edit to the book, then calls Changed with the row to show.
 * Two values are kept between commands: m_lastDate seeds new rows, and m_print is copied into the
 * list before each printing.
 */
#include "views/journals/dr_journal.h"

#include "document/vek_doc.h"
#include "views/journals/journal_dialogs.h"
#include "widgets/column_band.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"
#include "widgets/list_commands.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"
#include "widgets/ui_settings.h"

#include <QDate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr const char* kTitle =
    "Книга учета доходов и расходов и хозяйственных операций индивидуального предпринимателя";

// The heading block on screen: a group heading takes the top 30 pixels, a
// group under it the next 30, a column heading the rest.
constexpr int kHeadingHeight = 128;
constexpr int kGroupHeight = 30;
constexpr int kFooterHeight = 24;

// The word breaks of the form's narrow headings as soft hyphens: the word
// breaks there only when the column is too narrow for it.
std::string WithSoftHyphens(std::string text) {
    // Each "- " becomes U+00AD, so "ab- cd" shows as "abcd" unless the column is too narrow; the
    // search restarts from the front and still ends, because the replacement contains no "- ".
    for (size_t at; (at = text.find("- ")) != std::string::npos;)
        text.replace(at, 2, "\u00AD");
    return text;
}

// A group cell sits at level × 30 pixels and is 30 high; each column cell starts under its deepest
// group and fills the rest of the 128. For a column under groups of levels 0 and 1, depth is 2, so
// its heading starts at 60 and is 68 high; a column in no group takes the whole 128.
std::vector<CColumnBand::Cell> HeadingCells() {
    std::vector<CColumnBand::Cell> cells;
    std::array<int, kBookColumns + 1> depth{};
    for (const CBookGroup& g : BookGroups()) {
        cells.push_back({g.first - 1, g.last - 1, g.level * kGroupHeight, kGroupHeight,
                         WithSoftHyphens(g.heading), Qt::AlignCenter, true});
        for (int c = g.first; c <= g.last; ++c)
            depth[c] = std::max(depth[c], g.level + 1);
    }
    for (int c = 1; c <= kBookColumns; ++c) {
        const int top = depth[c] * kGroupHeight;
        cells.push_back({c - 1, c - 1, top, kHeadingHeight - top,
                         WithSoftHyphens(BookColumnHeading(c)), Qt::AlignCenter, true});
    }
    return cells;
}

// The columns on paper, in 297ths of the sheet's width: a whole date, room
// for the name, narrow quantities and the amounts sharing the rest.
double PrintShare(int column) {
    // The shares add up to 297: 8 + 19 + 38 + 13 + 3 × 7 = 99 for the seven listed columns and 18
    // × 11 = 198 for the other eighteen, so the fractions fill the width exactly.
    switch (column) {
    case 1:
        return 8;
    case 2:
        return 19;
    case 3:
        return 38;
    case 5: // "возмещению" is the longest word of the heads
        return 13;
    case 7:
    case 12:
    case 19:
        return 7;
    }
    return 11;
}

double TodayOle() {
    return OleOfDate(QDate::currentDate());
}

} // namespace

class CDRJournal::CBookList : public CListViewBase {
public:
    CBookList(const CIncomeBook& book, QWidget* parent)
        : CListViewBase("DRJ", parent), m_book(book) {
        // Columns 1 to 3 are left-aligned text and the rest right-aligned; the print fraction is
        // the column's share over 297.
        std::vector<Column> columns;
        for (int c = 1; c <= kBookColumns; ++c)
            columns.push_back({std::to_string(c), BookDefaultWidths()[c - 1],
                               c <= 3 ? PrintAlign::Left : PrintAlign::Right,
                               PrintShare(c) / 297.0});
        SetColumns(columns);
        // The widths are kept as the book always kept them: "ColWidthDRJ1" ...
        for (int c = 0; c < kBookColumns; ++c) {
            // atoi gives 0 for an unreadable setting, which the range check then skips, leaving
            // the default width.
            const int w = std::atoi(ReadUiSetting(WidthName(c)).c_str());
            // A width of zero or a garbled value must not make a column vanish.
            if (w >= 8 && w <= 4000)
                setColumnWidth(c, w);
        }
        // Connected after the stored widths are applied, so loading them doesn't write them back;
        // any later change of width, the optimal-width command included, is saved at once.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                [](int column, int, int width) {
                    WriteUiSetting(WidthName(column), std::to_string(width));
                });
    }
    static std::string WidthName(int column) { return "ColWidthDRJ" + std::to_string(column + 1); }
    int ItemCount() const override { return m_book.Count(); }
    std::string CellText(int row, int column) const override {
        // List columns are 0-based, the book's columns 1-based.
        return m_book.CellText(row, column + 1);
    }
    std::vector<std::string> PrintTitle() const override { return {kTitle}; }

    // One month of the book on the printed form.
    CPrintTable BuildPrintTable() const override {
        // Starts from the base table for its columns, then replaces the title, headings and rows
        // with those of the chosen month.
        CPrintTable table = CListViewBase::BuildPrintTable();
        table.landscape = true;
        table.title = {kTitle, "за " + BookMonthName(print.month) + " " +
                                   std::to_string(print.year) + " г."};
        for (int c = 0; c < kBookColumns; ++c) {
            table.columns[c].header = WithSoftHyphens(BookColumnHeading(c + 1));
            // Only the name goes on over more lines; an amount is set smaller
            // rather than cut.
            table.columns[c].wrap = c + 1 == 3;
            table.columns[c].shrink = c + 1 != 3;
        }
        for (const CBookGroup& g : BookGroups())
            table.groups.push_back({WithSoftHyphens(g.heading), static_cast<size_t>(g.first - 1),
                                    static_cast<size_t>(g.last - g.first + 1), g.level});
        table.groupLines = 2;
        table.headLines = 6;
        table.numberColumns = true;
        // Twenty-five columns across a sheet: the form prints in smaller type.
        table.fontScale = 0.8;
        table.ruleRows = true;
        table.pageHeader = print.header;
        table.firstPage = print.firstSheet;
        table.rows.clear();
        // Only the rows of print.month in print.year are printed, and the totals below are taken
        // over the same rows.
        const std::vector<int> rows = m_book.RowsOfMonth(print.year, print.month);
        for (int r : rows) {
            CPrintRow row;
            for (int c = 1; c <= kBookColumns; ++c)
                row.cells.push_back(m_book.CellText(r, c));
            table.rows.push_back(std::move(row));
        }
        // The month's totals under the columns that add up.
        CPrintRow total;
        total.cells.assign(kBookColumns, {});
        total.cells[0] = "Итого за " + BookMonthName(print.month);
        total.span = 7;
        total.bold = true;
        // The label spans the first seven columns; the i-th sum goes under the i-th entry of
        // BookTotalColumns, which is 1-based, hence the - 1.
        const auto sums = m_book.Totals(rows);
        for (size_t i = 0; i < sums.size(); ++i)
            total.cells[BookTotalColumns()[i] - 1] = sums[i];
        table.rows.push_back(std::move(total));
        return table;
    }

    CBookPrintChoice print;

private:
    const CIncomeBook& m_book;
};

// The book works on the document's books and is given a callback that marks the document changed.
CDRJournal::CDRJournal(CAppState&, CVekDoc& doc, IPrompt& prompt, QWidget* parent)
    : CEntryListView(kTitle, {}, parent), m_doc(doc), m_prompt(prompt),
      m_book(doc.Books(), prompt, [&doc] { doc.MarkChanged(); }) {
    setObjectName("incomeBookView");
    m_list = new CBookList(m_book, this);
    m_list->setObjectName("bookRows");
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    SetList(m_list);

    m_heading = new CColumnBand(m_list, this);
    m_heading->setObjectName("bookHeading");
    m_heading->setFixedHeight(kHeadingHeight);
    QFont small = m_heading->font();
    // The heading uses a font one point smaller than the band's own, never below 6 points.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    m_heading->setFont(small);
    m_heading->SetCells(HeadingCells());
    m_footer = new CColumnBand(m_list, this);
    m_footer->setObjectName("bookFooter");
    m_footer->setFixedHeight(kFooterHeight);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The heading goes just above the list in the base layout, and the footer goes at its end.
    layout->insertWidget(layout->indexOf(m_list), m_heading);
    layout->addWidget(m_footer);

    // canCopy reads the selection at the moment of each check, not at construction.
    const auto rows = [this] { return m_list->SelectedRows(); };
    m_list->SetOperations(prompt, {.add = [this] { Add(); },
                                   .change = [this] { Change(); },
                                   .remove = [this] { return Delete(); },
                                   .format = [] { return kBookFormat; },
                                   .copy = [this](CClipEntry& entry) { return Copy(entry); },
                                   .canCopy = [rows] { return !rows().empty(); },
                                   .paste = [this](const std::string& block) { Paste(block); },
                                   .move = [this](bool up) { Move(up); },
                                   .canMove = [this](bool up) { return CanMove(up); }});
    // The footer shows the current row's year, so it is rebuilt when the current row changes and
    // when the model resets.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { UpdateFooter(); });
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, [this] { UpdateFooter(); });
    UpdateFooter();
}

// Disconnecting here, before the members go, keeps a reset or row change emitted while the list is
// torn down from calling UpdateFooter on a book already destroyed.
CDRJournal::~CDRJournal() {
    if (m_find)
        m_find->close();
    // The list empties itself as it goes, after this view's part is gone.
    m_list->model()->disconnect(this);
    m_list->selectionModel()->disconnect(this);
}

double CDRJournal::StartDate() const {
    // The date of the last accepted row or paste comes first. Then comes the current row's date,
    // or the last row's when the position is past the end. Then the working date without its time,
    // and finally today.
    if (m_lastDate > 0)
        return m_lastDate;
    const int count = m_book.Count();
    if (count > 0)
        return m_book.Row(std::min(Row(), count - 1)).date;
    return m_doc.WorkingDate() > 0 ? DateOnly(m_doc.WorkingDate()) : TodayOle();
}

void CDRJournal::UpdateFooter() {
    const int count = m_book.Count();
    // On the place for a new row: the year of the last one.
    const int row = std::min(Row(), count - 1);
    // With no rows the year is 0: the label shows no year and YearTotals is asked for year 0.
    const int year = row >= 0 ? m_book.YearOf(row) : 0;
    std::vector<CColumnBand::Cell> cells;
    constexpr int top = 3, height = 17;
    // The label spans list columns 0 to 6, the same seven that the printed total line joins.
    cells.push_back({0, 6, top, height,
                     "Всего за год   " + (year > 0 ? std::to_string(year) : std::string()),
                     Qt::AlignLeft | Qt::AlignVCenter, false});
    const auto totals = m_book.YearTotals(year);
    for (size_t i = 0; i < totals.size(); ++i) {
        const int c = BookTotalColumns()[i] - 1;
        cells.push_back({c, c, top, height, totals[i], Qt::AlignRight | Qt::AlignVCenter, false});
    }
    m_footer->SetCells(std::move(cells));
}

bool CDRJournal::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.id()) {
    case ID_EDIT_FIND:
        // Find is offered only when rows exist and no find dialog is open; Find next also needs a
        // remembered search text.
        ui.Enable(m_book.Count() > 0 && m_find.isNull());
        return true;
    case ID_EDIT_FIND_NEXT:
        ui.Enable(m_book.Count() > 0 && m_find.isNull() && !m_findText.empty());
        return true;
    }
    return CEntryListView::OnUpdateCommand(ui);
}

bool CDRJournal::OnCommand(int id) {
    switch (id) {
    case ID_EDIT_FIND:
        OpenFind();
        return true;
    case ID_EDIT_FIND_NEXT:
        FindNext();
        return true;
    case ID_OPTIMAL_WIDTH:
        // The widths the heading of the form was made for.
        for (int c = 0; c < kBookColumns; ++c)
            m_list->setColumnWidth(c, BookDefaultWidths()[c]);
        return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        // Print and preview both go through the print dialog first.
        return Print(id);
    }
    return CEntryListView::OnCommand(id);
}

void CDRJournal::Add() {
    CBookRow row;
    // A new row starts on StartDate and is inserted at the current position; Changed gets the row
    // the book reports.
    row.date = StartDate();
    CBookRowDialog dialog(row, true, m_doc.Books(), m_doc.WorkingDate(), m_prompt, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    row = dialog.Row();
    // Remembered so that the next new or pasted row starts from this date.
    m_lastDate = row.date;
    Changed(m_book.Add(Row(), row));
}

void CDRJournal::Change() {
    const int pos = Row();
    // The place for a new row past the end has nothing to change.
    if (pos >= m_book.Count())
        return;
    CBookRowDialog dialog(m_book.Row(pos), false, m_doc.Books(), m_doc.WorkingDate(), m_prompt,
                          this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const CBookRow row = dialog.Row();
    m_lastDate = row.date;
    Changed(m_book.Change(pos, row));
}

bool CDRJournal::Delete() {
    const std::vector<int> rows = m_list->SelectedRows();
    // A refused delete leaves the list as it is; after a delete, the first deleted position is
    // shown.
    if (!m_book.Delete(rows))
        return false;
    Changed(rows.front());
    return true;
}

bool CDRJournal::Copy(CClipEntry& entry) const {
    const std::vector<int> rows = m_list->SelectedRows();
    if (rows.empty())
        return false;
    entry.block = m_book.Copy(rows);
    entry.text = m_book.CopyText(rows);
    return true;
}

void CDRJournal::Paste(const std::string& block) {
    CBookPasteDialog dateDialog(StartDate(), m_prompt, this);
    // Accepting the date dialog gives every pasted row its date, while cancelling keeps the copied
    // dates; the amounts question is asked either way.
    const bool newDate = RunDialog(dateDialog) == QDialog::Accepted;
    const double date = dateDialog.Date();
    const bool zero = m_prompt.AskYesNo("Обнулить суммы?");
    // A null date pointer tells the book to keep the copied dates.
    const std::vector<int> rows = m_book.Paste(Row(), block, newDate ? &date : nullptr, zero);
    // If nothing was pasted, there is no change and no new selection.
    if (rows.empty())
        return;
    if (newDate)
        m_lastDate = date;
    Changed(rows.front());
    SelectRows(rows);
}

// Only a contiguous block moves. For rows 4, 5, 6 the span 6 − 4 + 1 is 3, equal to the count, so
// they may move. Rows 4 and 6 give 3 against a count of 2 and are refused.
bool CDRJournal::CanMove(bool up) const {
    const std::vector<int> rows = m_list->SelectedRows();
    // Only a block of neighbouring rows moves.
    if (rows.empty() || rows.back() - rows.front() + 1 != static_cast<int>(rows.size()))
        return false;
    return up ? m_book.CanMoveUp(rows.front(), rows.back())
              : m_book.CanMoveDown(rows.front(), rows.back());
}

void CDRJournal::Move(bool up) {
    std::vector<int> rows = m_list->SelectedRows();
    if (!CanMove(up))
        return;
    if (up)
        m_book.MoveUp(rows.front(), rows.back());
    else
        m_book.MoveDown(rows.front(), rows.back());
    // The selection moves one row with the block, so the same entries stay selected after Reload.
    for (int& r : rows)
        r += up ? -1 : 1;
    m_list->Reload();
    SelectRows(rows);
}

void CDRJournal::SelectRows(const std::vector<int>& rows) {
    if (rows.empty())
        return;
    // The first row becomes current, then the selection is replaced by whole rows across all
    // columns.
    m_list->SelectRow(rows.front());
    QItemSelection selection;
    for (int r : rows)
        selection.select(m_list->model()->index(r, 0), m_list->model()->index(r, kBookColumns - 1));
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CDRJournal::OpenFind() {
    CJournalFindDialog::Open(this, m_find, m_findText, m_findDown, m_matchCase,
                             [this] { FindNext(); });
}

void CDRJournal::FindNext() {
    const int current = m_list->CurrentRow();
    // Going down, the search starts one past the current row; going up, one before it. With no
    // current row, down starts at 0 and up at the last row.
    const int start = m_findDown ? current + 1 : (current < 0 ? m_book.Count() : current) - 1;
    const int row = m_book.Find(start, m_findDown, m_findText, m_matchCase);
    // A miss leaves the selection where it was.
    if (row >= 0)
        m_list->SelectRow(row);
}

bool CDRJournal::Print(int id) {
    // Later printings reuse the last choice; only the first derives the month and year.
    if (!m_printChosen) {
        // The first time: the month of the selected row (or of today).
        QDate date = QDate::currentDate();
        if (m_book.Count() > 0)
            date = DateOfOle(m_book.Row(std::min(Row(), m_book.Count() - 1)).date);
        m_print.month = date.month();
        m_print.year = date.year();
    }
    CBookPrintDialog dialog(m_print, BookPrintYears(m_book, QDate::currentDate().year()), this);
    // Cancelling still counts as handled, so nothing is printed.
    if (RunDialog(dialog) != QDialog::Accepted)
        return true;
    m_print = dialog.Choice();
    m_printChosen = true;
    // The list builds the table from its own print copy, so the choice is copied to it before the
    // base command prints or previews.
    m_list->print = m_print;
    return CEntryListView::OnCommand(id);
}

bool CDRJournal::PrintContent(CPrintTable& table) {
    // The list's copy is refreshed from m_print before the table is built, so the latest choice is
    // used.
    m_list->print = m_print;
    table = m_list->BuildPrintTable();
    return true;
}
