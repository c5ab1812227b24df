/*
 * Shows the current screen of a CTurnLevels object: a main sheet, an account's analytic sheet, or
 * a card. The list reads its lines straight from that screen. Show sets the labels above the list
 * and the fields under it, and Place lays them over the list's columns. Every level change goes
 * through Fill, which changes the level under the wait cursor and then calls Show. DrillDown and
 * LevelUp move between levels, and a line that stands for an operation opens CTurnOperationDlg
 * through the replaceable runner. BuildPrintTable turns the same screen into a landscape print
 * table.
 */
#include "views/turnover/turn_view.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/format.h"
#include "views/turnover/turn_operation_dlg.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/wait_cursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

namespace {

// Column widths between which the list is fitted to its window.
constexpr int kMinWidths[kTurnColumns] = {80, 88, 88, 88, 88, 88, 88};
// The minimum widths add up to 608 and the maximum widths to 820, the two bounds FittedWidths
// interpolates between.
constexpr int kMaxWidths[kTurnColumns] = {100, 120, 120, 120, 120, 120, 120};
constexpr int kRow = 21;    // height of a line of the form
constexpr int kBottom = 28; // the bottom row stands this far above the bottom edge
// Left and right margin of the title, the subtitle and the list.
constexpr int kInset = 4;

// Printed positions are millimetres across a 297 mm landscape page.
constexpr double kPageMm = 287;
// On a sheet the mark, the account and six amounts give 5+30+6·42 = 287 mm. On a card the date
// takes 5+30, so both layouts fill kPageMm exactly; each width is passed as a fraction of it.
constexpr double kMarkMm = 5, kAccountMm = 30, kAmountMm = 42;

} // namespace

// Column widths: the seven that fill a list window `w` pixels wide (its
// width less a scroll bar and the frame) between the minimum and maximum sets.
static std::vector<int> FittedWidths(int w) {
    std::vector<int> widths(kTurnColumns);
    // Outside the range one whole set is used: at 608 or less the list scrolls past the minimum
    // set, and at 820 or more the maximum set leaves room to spare.
    if (w <= 608 || w >= 820) {
        for (int c = 0; c < kTurnColumns; ++c)
            widths[c] = w <= 608 ? kMinWidths[c] : kMaxWidths[c];
        return widths;
    }
    // Percentage of the way from 608 to 820. Example: w = 714 gives p = 106·100/212 = 50, column 0
    // becomes 90 and columns 1 to 5 become 104 each.
    const int p = (w - 608) * 100 / (820 - 608);
    int used = 0;
    for (int c = 0; c < kTurnColumns - 1; ++c) {
        widths[c] = kMinWidths[c] + (kMaxWidths[c] - kMinWidths[c]) * p / 100;
        used += widths[c];
    }
    // The last column takes whatever integer division left over, so the seven always add up to w.
    // In the example, 714 − 610 = 104.
    widths[kTurnColumns - 1] = w - used;
    return widths;
}

// A list whose rows are read through a reference to the view's CTurnLevels; after any level change
// it must be reloaded (Show does this).
class CTurnList : public CListViewBase {
public:
    CTurnList(const CTurnLevels& levels, QWidget* parent)
        : CListViewBase("TurnView", parent), m_levels(levels) {
        setSelectionMode(QAbstractItemView::SingleSelection);
    }
    int ItemCount() const override { return static_cast<int>(m_levels.Screen().lines.size()); }
    std::string CellText(int row, int column) const override {
        return m_levels.Screen().lines[row].cells[column];
    }
    QIcon CellIcon(int row, int column) const override {
        // Icons appear only in the first column of sheets; cards have none.
        if (column != 0 || m_levels.Screen().cardColumns)
            return {};
        switch (m_levels.Screen().lines[row].image) {
        case TurnImage::Analytics:
            return style()->standardIcon(QStyle::SP_DirIcon);
        case TurnImage::Subaccounts:
            return style()->standardIcon(QStyle::SP_FileDialogDetailedView);
        case TurnImage::Ordinary:
            break;
        }
        // Ordinary lines, and any other value, get the file icon.
        return style()->standardIcon(QStyle::SP_FileIcon);
    }

private:
    const CTurnLevels& m_levels;
};

