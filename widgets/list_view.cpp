/*
 * Backs the shared report list with a table model that asks the derived view for its item count,
 * cell texts and icons, and adds one empty placeholder row after the items. The view attaches the
 * model in SetColumns and detaches it in its destructor, because the derived parts that answer the
 * model exist only between those two points. Widths read from the settings or dragged by the user
 * mark a column as user-sized and are written back; widths the program sets are kept out of the
 * settings, and FitColumns grows the other columns once the list is shown. Selected rows are
 * cached and the cache is dropped on every selection change or model reset, and keys turn into
 * list commands before the table's own navigation sees them.
 */
#include "widgets/list_view.h"

#include "widgets/command_ids.h"
#include "widgets/ui_settings.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

class CListModel : public QAbstractTableModel {
public:
    explicit CListModel(CListViewBase* view) : QAbstractTableModel(view) {}

    // The list asks the view only once the view is whole (it is not while
    // its base is being built).
    void Attach(CListViewBase* view) {
        beginResetModel();
        m_view = view;
        endResetModel();
    }

    // The view is going: from now on the list is empty (its item texts are
    // no longer there to ask).
    void Detach() {
        beginResetModel();
        m_view = nullptr;
        endResetModel();
    }

    // One row more than the items, because the last row is the placeholder: with 3 items, rows 0
    // to 2 are items and row 3 is the placeholder. With no view attached, or for any valid parent,
    // the model is empty.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !m_view ? 0 : m_view->ItemCount() + 1;
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !m_view ? 0 : static_cast<int>(m_view->columns().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !m_view)
            return {};
        if (role == Qt::DisplayRole) {
            // The placeholder row shows no text, so CellText is never asked for a row at or past
            // ItemCount().
            if (index.row() >= m_view->ItemCount())
                return QString();
            return QString::fromStdString(m_view->CellText(index.row(), index.column()));
        }
        if (role == Qt::DecorationRole) {
            const bool placeholder = index.row() >= m_view->ItemCount();
            // The placeholder's picture goes only in its first column; its other cells stay blank.
            if (placeholder && index.column() != 0)
                return {};
            const QIcon icon = placeholder ? m_view->PlaceholderIcon()
                                           : m_view->CellIcon(index.row(), index.column());
            // A null icon is answered as no value at all rather than as an empty icon.
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Align(index.column()));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Guards the unchecked indexing of columns() in the lines below and in Align.
        if (!m_view || orientation != Qt::Horizontal || section >= columnCount({}))
            return {};
        if (role == Qt::DisplayRole)
            return QString::fromStdString(m_view->columns()[section].header);
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Align(section));
        return {};
    }
    // Resets without changing anything, so the view asks for every count and text again; the reset
    // also clears the selection and the current index.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    // Dereferences m_view unchecked; data and headerData check it before calling this.
    Qt::Alignment Align(int column) const { return QtAlignment(m_view->columns()[column].align); }

    CListViewBase* m_view = nullptr;
};

namespace {

// Marks the head while the user holds a mouse button on it: a width changed
// then is the user's (a drag of a column edge, a double click on it); any
// other is the program's.
class CHeadPressWatch : public QObject {
public:
    // The header is its QObject parent, so it is deleted with the header; the filter sits on the
    // viewport because the header's mouse events arrive there.
    explicit CHeadPressWatch(QHeaderView* head) : QObject(head), m_head(head) {
        head->viewport()->installEventFilter(this);
    }
    // Returns false so the header still handles every event itself; the filter only records the
    // press state as a dynamic property, which SaveWidth reads.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_head->setProperty(kPressed, true);
            break;
        case QEvent::MouseButtonRelease:
            m_head->setProperty(kPressed, false);
            break;
        default:
            break;
        }
        return false;
    }
    static constexpr const char* kPressed = "userPressing";

private:
    QHeaderView* m_head;
};

} // namespace

QIcon CListViewBase::NewEntryIcon() {
    // A sheet with a star at its corner: the place of a new entry.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2a, 0x4a, 0x7a), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offsets put the one-pixel pen on whole pixels, so the dashed edge stays sharp
    // under antialiasing.
    p.drawRect(QRectF(2.5, 3.5, 10, 11));
    p.setPen(QPen(QColor(0xc0, 0x7a, 0x10), 1.6));
    const QPointF c(12, 4);
    // Four strokes through c (horizontal, vertical and both diagonals) draw the star.
    p.drawLine(c - QPointF(3.5, 0), c + QPointF(3.5, 0));
    p.drawLine(c - QPointF(0, 3.5), c + QPointF(0, 3.5));
    p.drawLine(c - QPointF(2.5, 2.5), c + QPointF(2.5, 2.5));
    p.drawLine(c - QPointF(2.5, -2.5), c + QPointF(2.5, -2.5));
    return QIcon(pm);
}

