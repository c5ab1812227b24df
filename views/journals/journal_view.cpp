/*
 * Shows one journal's operations under a bold caption and a filter label. CJournalScreen does the
 * filtering and editing and gives the row texts, while the view maps between list rows and
 * operation numbers. Every change ends in Refill: it rebuilds the screen's rows, reloads the list
 * and selects the affected operations again by number, so the selection survives filtering and
 * reordering. Dialogs run through m_runDialog; the find, filter, paste-date and comment dialogs
 * come from the journal dialogs, and the operation dialog edits a single operation. Commands are
 * checked by OnUpdateCommand first, and whatever is not handled here goes on to the list.
 */
#include "views/journals/journal_view.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/ask.h"
#include "views/journals/journal_dialogs.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>

namespace {

// The printed columns share 285/297 of the page; the date, document and sum
// columns are wider than on the old layout so that a whole date fits in the
// print font.
constexpr double kPrintWidth = 285;

double TodayOle() {
    return OleOfDate(QDate::currentDate());
}

} // namespace

class CJournalList : public CListViewBase {
public:
    CJournalList(const CJournalScreen& screen, QWidget* parent)
        : CListViewBase("JournalView", parent), m_screen(screen) {}

    // The item count is one less than the screen's rows, so the last entry of Rows() is not
    // counted as an item.
    int ItemCount() const override { return static_cast<int>(m_screen.Rows().size()) - 1; }
    std::string CellText(int row, int column) const override {
        return m_screen.Rows()[row].cells[column];
    }
    // The print table takes the title Print or PrintContent set just before, and adds the period
    // as a second line when the screen gives one. It prints in portrait, and its first eight
    // headers are replaced by short forms such as "Док." for "Документ".
    CPrintTable BuildPrintTable() const override {
        CPrintTable table = CListViewBase::BuildPrintTable();
        table.title = {title};
        if (const std::string period = m_screen.PrintPeriod(); !period.empty())
            table.title.push_back(period);
        table.landscape = false;
        const char* heads[] = {"№",        "Дата",  "Док.",   "№ док.",
                               "Операция", "Дебет", "Кредит", "Сумма"};
        for (size_t c = 0; c < table.columns.size() && c < 8; ++c)
            table.columns[c].header = heads[c];
        return table;
    }
    std::string title;

private:
    const CJournalScreen& m_screen;
};