// m_levels is built from the document's turnover before m_list is created, because the list holds
// a reference to it. By default the operation dialog runs modally.
CTurnView::CTurnView(CAppState& app, CVekDoc& doc, IPrompt& prompt, IViewFrame* frame,
                     QWidget* parent)
    : QWidget(parent), m_frame(frame), m_app(app), m_doc(doc), m_prompt(prompt),
      m_levels(doc.Turnover(), app.threeDigits),
      m_runOperation([](CTurnOperationDlg& d) { return d.exec(); }) {
    m_title = new QLabel(this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_subtitle = new QLabel(this);
    for (QLabel*& g : m_groups) {
        g = new QLabel(this);
        g->setFrameShape(QFrame::Box);
        g->setFrameShadow(QFrame::Sunken);
    }
    m_topLabel = new QLabel(this);
    m_topLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto field = [this] {
        auto* f = new QLineEdit(this);
        f->setReadOnly(true);
        f->setFocusPolicy(Qt::NoFocus);
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return f;
    };
    for (QLineEdit*& f : m_top)
        f = field();
    m_bottomLabel = field();
    // The label under column 0 looks like text, not like an input field.
    m_bottomLabel->setFrame(false);
    // Column 0 has no field of its own; m_bottomLabel stands there, and all loops over m_bottom
    // start at 1.
    m_bottom[0] = nullptr;
    for (int c = 1; c < kTurnColumns; ++c)
        m_bottom[c] = field();

    setObjectName("turnView");
    m_list = new CTurnList(m_levels, this);
    m_list->setObjectName("sheet");
    setFocusProxy(m_list);
    // Resizing a column or scrolling sideways moves the labels and fields so they stay over their
    // columns.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Place(); });
    connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
    connect(m_list, &CListViewBase::rowActivated, this, [this](int) { DrillDown(); });
    // Esc and Ctrl+Enter in the list go up and down the levels.
    m_list->SetCommandKeys([this](int id) { RunIfEnabled(*this, id); });
}

CTurnView::~CTurnView() = default;

CListViewBase* CTurnView::List() const {
    return m_list;
}

void CTurnView::OnInitialUpdate() {
    // Other books: their main sheet, now or when the view is next shown.
    m_filled = false;
    if (isVisible())
        GoToMainSheet();
}

void CTurnView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The books or the period may have changed while another view was shown.
    if (!m_filled || m_levels.Level() == TurnLevel::MainSheet)
        GoToMainSheet();
    else
        Fill([this] { m_levels.Refill(m_list->CurrentRow()); });
}

void CTurnView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
    // Columns are fitted only once, when the list first has both lines and a width. After that,
    // later resizes keep the user's widths; only ID_OPTIMAL_WIDTH fits them again.
    if (!m_sized && m_filled && m_list->width() > 0) {
        m_sized = true;
        FitColumns();
    }
}

void CTurnView::GoToMainSheet() {
    Fill([this] { m_levels.Reset(); });
}

template <class Fn> void CTurnView::Fill(Fn fill) {
    {
        // The document's engine reports its own failures.
        CWaitCursor wait;
        // The inner scope ends the wait cursor before Show repaints.
        fill();
    }
    m_filled = true;
    Show();
}

void CTurnView::Show() {
    const CTurnScreen& s = m_levels.Screen();
    // The first three headers change with the level; the amounts stay.
    std::vector<CListViewBase::Column> columns;
    for (int c = 0; c < kTurnColumns; ++c) {
        CListViewBase::Column col;
        // Columns 3 to 6 alternate as 3 Дебет, 4 Кредит, 5 Дебет, 6 Кредит, matching odd and even
        // indexes.
        col.header = c < 3 ? s.columns[c] : (c % 2 ? "Дебет" : "Кредит");
        // Keeps the width a column already has. Only columns the list doesn't have yet start at
        // their minimum.
        col.width =
            c < static_cast<int>(m_list->columns().size()) ? m_list->columnWidth(c) : kMinWidths[c];
        // On cards the two account columns are aligned left as well as the first column; every
        // amount is aligned right.
        col.align = c == 0 || (s.cardColumns && c < 3) ? PrintAlign::Left : PrintAlign::Right;
        columns.push_back(col);
    }
    // The widths are copied before `columns` is moved into SetColumns and set again afterwards.
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const auto& c : columns)
        widths.push_back(c.width);
    m_list->SetColumns(std::move(columns));
    for (int c = 0; c < kTurnColumns; ++c)
        m_list->setColumnWidth(c, widths[c]);

    m_title->setText(Q(s.title));
    m_subtitle->setText(Q(s.subtitle));
    // The subtitle shows only on the analytic card, which is also the level where Place moves
    // everything down by a row.
    m_subtitle->setVisible(s.level == TurnLevel::AnalyticCard);
    for (int g = 0; g < 3; ++g)
        m_groups[g]->setText(Q(s.groups[g]));
    const bool card = s.cardColumns;
    m_topLabel->setVisible(card);
    m_topLabel->setText(Q(s.topLabel));
    for (int i = 0; i < 2; ++i) {
        m_top[i]->setVisible(card);
        m_top[i]->setText(Q(s.topAmounts[i]));
    }
    m_bottomLabel->setText(Q(s.bottomLabel));
    for (int c = 1; c < kTurnColumns; ++c) {
        // On cards the bottom label spans columns 0 to 2, so the fields under columns 1 and 2 are
        // hidden.
        m_bottom[c]->setVisible(!card || c >= 3);
        m_bottom[c]->setText(Q(s.bottom[c]));
    }
    // The first fit happens here when the view is already shown with a width, and in resizeEvent
    // otherwise.
    if (!m_sized && isVisible() && m_list->width() > 0) {
        m_sized = true;
        Place();
        FitColumns();
    }
    m_list->Reload();
    m_list->clearSelection();
    // A negative index means nothing is selected at this level.
    if (s.selected >= 0) {
        m_list->SelectRow(s.selected);
        m_list->scrollTo(m_list->model()->index(s.selected, 0));
    }
    Place();
}