QIcon CListViewBase::EntryIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2a, 0x4a, 0x7a), 1));
    p.setBrush(QColor(0x7a, 0x2a, 0x2a));
    p.drawRect(QRectF(3.5, 1.5, 10, 13));
    p.setBrush(QColor(0xfd, 0xfb, 0xf0));
    p.drawRect(QRectF(6.5, 4.5, 5, 3));
    return QIcon(pm);
}

CListViewBase::CListViewBase(std::string settingsName, QWidget* parent)
    : QTableView(parent), m_settingsName(std::move(settingsName)), m_model(new CListModel(this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Owned by the header through its parent, so no delete is needed here.
    new CHeadPressWatch(horizontalHeader());
    // Every width change reaches SaveWidth, which keeps only the changes made while a mouse button
    // is held on the head.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { SaveWidth(column, width); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionMoved(); });
    // A reset of the rows clears the selection without a word.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { SelectionMoved(); });
    // The row is passed on as is, so a double click on the placeholder reports ItemCount().
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowActivated(index.row()); });
}

CListViewBase::~CListViewBase() {
    // The derived view (which answers ItemCount and CellText) is gone already;
    // the columns vanishing now is no change of their widths.
    m_restoring = true;
    // From here on the model has no rows or columns, so the view's teardown never reaches
    // ItemCount or CellText.
    m_model->Detach();
}

void CListViewBase::SetColumns(std::vector<Column> columns) {
    m_columns = std::move(columns);
    // Silences SaveWidth while the defaults and the kept widths are applied, since these are not
    // new choices of the user.
    m_restoring = true;
    // The reset gives the header its sections before their widths are set below.
    m_model->Attach(this);
    m_userSized.assign(m_columns.size(), false);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        int width = m_columns[c].width;
        // For the name "PlanView", column 2 is read from "PlanViewWidth2".
        const std::string saved = ReadUiSetting(m_settingsName + "Width" + std::to_string(c));
        if (!saved.empty()) {
            // A width of zero or a garbled value must not make a column vanish.
            const int w = std::atoi(saved.c_str());
            if (w >= 8 && w <= 4000) {
                width = w;
                // A kept width counts as the user's, so FitColumns leaves this column alone.
                m_userSized[c] = true;
            }
        }
        setColumnWidth(static_cast<int>(c), width);
    }
    m_restoring = false;
    // A list that is still hidden gets its fit from showEvent instead.
    if (isVisible())
        FitColumns();
}