CJournalView::CJournalView(CAppState& app, CVekDoc& doc, IPrompt& prompt, IViewFrame* frame,
                           QWidget* parent)
    : QWidget(parent), m_app(app), m_doc(doc), m_prompt(prompt), m_frame(frame),
      m_screen(doc, app, prompt), m_runDialog([](QDialog& d) { return d.exec(); }) {
    m_caption = new QLabel(this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_filterLabel = new QLabel(this);
    m_filterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list = new CJournalList(m_screen, this);
    setObjectName("journalView");
    m_list->setObjectName("operations");
    // These shares add up to 285, so each column gets its share of the printable width: the date
    // gets 46/285, about 0.16.
    const double shares[] = {14, 46, 20, 23, 84, 33, 33, 32};
    const char* heads[] = {"№",        "Дата",  "Документ", "№ документа",
                           "Операция", "Дебет", "Кредит",   "Сумма"};
    std::vector<CListViewBase::Column> columns;
    columns.reserve(kJournalColumns);
    for (int c = 0; c < kJournalColumns; ++c)
        columns.push_back({heads[c], kJournalMinWidths[c],
                           c == kColSum ? PrintAlign::Right : PrintAlign::Left,
                           shares[c] / kPrintWidth});
    m_list->SetColumns(columns);
    m_list->setShowGrid(true);
    setFocusProxy(m_list);
    // The operations are copied into the journal's own buffer, not onto the
    // clipboard.
    // The enabling asks for the selected operations once per change of the
    // selection, not once per command and update pass.
    m_list->SetOperations(
        prompt,
        {.add = [this] { Add(); },
         .canAdd = [this] { return m_screen.CanAdd(); },
         .change = [this] { Change(); },
         .canChange = [this] { return m_screen.CanEditOperations(SelectedOps()); },
         .remove = [this] { return Delete(); },
         .canRemove = [this] { return m_screen.CanEditOperations(SelectedOps()); },
         .copy = [this](CClipEntry&) { return m_screen.Copy(m_list->SelectedRows()); },
         .canCopy = [this] { return m_screen.CanEditOperations(SelectedOps()); },
         .paste = [this](const std::string&) { Paste(); },
         .canPaste = [this] { return m_screen.CanPaste(); },
         .move = [this](bool up) { Move(up); },
         .canMove = [this](bool up) { return m_screen.CanMoveOperations(SelectedOps(), up); },
         .canSelectAll = [this] { return m_screen.CanSelectAll(); }});
    m_list->SetCommandKeys([this](int id) { RunIfEnabled(*this, id); });
    // Activating a row edits its operation when it is a real, editable row. Any other row, such as
    // the add row or an operation that cannot be edited, starts a new operation when adding is
    // allowed.
    connect(m_list, &CListViewBase::rowActivated, this, [this](int row) {
        if (row < m_list->ItemCount() && m_screen.CanEdit({row}))
            Change();
        else if (m_screen.CanAdd())
            Add();
    });
    // Fills the list at once with nothing to select.
    Refill({});
}

CJournalView::~CJournalView() = default;

CListViewBase* CJournalView::List() const {
    return m_list;
}

void CJournalView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    // For a width of 600, the caption takes x 4 to 508, the filter label x 516 to 596, and the
    // list starts at y 28 and leaves 7 pixels at the bottom. The std::max calls stop negative
    // sizes in a tiny window.
    m_caption->setGeometry(4, 4, std::max(0, w - 92 - 4), 21);
    m_filterLabel->setGeometry(w - 84, 4, 80, 21);
    m_list->setGeometry(0, 28, w, std::max(0, h - 28 - 7));
    // The optimal widths are applied once, on the first resize with a real width, since they
    // depend on the list's width.
    if (!m_widthsApplied && w > 0) {
        m_widthsApplied = true;
        ApplyOptimalWidths(false);
    }
}

void CJournalView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Types, accounts or the journal may have changed while hidden. The menus
    // are left alone here: the frame may be showing this view while it closes.
    Refill(SelectedOperations(), false);
}

void CJournalView::ApplyOptimalWidths(bool byUser) {
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The widths are shared out over the list's inner width, less the vertical scroll bar and 4
    // pixels of frame.
    const auto widths = JournalColumnWidths(m_list->width() - scroll - 4);
    // The widths were chosen for a small screen font; a date must still show
    // whole in a larger one.
    const int dateWidth =
        m_list->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12;
    for (int c = 0; c < kJournalColumns; ++c) {
        const int width = c == kColDate ? std::max(widths[c], dateWidth) : widths[c];
        // On first display the widths the user chose stay, and the others
        // still grow to fit their texts; the command sets them all.
        if (byUser)
            m_list->setColumnWidth(c, width);
        else if (!m_list->UserSized(c))
            m_list->SetAutoWidth(c, width);
    }
}

void CJournalView::OnInitialUpdate() {
    // Another journal: the filter's types were those of the old one, so the
    // filter goes off. The same journal (the register option switched) keeps
    // the filter and the selection.
    const int journal = m_screen.Journal();
    if (journal != m_shownJournal) {
        m_shownJournal = journal;
        m_screen.Filter().Cancel();
        Refill({0});
        return;
    }
    Refill(SelectedOperations());
}

// The wait cursor covers only the refill and reload. The menus are rebuilt after it is restored,
// and only when a frame exists and the caller asks for it.
void CJournalView::Refill(const std::vector<int>& selectOps, bool rebuildMenus) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_screen.Refill();
    m_caption->setText(Q(m_screen.Caption()));
    m_filterLabel->setText(Q(m_screen.FilterLabel()));
    m_list->Reload();
    SelectOperations(selectOps);
    QApplication::restoreOverrideCursor();
    if (m_frame && rebuildMenus)
        m_frame->RebuildDynamicMenus();
}

std::vector<int> CJournalView::SelectedRows() const {
    return m_list->SelectedRows();
}