void CTurnView::Place() {
    const CTurnScreen& s = m_levels.Screen();
    const int w = width();
    const int h = height();
    // The analytic card's subtitle pushes every lower row down by kRow.
    const int shift = s.level == TurnLevel::AnalyticCard ? kRow : 0;
    const bool card = s.cardColumns;
    m_title->setGeometry(kInset, 0, w - 2 * kInset, kRow);
    m_subtitle->setGeometry(kInset, kRow, w - 2 * kInset, kRow);

    // Cards leave a row at 28 for the top label and fields, so their group headers start at 49.
    // For example, an analytic card gives groupsY 70, listY 91 and topY 49.
    const int groupsY = (card ? 49 : 28) + shift;
    const int listY = groupsY + kRow;
    m_list->setGeometry(kInset, listY, std::max(0, w - 2 * kInset),
                        std::max(0, h - kBottom - listY));

    // x of a column's left edge in the view, wherever the list is scrolled.
    QHeaderView* header = m_list->horizontalHeader();
    // sectionViewportPosition counts from the list's viewport and goes negative as the list
    // scrolls, so each x follows the scrolling.
    const int left = kInset + m_list->frameWidth();
    auto x = [&](int c) { return left + header->sectionViewportPosition(c); };
    auto span = [&](int first, int last) { return x(last) + m_list->columnWidth(last) - x(first); };
    for (int g = 0; g < 3; ++g)
        m_groups[g]->setGeometry(x(1 + 2 * g), groupsY, span(1 + 2 * g, 2 + 2 * g), kRow);
    if (card) {
        const int topY = 28 + shift;
        // The top label spans columns 3 and 4, and the two top fields sit over columns 5 and 6.
        m_topLabel->setGeometry(x(3), topY, span(3, 4), kRow);
        for (int i = 0; i < 2; ++i)
            m_top[i]->setGeometry(x(5 + i), topY, m_list->columnWidth(5 + i), kRow);
    }
    // The bottom row starts 2 pixels below the list's bottom edge.
    const int bottomY = h - kBottom + 2;
    if (card)
        m_bottomLabel->setGeometry(x(0), bottomY, span(0, 2), kRow);
    else
        m_bottomLabel->setGeometry(x(0), bottomY, m_list->columnWidth(0), kRow);
    for (int c = 1; c < kTurnColumns; ++c)
        m_bottom[c]->setGeometry(x(c), bottomY, m_list->columnWidth(c), kRow);
}

void CTurnView::FitColumns() {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Subtracts the vertical scroll bar and 4 pixels for the list's frame from the width given to
    // FittedWidths.
    const std::vector<int> widths = FittedWidths(m_list->width() - scrollBar - 4);
    for (int c = 0; c < kTurnColumns; ++c)
        m_list->setColumnWidth(c, widths[c]);
    Place();
}

void CTurnView::DrillDown() {
    const int row = m_list->CurrentRow();
    // Leaves nothing to do when there is no current row or it is out of range; OnUpdateCommand
    // disables Ctrl+Enter on the same condition.
    if (row < 0 || row >= m_list->ItemCount())
        return;
    CTurnOperationRef ref;
    CTurnLevels::Drill result = CTurnLevels::Drill::Nothing;
    {
        CWaitCursor wait;
        // m_levels either changes level itself or fills `ref` with the operation of the line.
        result = m_levels.DrillDown(row, ref);
    }
    // A line that opens nothing leaves the list and its selection alone.
    if (result == CTurnLevels::Drill::Descended)
        Fill([] {});
    else if (result == CTurnLevels::Drill::Operation)
        OpenOperation(ref);
}

void CTurnView::LevelUp() {
    if (!m_levels.CanGoUp())
        return;
    Fill([this] { m_levels.GoUp(); });
}

void CTurnView::OpenOperation(const CTurnOperationRef& ref) {
    // Outside a main window (a view on its own) the operation is only shown.
    CTurnOperationDlg dialog(m_doc.Books(), ref.journal, ref.rec, m_app.threeDigits,
                             !m_app.hideTaxInfo, m_frame != nullptr, this);
    // The operation is shown in its journal only when the dialog was accepted and a frame exists.
    if (m_runOperation(dialog) == QDialog::Accepted && m_frame)
        m_frame->ShowOperation(ref.journal, ref.rec);
}