void CListViewBase::SaveWidth(int column, int width) {
    if (m_restoring || column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    // Widths the views choose themselves are not the user's.
    if (!horizontalHeader()->property(CHeadPressWatch::kPressed).toBool())
        return;
    // Once the user sizes a column by hand, FitColumns no longer grows it, in this run and,
    // through the setting, in later ones.
    m_userSized[column] = true;
    WriteUiSetting(m_settingsName + "Width" + std::to_string(column), std::to_string(width));
}

void CListViewBase::SetAutoWidth(int column, int width) {
    // Restores the earlier flag instead of clearing it, so a call made while SetColumns or the
    // destructor holds it keeps their silence.
    const bool restoring = m_restoring;
    m_restoring = true;
    setColumnWidth(column, width);
    m_restoring = restoring;
}

bool CListViewBase::UserSized(int column) const {
    return column >= 0 && column < static_cast<int>(m_userSized.size()) && m_userSized[column];
}

void CListViewBase::FitColumns() {
    // What each column needs to show its head and texts whole; a text of
    // pathological length is not followed beyond the width of the list.
    const int n = static_cast<int>(m_columns.size());
    // The cap is the list's width but never less than 300 pixels, so a narrow list still lets a
    // long text have 300 pixels.
    const int cap = std::max(300, viewport()->width());
    std::vector<int> need(n), widths(n);
    int total = 0;
    bool grown = false;
    for (int c = 0; c < n; ++c) {
        widths[c] = columnWidth(c);
        // A user-sized column needs exactly its current width, so it is never grown here, and the
        // loop below never shrinks it.
        need[c] = UserSized(c) ? widths[c]
                               : std::max(horizontalHeader()->sectionSizeHint(c),
                                          std::min(sizeHintForColumn(c), cap));
        if (widths[c] < need[c]) {
            widths[c] = need[c];
            grown = true;
        }
        total += widths[c];
    }
    // When nothing grew, the widths stay as they are, even where they are wider than needed.
    if (!grown)
        return;
    // What the grown columns took comes out of the columns with room to
    // spare, the roomiest first, never below what they need: when the row
    // cannot fit the list, it scrolls rather than cuts a text.
    int over = total - viewport()->width();
    // Example: with a 500-pixel viewport, widths 200, 250 and 150 and needs 200, 120 and 150, over
    // is 100; column 1 has 130 to spare and gives up 100, which leaves 200, 150 and 150.
    while (over > 0) {
        int roomiest = -1;
        for (int c = 0; c < n; ++c)
            if (!UserSized(c) && widths[c] > need[c] &&
                (roomiest < 0 || widths[c] - need[c] > widths[roomiest] - need[roomiest]))
                roomiest = c;
        // When no column has room left, the row stays wider than the list.
        if (roomiest < 0)
            break;
        const int take = std::min(over, widths[roomiest] - need[roomiest]);
        widths[roomiest] -= take;
        over -= take;
    }
    // Only changed columns are set, and through SetAutoWidth, so the result is not stored as the
    // user's.
    for (int c = 0; c < n; ++c)
        if (widths[c] != columnWidth(c))
            SetAutoWidth(c, widths[c]);
}

void CListViewBase::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Once the view that holds the list has laid it out and set its widths.
    QTimer::singleShot(0, this, [this] { FitColumns(); });
}

void CListViewBase::Reload() {
    // Row and column are read before the reset, because the reset clears the current index.
    const int row = CurrentRow();
    const int column = std::max(0, currentIndex().column());
    m_model->Reset();
    // Clamped to 0 through ItemCount(): row 7 with 5 items left becomes 5, the placeholder, and no
    // current row (-1) becomes row 0.
    SelectRow(std::min(std::max(row, 0), ItemCount()));
    // SelectRow made column 0 current; this moves the cursor back to the column it was in.
    setCurrentIndex(m_model->index(currentIndex().row(), column));
    if (isVisible())
        FitColumns();
}

int CListViewBase::CurrentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void CListViewBase::SelectRow(int row) {
    // The placeholder row ItemCount() is a valid target; any other row outside the list is
    // ignored.
    if (row < 0 || row > ItemCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Selects the whole row and drops any earlier selection.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void CListViewBase::SelectRows(const std::vector<int>& rows) {
    std::vector<int> sorted;
    const int items = ItemCount();
    // Rows outside the items, the placeholder included, are dropped.
    for (int r : rows)
        if (r >= 0 && r < items)
            sorted.push_back(r);
    if (sorted.empty())
        return;
    // The row after the last in sight, then the first current.
    SelectRow(std::min(*std::max_element(sorted.begin(), sorted.end()) + 1, items));
    // The vector is not sorted yet here, so the current row is the first one the caller gave, not
    // the lowest.
    SelectRow(sorted.front());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const int lastColumn = m_model->columnCount({}) - 1;
    QItemSelection selection;
    // Each run of consecutive rows becomes one range: rows 2, 3, 4 and 7 give the ranges 2–4 and
    // 7–7.
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i + 1;
        while (j < sorted.size() && sorted[j] == sorted[j - 1] + 1)
            ++j;
        selection.append(QItemSelectionRange(m_model->index(sorted[i], 0),
                                             m_model->index(sorted[j - 1], lastColumn)));
        i = j;
    }
    // Replaces the single-row selection that SelectRow left; the current index stays where
    // SelectRow put it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

const std::vector<int>& CListViewBase::SelectedRows() const {
    if (m_selectedKnown)
        return m_selected;
    // Counts each rebuild; SelectionScans() reports this count.
    ++m_selectionScans;
    // From the ranges, not row by row: asking the selection model about each
    // row costs as much again as there are ranges.
    m_selected.clear();
    const int items = ItemCount();
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom() && r < items; ++r)
            m_selected.push_back(r);
    // Ranges may overlap or come in any order, hence the sort and the removal of duplicates.
    std::sort(m_selected.begin(), m_selected.end());
    m_selected.erase(std::unique(m_selected.begin(), m_selected.end()), m_selected.end());
    m_selectedKnown = true;
    return m_selected;
}

void CListViewBase::SelectionMoved() {
    // Drops the cached rows and bumps the version on which views key what they derive from the
    // selection.
    m_selectedKnown = false;
    ++m_selectionVersion;
}

void CListViewBase::OptimalWidths() {
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        // These widths reach SaveWidth outside m_restoring, and SaveWidth keeps them only if a
        // mouse button is held on the head at that moment.
        resizeColumnToContents(c);
        // Never narrower than the column head.
        const int head = horizontalHeader()->sectionSizeHint(c);
        if (columnWidth(c) < head)
            setColumnWidth(c, head);
    }
}