const std::vector<int>& CJournalView::SelectedOps() const {
    // Mapping rows to operations is cached by the list's selection version. The returned reference
    // stays valid until the selection changes and the cache is refilled.
    if (m_selectedOpsVersion != m_list->SelectionVersion() || !m_selectedOpsKnown) {
        m_selectedOps = m_screen.OperationsOf(m_list->SelectedRows());
        m_selectedOpsVersion = m_list->SelectionVersion();
        m_selectedOpsKnown = true;
    }
    return m_selectedOps;
}

std::vector<int> CJournalView::SelectedOperations() const {
    std::vector<int> rows = m_list->SelectedRows();
    // With nothing selected, the current row stands in. On the add row there is no operation, so
    // the count of operations, one past the last, marks that place.
    if (rows.empty() && m_list->CurrentRow() >= 0)
        rows.push_back(m_list->CurrentRow());
    std::vector<int> ops = m_screen.OperationsOf(rows);
    if (ops.empty() && m_list->OnPlaceholder())
        ops.push_back(m_screen.OperationCount());
    return ops;
}

void CJournalView::SelectOperations(const std::vector<int>& ops) {
    std::vector<int> rows = m_screen.RowsOf(ops);
    // No selected operation is on screen, so a single row is chosen instead: row 0 when no
    // operations were asked for, or else the row RowOf gives for the first operation, even when
    // that operation is filtered out.
    if (rows.empty()) {
        // The empty row, or the operation's place when it is filtered out.
        m_list->SelectRow(ops.empty() ? 0 : m_screen.RowOf(ops.front()));
        return;
    }
    m_list->SelectRows(rows);
    // Keep the next operation in sight as well.
    const int next = m_screen.RowOf(ops.back() + 1);
    m_list->scrollTo(m_list->model()->index(std::min(next + 1, m_list->ItemCount()), 0));
    m_list->scrollTo(m_list->model()->index(rows.front(), 0));
}

bool CJournalView::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.id()) {
    case ID_EDIT_FIND:
        // Whether find and find-next are enabled depends on whether the modeless find dialog is
        // open.
        ui.Enable(m_screen.CanFind(!m_find.isNull()));
        return true;
    case ID_EDIT_FIND_NEXT:
        ui.Enable(m_screen.CanFindNext(!m_find.isNull()));
        return true;
    case ID_OPER_FILTER:
    case ID_OPTIMAL_WIDTH:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        // These commands are claimed here with the CCmdUI left as it was built, so enabling
        // depends on how CCmdUI starts.
        return true;
    }
    return m_list->OnUpdateCommand(ui);
}

bool CJournalView::OnCommand(int id) {
    CCmdUI ui(id);
    // Every command passes the same enabling as the menus, so a key or a call while a command is
    // disabled does nothing and returns false.
    if (!OnUpdateCommand(ui) || !ui.enabled())
        return false;
    switch (id) {
    case ID_EDIT_FIND:
        OpenFind();
        return true;
    case ID_EDIT_FIND_NEXT:
        FindNext();
        return true;
    case ID_OPER_FILTER:
        OpenFilter();
        return true;
    case ID_OPTIMAL_WIDTH:
        ApplyOptimalWidths(true);
        return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        return Print(id);
    }
    return m_list->OnCommand(id);
}

void CJournalView::Add() {
    if (!m_screen.CanAdd() || !m_screen.ConfirmAdd())
        return;
    // The current row is read before the dialog, and the new operation goes in at that place.
    // Today's date is its starting date, and the document's working date goes to the dialog.
    const int row = m_list->CurrentRow();
    COperationDialog dialog(m_doc.Books(), m_app, m_screen.Journal(),
                            m_screen.NewOperation(TodayOle()), true, m_prompt, m_picker, this);
    dialog.SetWorkingDate(m_doc.WorkingDate());
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    const int newRow = m_screen.Add(row, dialog.Operation());
    Refill(m_screen.OperationsOf({newRow}));
}