bool CTurnView::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.id()) {
    case ID_LEVEL_UP:
        ui.Enable(m_levels.CanGoUp());
        return true;
    case ID_KEY_CTRL_ENTER:
        // Ctrl+Enter is enabled only while DrillDown's own row check would pass.
        ui.Enable(m_list->CurrentRow() >= 0 && m_list->CurrentRow() < m_list->ItemCount());
        return true;
    case ID_OPTIMAL_WIDTH:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        return true;
    }
    return false;
}

bool CTurnView::OnCommand(int id) {
    switch (id) {
    case ID_LEVEL_UP:
        LevelUp();
        return true;
    case ID_KEY_CTRL_ENTER:
        DrillDown();
        return true;
    case ID_OPTIMAL_WIDTH:
        FitColumns();
        return true;
    case ID_FILE_PRINT:
        // Each print or preview builds the table afresh from the current screen.
        CTablePrinter(CTablePrinter::DefaultFont()).Print(this, BuildPrintTable());
        return true;
    case ID_FILE_PRINT_PREVIEW:
        CTablePrinter(CTablePrinter::DefaultFont()).Preview(this, BuildPrintTable());
        return true;
    }
    return false;
}

bool CTurnView::PrintContent(CPrintTable& table) {
    table = BuildPrintTable();
    return true;
}

CPrintTable CTurnView::BuildPrintTable() const {
    const CTurnScreen& s = m_levels.Screen();
    CPrintTable table;
    table.landscape = true;
    const bool card = s.cardColumns;
    // Sheets: the "А" mark of accounts with analytic subaccounts, the account
    // and six amounts; cards: the date, the two accounts and four amounts.
    const size_t first = card ? 0 : 1;
    if (!card)
        table.columns.push_back({"", kMarkMm / kPageMm, PrintAlign::Left});
    table.columns.push_back({card ? "Дата" : (s.level == TurnLevel::MainSheet ? "Счёт" : "Субчёт"),
                             (card ? kMarkMm + kAccountMm : kAccountMm) / kPageMm,
                             PrintAlign::Left});
    for (int c = 1; c < kTurnColumns; ++c)
        table.columns.push_back({c % 2 ? "Дебет" : "Кредит", kAmountMm / kPageMm,
                                 card && c < 3 ? PrintAlign::Left : PrintAlign::Right});
    for (size_t g = 0; g < 3; ++g) {
        std::string text;
        if (card)
            text = g == 0 ? "Счета" : g == 1 ? "Обороты" : "Сальдо";
        else
            text = g == 0 ? "Сальдо на " + s.date1 : g == 1 ? "Обороты" : "Сальдо на " + s.date2;
        // Each group spans two columns: sheets use printed columns 2–3, 4–5 and 6–7, and cards use
        // 1–2, 3–4 and 5–6.
        table.groups.push_back({text, first + 1 + 2 * g, 2});
    }
    if (s.level == TurnLevel::MainSheet)
        table.title = {"Оборотно-сальдовая ведомость"};
    else {
        table.title = {s.title};
        if (!s.subtitle.empty())
            table.title.push_back(s.subtitle);
    }

    if (card) {
        // The opening row of a card: its text spans the first three columns, and the opening debit
        // and credit go under the last two.
        CPrintRow opening;
        opening.cells.assign(kTurnColumns, "");
        opening.cells[0] = "Сальдо на " + s.date1;
        opening.span = 3;
        opening.cells[5] = FormatMoney(s.opening[0]);
        opening.cells[6] = FormatMoney(s.opening[1]);
        opening.bold = true;
        table.rows.push_back(std::move(opening));
    }
    for (const CTurnLine& line : s.lines) {
        CPrintRow row;
        if (!card)
            row.cells.push_back(line.analytics ? "А" : "");
        for (const std::string& cell : line.cells)
            row.cells.push_back(cell);
        table.rows.push_back(std::move(row));
    }
    CPrintRow last;
    last.bold = true;
    last.ruleAbove = true;
    if (card) {
        last.cells.assign(kTurnColumns, "");
        last.cells[0] = "Обороты и сальдо на " + s.date2;
        last.span = 3;
        // totals[2] to totals[5] go into cells 3 to 6, under the turnover and closing-balance
        // columns; cells 1 and 2 stay empty.
        for (int c = 2; c < 6; ++c)
            last.cells[c + 1] = FormatMoney(s.totals[c]);
    } else {
        // On sheets the mark cell is empty and "Итого" stands in the account column, followed by
        // one cell per total.
        last.cells = {"", "Итого"};
        for (const Currency& total : s.totals)
            last.cells.push_back(FormatMoney(total));
    }
    table.rows.push_back(std::move(last));
    return table;
}