CPrintTable CListViewBase::BuildPrintTable() const {
    CPrintTable table;
    table.title = PrintTitle();
    int total = 0;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
        total += columnWidth(c);
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const Column& col = m_columns[c];
        double share = col.printShare;
        if (share <= 0)
            share = total > 0 ? static_cast<double>(columnWidth(c)) / total : 0;
        // Texts go on over more lines rather than being cut; figures stay on one.
        table.columns.push_back({col.header, share, col.align, col.align == PrintAlign::Left});
    }
    const int items = ItemCount();
    // Only item rows are printed, so the placeholder never reaches paper.
    for (int r = 0; r < items; ++r) {
        CPrintRow row;
        for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
            row.cells.push_back(CellText(r, c));
        table.rows.push_back(std::move(row));
    }
    return table;
}

void CListViewBase::SetOperations(IPrompt& prompt, CListOperations ops) {
    // Replaces any earlier command set; from now on keyPressEvent turns command keys into
    // commands.
    m_commands = std::make_unique<CListCommands>(*this, prompt, std::move(ops));
}

bool CListViewBase::SelectsSeveral() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection ||
           selectionMode() == QAbstractItemView::MultiSelection;
}

void CListViewBase::SelectAllItems() {
    // Selection stops at ItemCount() - 1, so the placeholder stays out of it; an empty list is
    // left as it is.
    if (ItemCount() <= 0)
        return;
    selectionModel()->select(
        QItemSelection(m_model->index(0, 0),
                       m_model->index(ItemCount() - 1, m_model->columnCount({}) - 1)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool CListViewBase::OnUpdateCommand(CCmdUI& ui) {
    // The list commands answer first; only the ids they leave reach the view's own cases below.
    if (m_commands && m_commands->OnUpdateCommand(ui))
        return true;
    switch (ui.id()) {
    case ID_OPTIMAL_WIDTH:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        // Optimal widths, printing and preview are claimed without calling Enable.
        return true;
    case ID_EDIT_SELECT_ALL:
        if (!SelectsSeveral())
            return false; // one row at a time
        ui.Enable(ItemCount() > 0);
        return true;
    }
    return false;
}

bool CListViewBase::OnCommand(int id) {
    // As in OnUpdateCommand, the list commands take the id first.
    if (m_commands && m_commands->OnCommand(id))
        return true;
    switch (id) {
    case ID_OPTIMAL_WIDTH:
        OptimalWidths();
        return true;
    case ID_FILE_PRINT:
        CTablePrinter(CTablePrinter::DefaultFont()).Print(this, BuildPrintTable());
        return true;
    case ID_FILE_PRINT_PREVIEW:
        CTablePrinter(CTablePrinter::DefaultFont()).Preview(this, BuildPrintTable());
        return true;
    case ID_EDIT_SELECT_ALL:
        if (!SelectsSeveral())
            return false;
        SelectAllItems();
        return true;
    }
    return false;
}

void CListViewBase::keyPressEvent(QKeyEvent* event) {
    // A command key is consumed whether or not its command runs, so it never falls through to the
    // table's navigation.
    if (m_runCommand || m_commands) {
        if (const int id = CListCommands::CommandOfKey(event)) {
            if (m_runCommand)
                m_runCommand(id);
            else
                RunCommand(id);
            return;
        }
    }
    // Ctrl+Enter is caught above as a command key when commands are set; plain Enter activates the
    // current row, the placeholder included.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && CurrentRow() >= 0) {
        emit rowActivated(CurrentRow());
        return;
    }
    QTableView::keyPressEvent(event);
}