void CJournalView::Change() {
    const std::vector<int> ops = m_screen.OperationsOf(m_list->SelectedRows());
    // Nothing is edited while a filter is on or when the selection holds no operation. Only the
    // first selected operation is opened.
    if (m_screen.Filter().IsOn() || ops.empty())
        return;
    const int row = m_screen.RowOf(ops.front());
    COperationDialog dialog(m_doc.Books(), m_app, m_screen.Journal(),
                            ReadOperation(m_doc.Books(), m_screen.Journal(), ops.front()), false,
                            m_prompt, m_picker, this);
    dialog.SetWorkingDate(m_doc.WorkingDate());
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    const int newRow = m_screen.Change(row, dialog.Operation());
    Refill(m_screen.OperationsOf({newRow}));
}

bool CJournalView::Delete() {
    const int row = m_screen.Delete(m_list->SelectedRows());
    if (row < 0)
        return false;
    // Delete returns the row to select next, and its operation number is used so that Refill can
    // find that row again.
    Refill({m_screen.Rows()[row].op});
    return true;
}

void CJournalView::Paste() {
    if (!m_screen.CanPaste())
        return;
    // The offered date is the document's working date, or today's when none is set (a value of
    // zero or less).
    const double working = m_doc.WorkingDate() > 0 ? m_doc.WorkingDate() : TodayOle();
    CPasteDateDialog dateDialog(working, m_prompt, this);
    // "Нет" means keep the pasted dates, so a null date goes to the screen. An unusual new date
    // needs a further confirmation, and declining it cancels the whole paste.
    const bool newDate = m_runDialog(dateDialog) == QDialog::Accepted;
    const double date = dateDialog.Date();
    if (newDate && !ConfirmUnusualDate(m_doc.Books(), date, working, m_prompt))
        return;
    // The pasted amounts are zeroed only when the user agrees in a second question.
    const bool zero = AskToDestroy(m_prompt, "Обнулить суммы?");
    const std::vector<int> ops =
        m_screen.Paste(m_list->CurrentRow(), newDate ? &date : nullptr, zero);
    if (!ops.empty())
        Refill(ops);
}

void CJournalView::Move(bool up) {
    const std::vector<int> rows = m_list->SelectedRows();
    // The screen returns the moved operations, or none when the move was refused, and then nothing
    // is refreshed.
    const std::vector<int> ops = up ? m_screen.MoveUp(rows) : m_screen.MoveDown(rows);
    if (!ops.empty())
        Refill(ops);
}

void CJournalView::OpenFind() {
    CJournalFindDialog::Open(this, m_find, m_screen.findText, m_screen.findDown, m_screen.matchCase,
                             [this] { FindNext(); });
}

void CJournalView::FindNext() {
    // The search starts from the current row, and a miss, returned as a negative row, leaves the
    // selection as it was.
    const int row = m_screen.FindNext(m_list->CurrentRow());
    if (row >= 0)
        m_list->SelectRow(row);
}

void CJournalView::OpenFilter() {
    const bool wasOn = m_screen.Filter().IsOn();
    COperFilterDialog dialog(m_screen.Filter(), m_doc, m_app, m_screen.Journal(), m_prompt, nullptr,
                             this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    // A refill happens only when a filter was on before or is on now. Closing the dialog with no
    // filter either time leaves the list alone.
    if (wasOn || m_screen.Filter().IsOn())
        Refill(SelectedOperations());
}

bool CJournalView::Print(int id) {
    std::string title;
    // PrintTitle may ask for a comment through the comment dialog. When the user cancels, nothing
    // prints, but the command still counts as handled.
    const bool go = m_screen.PrintTitle(
        [this](std::string& comment) {
            CCommentDialog dialog(comment, this);
            if (m_runDialog(dialog) != QDialog::Accepted)
                return false;
            comment = dialog.Text();
            return true;
        },
        title);
    if (!go)
        return true;
    m_list->title = title;
    return m_list->OnCommand(id);
}

bool CJournalView::PrintContent(CPrintTable& table) {
    std::string title;
    // The comment callback accepts the current comment unchanged, so content printed this way
    // never opens a dialog.
    m_screen.PrintTitle([](std::string&) { return true; }, title);
    m_list->title = title;
    table = m_list->BuildPrintTable();
    return true;
}
