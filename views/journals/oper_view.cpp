/*
 * Shows the operation types of the current journal in a left list and the posting types of the
 * selected type in a right list. Both lists read their rows, cells and icons back from the view,
 * which asks COperTypes (m_rules). List commands go to whichever list last had the focus; their
 * operations call back into Add, Change, Delete, Copy, Paste and Move. These run a dialog through
 * m_runDialog, apply it through the rules and refill both lists with Fill at the rows to select.
 * The posting list shows the posting types of m_filledType and is disabled when the selected type
 * row is the new-entry row. Column widths are set once, when the view first has its real size, and
 * again on the optimal-width command.
 */
#include "views/journals/oper_view.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "views/journals/oper_dialogs.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Per posting column (name, debit, credit, coefficient); kMinSum and kMaxSum are their totals,
// 174+60+60+60 = 354 and 300+100+100+100 = 600, between which PostingWidths interpolates.
constexpr int kMinWidths[] = {174, 60, 60, 60};
constexpr int kMaxWidths[] = {300, 100, 100, 100};
constexpr int kMinSum = 354;
constexpr int kMaxSum = 600;

// The row pictures: a form with its posting lines, an empty form, a form
// already carrying operations (a tick), and the shared new-entry picture.
QIcon DrawIcon(OperTypeIcon kind) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x2a, 0x4a, 0x7a);
    const QColor paper(0xfd, 0xfb, 0xf0);
    if (kind == OperTypeIcon::Placeholder)
        return CListViewBase::NewEntryIcon();
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    if (kind != OperTypeIcon::WithoutPostings) {
        p.setPen(QPen(ink.lighter(140), 1));
        // Three lines, at y 4.5, 7.5 and 10.5, for every form kind except the empty one.
        for (double y = 4.5; y < 13; y += 3)
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
    }
    if (kind == OperTypeIcon::Used) {
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x3e), 2.2));
        p.drawLine(QPointF(6, 10), QPointF(9, 13.5));
        p.drawLine(QPointF(9, 13.5), QPointF(15, 5));
    }
    return QIcon(pm);
}

// One picture for every posting row.
QIcon PostingRowIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Debit to credit: two accounts joined by an arrow.
    p.setPen(QPen(QColor(0x2a, 0x4a, 0x7a), 1.5));
    p.drawRect(QRectF(1.5, 5.5, 4, 5));
    p.drawRect(QRectF(10.5, 5.5, 4, 5));
    p.drawLine(QPointF(5.5, 8), QPointF(10, 8));
    p.drawLine(QPointF(8, 6), QPointF(10, 8));
    p.drawLine(QPointF(8, 10), QPointF(10, 8));
    return QIcon(pm);
}

} // namespace

// One of the two lists; its rows and keys are the view's.
class COperList : public CListViewBase {
public:
    // The two lists differ only in their settings name and in which half of the view they read;
    // the view works on a single current row.
    COperList(COperView* view, bool postings)
        : CListViewBase(postings ? "OperCorView" : "OperView", view), m_view(view),
          m_postingsList(postings) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setIconSize(QSize(16, 16));
    }
    // Only real rows are counted; the row at index TypeRows() (one past the last), which Fill's
    // clamp can select, is the new-entry row.
    int ItemCount() const override {
        return m_postingsList ? m_view->PostingRows() : m_view->TypeRows();
    }
    std::string CellText(int row, int column) const override {
        return m_postingsList ? m_view->PostingCell(row, column) : m_view->TypeCell(row, column);
    }
    QIcon CellIcon(int row, int column) const override {
        // Only the first column carries a picture.
        if (column != 0)
            return {};
        return m_postingsList ? m_view->PostingIcon() : m_view->TypeIcon(row);
    }
    QIcon PlaceholderIcon() const override { return NewEntryIcon(); }

private:
    COperView* m_view;
    bool m_postingsList;
};

COperView::COperView(CAppState& app, CVekDoc& doc, IPrompt& prompt, QWidget* parent)
    : QWidget(parent), m_app(app), m_doc(doc), m_prompt(prompt), m_rules(doc, app, prompt),
      m_caption(new QLabel(this)), m_types(new COperList(this, false)),
      m_postings(new COperList(this, true)), m_runDialog([](QDialog& d) { return d.exec(); }) {
    setObjectName("operView");
    m_types->setObjectName("operTypes");
    m_postings->setObjectName("postingTypes");
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setFixedHeight(21);
    // The type columns start at the widths TypeWidths gives a narrow list; the posting columns
    // start at their minimums.
    m_types->SetColumns(
        {{"Тип операции", 120}, {"Документ", 43}, {"За период", 16, PrintAlign::Center}});
    m_postings->SetColumns({{"Тип проводки", kMinWidths[0]},
                            {"Дебет", kMinWidths[1]},
                            {"Кредит", kMinWidths[2]},
                            {"Коэффициент", kMinWidths[3], PrintAlign::Right}});
    auto* lists = new QHBoxLayout;
    lists->setSpacing(4);
    // Extra width is shared 2:3 between types and posting types.
    lists->addWidget(m_types, 2);
    lists->addWidget(m_postings, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 7);
    layout->setSpacing(3);
    layout->addWidget(m_caption);
    layout->addLayout(lists, 1);
    m_types->SetOperations(prompt, Operations(false));
    m_postings->SetOperations(prompt, Operations(true));
    m_types->installEventFilter(this);
    m_postings->installEventFilter(this);
    // The posting types follow the selected operation type.
    connect(m_types->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A move back to the row already shown changes nothing. Fill sets m_filledType to
                // -1 first, so its own SelectRow always refills from the first posting here, and
                // Fill's later FillPostings call then selects the wanted posting.
                if (current.row() != m_filledType)
                    FillPostings(0);
            });
    // The focus is set first so that OnRealRow and the command both refer to the list that was
    // activated: a real row is edited, the new-entry row adds.
    connect(m_types, &CListViewBase::rowActivated, this, [this](int) {
        FocusPostings(false);
        RunCommand(OnRealRow() ? ID_EDIT_CHANGE : ID_EDIT_ADD);
    });
    connect(m_postings, &CListViewBase::rowActivated, this, [this](int) {
        FocusPostings(true);
        RunCommand(OnRealRow() ? ID_EDIT_CHANGE : ID_EDIT_ADD);
    });
    setFocusProxy(m_types);
    // Starts on the first type and its first posting.
    Fill(0, 0);
}

COperView::~COperView() = default;

CListViewBase* COperView::TypeList() const {
    return m_types;
}

CListViewBase* COperView::PostingList() const {
    return m_postings;
}

void COperView::OnInitialUpdate() {
    Fill(0, 0);
}

void COperView::showEvent(QShowEvent* event) {
    // The current journal may have changed while the view was hidden.
    Fill(Type(), Posting());
    QWidget::showEvent(event);
    if (!m_widthsApplied) {
        // Activating the layout gives the lists their real widths before OptimalWidths reads them;
        // m_widthsApplied makes this happen once, in whichever of showEvent or resizeEvent comes
        // first.
        layout()->activate();
        m_widthsApplied = true;
        OptimalWidths();
    }
}

void COperView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Once, when the lists first have their real widths.
    if (!m_widthsApplied && isVisible() && layout()) {
        layout()->activate();
        m_widthsApplied = true;
        OptimalWidths();
    }
}

bool COperView::eventFilter(QObject* watched, QEvent* event) {
    // The list that last took the focus keeps receiving commands even after the focus leaves the
    // view.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_types)
            m_postingsFocused = false;
        else if (watched == m_postings)
            m_postingsFocused = true;
    }
    return QWidget::eventFilter(watched, event);
}

void COperView::FocusPostings(bool postings) {
    // A disabled posting list cannot take the focus, so the focus falls back to the types.
    if (postings && !m_postings->isEnabled())
        postings = false;
    m_postingsFocused = postings;
    (postings ? m_postings : m_types)->setFocus();
}

// ------------------------------------------------------------- rows

int COperView::TypeRows() const {
    return m_rules.TypeCount();
}

int COperView::PostingRows() const {
    // No filled type, or one out of range, gives an empty posting list.
    return m_filledType >= 0 && m_filledType < TypeRows() ? m_rules.PostingCount(m_filledType) : 0;
}

std::string COperView::TypeCell(int row, int column) const {
    switch (column) {
    case 0:
        return m_rules.TypeName(row);
    case 1:
        return m_rules.TypeDoc(row);
    default:
        // Column 2 and anything past it shows the period flag.
        return m_rules.TypePeriod(row) ? "*" : "";
    }
}

std::string COperView::PostingCell(int row, int column) const {
    // Reads the type the list was filled for, not the current type row.
    const CPostingRecord r = m_rules.PostingAt(m_filledType, row);
    switch (column) {
    case 0:
        return r.name;
    case 1:
        return r.debit;
    case 2:
        return r.credit;
    default:
        return r.factor;
    }
}

QIcon COperView::TypeIcon(int row) const {
    return DrawIcon(m_rules.IconAt(row));
}

QIcon COperView::PostingIcon() const {
    return PostingRowIcon();
}

void COperView::Fill(int type, int posting) {
    // m_filledType is -1 while the types reload, so the posting list reports no rows until
    // FillPostings refills it. The clamp lets `type` reach TypeRows(): deleting type 4 of 5 leaves
    // 4 rows, and clamp(4, 0, 4) selects the new-entry row.
    m_caption->setText(Q(m_rules.Caption()));
    m_filledType = -1;
    m_types->Reload();
    m_types->SelectRow(std::clamp(type, 0, TypeRows()));
    FillPostings(posting);
}

void COperView::FillPostings(int posting) {
    // Both no current row and the new-entry row leave m_filledType at -1 and the posting list
    // disabled.
    m_filledType = m_types->CurrentRow();
    const bool real = m_filledType >= 0 && m_filledType < TypeRows();
    if (!real)
        m_filledType = -1;
    m_postings->Reload();
    m_postings->setEnabled(real);
    if (real)
        m_postings->SelectRow(std::clamp(posting, 0, PostingRows()));
    else if (m_postingsFocused)
        FocusPostings(false);
}

// No current row counts as the new-entry row, TypeRows(); Posting() does the same for posting
// types.
int COperView::Type() const {
    const int row = m_types->CurrentRow();
    return row < 0 ? TypeRows() : row;
}

int COperView::Posting() const {
    const int row = m_postings->CurrentRow();
    return row < 0 ? PostingRows() : row;
}

bool COperView::OnRealRow() const {
    // On the posting list, a row is real only if its type is real too.
    return m_postingsFocused ? Posting() < PostingRows() && Type() < TypeRows()
                             : Type() < TypeRows();
}

// ------------------------------------------------------------- commands

CListOperations COperView::Operations(bool postings) {
    CListOperations ops;
    ops.add = [this, postings] { Add(postings); };
    // A posting needs the rules' consent for the current type; a paste of a posting needs a real
    // type, and a paste of a type needs a current journal.
    ops.canAdd = [this, postings] {
        return postings ? m_rules.CanAddPosting(Type()) : m_rules.CanAddType();
    };
    ops.change = [this, postings] { Change(postings); };
    ops.remove = [this, postings] { return Delete(postings); };
    ops.format = [postings] { return postings ? kPostingTypeFormat : kOperTypeFormat; };
    ops.copy = [this, postings](CClipEntry& entry) { return Copy(postings, entry); };
    ops.paste = [this, postings](const std::string& block) { Paste(postings, block); };
    ops.canPaste = [this, postings] {
        return postings ? Type() < TypeRows() : m_rules.Journal() >= 0;
    };
    ops.move = [this, postings](bool up) { Move(postings, up); };
    return ops;
}

bool COperView::OnUpdateCommand(CCmdUI& ui) {
    // These three work from either list; every other command goes to the focused list.
    switch (ui.id()) {
    case ID_OPTIMAL_WIDTH:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        return true;
    }
    return (m_postingsFocused ? m_postings : m_types)->OnUpdateCommand(ui);
}

bool COperView::OnCommand(int id) {
    switch (id) {
    case ID_OPTIMAL_WIDTH:
        OptimalWidths();
        return true;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW: {
        CPrintTable table;
        PrintContent(table);
        CTablePrinter printer(CTablePrinter::DefaultFont());
        if (id == ID_FILE_PRINT)
            printer.Print(this, table);
        else
            printer.Preview(this, table);
        return true;
    }
    }
    return (m_postingsFocused ? m_postings : m_types)->OnCommand(id);
}

bool COperView::RunCommand(int id) {
    return RunIfEnabled(*this, id);
}

void COperView::Add(bool postings) {
    // ConfirmPostingChange may stop a posting edit before any dialog opens. ApplyType and
    // ApplyPosting return the row of the stored entry, which Fill then selects.
    const int type = Type();
    if (!postings) {
        COperTypeForm form = m_rules.AddTypeForm();
        COperTypeDialog dialog(m_rules, form, this);
        if (m_runDialog(dialog) != QDialog::Accepted)
            return;
        Fill(m_rules.ApplyType(form, type), 0);
        return;
    }
    if (!m_rules.ConfirmPostingChange(type))
        return;
    CPostingTypeForm form = m_rules.AddPostingForm();
    CPostingTypeDialog dialog(m_rules, type, form, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    Fill(type, m_rules.ApplyPosting(type, form, Posting()));
}

void COperView::Change(bool postings) {
    const int type = Type();
    if (!postings) {
        COperTypeForm form = m_rules.ChangeTypeForm(type);
        COperTypeDialog dialog(m_rules, form, this);
        if (m_runDialog(dialog) != QDialog::Accepted)
            return;
        // Posting() keeps the posting selection across the refill.
        Fill(m_rules.ApplyType(form, type), Posting());
        return;
    }
    if (!m_rules.ConfirmPostingChange(type))
        return;
    CPostingTypeForm form = m_rules.ChangePostingForm(type, Posting());
    CPostingTypeDialog dialog(m_rules, type, form, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    Fill(type, m_rules.ApplyPosting(type, form, Posting()));
}

bool COperView::Delete(bool postings) {
    const int type = Type();
    const int posting = Posting();
    // Fill is given the old indices; its clamps move the selection to the new-entry row when the
    // last row went.
    const bool deleted = postings ? m_rules.DeletePosting(type, posting) : m_rules.DeleteType(type);
    if (deleted)
        Fill(type, posting);
    return deleted;
}

bool COperView::Copy(bool postings, CClipEntry& entry) const {
    const int type = Type();
    if (postings) {
        const CPostingRecord r = m_rules.PostingAt(type, Posting());
        entry.block = m_rules.CopyPosting(type, Posting());
        // The plain text is tab-separated, for example "name\tdebit\tcredit\tfactor"; the block
        // comes from the rules. Copy always reports success.
        entry.text = r.name + "\t" + r.debit + "\t" + r.credit + "\t" + r.factor;
    } else {
        entry.block = m_rules.CopyType(type);
        entry.text = m_rules.TypeName(type);
    }
    return true;
}

void COperView::Paste(bool postings, const std::string& block) {
    // An empty block is refused by the rules with their own message.
    const int type = Type();
    if (postings) {
        // A negative row means the rules refused the paste, so nothing is refilled.
        const int pos = m_rules.PastePosting(type, block, Posting());
        if (pos >= 0)
            Fill(type, pos);
    } else {
        const int pos = m_rules.PasteType(block, type);
        if (pos >= 0)
            Fill(pos, 0);
    }
}

void COperView::Move(bool postings, bool up) {
    const int type = Type();
    if (postings) {
        // On success the selection follows the moved row one step up or down.
        if (m_rules.MovePosting(type, Posting(), up))
            Fill(type, Posting() + (up ? -1 : 1));
    } else if (m_rules.MoveType(type, up)) {
        Fill(type + (up ? -1 : 1), 0);
    }
}

std::vector<int> COperView::TypeWidths(int listWidth, int scrollBar) {
    // The name column takes all but 63 of the usable width, never less than 120 (183 - 63): width
    // 300 with a 17 scroll bar gives a = 283 and {220, 43, 16}.
    const int a = listWidth - scrollBar;
    return {a >= 183 ? a - 63 : 120, 43, 16};
}

std::vector<int> COperView::PostingWidths(int listWidth, int scrollBar) {
    // Between the bounds every column grows by the same percentage of its range, and the last
    // takes what remains so the total is exactly b. Width 500 with a 17 scroll bar: b = 479, p =
    // 125*100/246 = 50, widths 237, 80, 80 and 479 - 397 = 82.
    const int b = listWidth - scrollBar - 4;
    if (b <= kMinSum)
        return {kMinWidths[0], kMinWidths[1], kMinWidths[2], kMinWidths[3]};
    if (b >= kMaxSum)
        return {kMaxWidths[0], kMaxWidths[1], kMaxWidths[2], kMaxWidths[3]};
    const int p = (b - kMinSum) * 100 / (kMaxSum - kMinSum);
    std::vector<int> widths;
    int used = 0;
    for (int c = 0; c < 3; ++c) {
        widths.push_back(kMinWidths[c] + (kMaxWidths[c] - kMinWidths[c]) * p / 100);
        used += widths.back();
    }
    widths.push_back(b - used);
    return widths;
}

void COperView::OptimalWidths() {
    // The style's scroll-bar width is kept free in both lists.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const std::vector<int> types = TypeWidths(m_types->width(), scrollBar);
    for (int c = 0; c < 3; ++c)
        m_types->setColumnWidth(c, types[c]);
    const std::vector<int> postings = PostingWidths(m_postings->width(), scrollBar);
    for (int c = 0; c < 4; ++c)
        m_postings->setColumnWidth(c, postings[c]);
}

bool COperView::PrintContent(CPrintTable& table) {
    // The columns stand where the paper form has them, in 297ths of the width.
    table = {};
    table.title = {m_rules.Caption()};
    table.columns = {{"Типы операций", 151.0 / 297},
                     {"Док.", 13.0 / 297},
                     {"За", 13.0 / 297, PrintAlign::Center},
                     {"Дебет", 40.0 / 297},
                     {"Кредит", 40.0 / 297},
                     {"Коэффициент", 28.0 / 297, PrintAlign::Right}};
    for (int t = 0; t < TypeRows(); ++t) {
        const COperTypeRecord r = m_rules.TypeAt(t);
        CPrintRow row;
        // A rule is drawn above every type but the first.
        row.cells = {r.name, r.doc, r.period == 1 ? "*" : "", "", "", ""};
        row.ruleAbove = t > 0;
        // A type with a single posting type prints it on its own row.
        if (r.postings.size() == 1) {
            row.cells[3] = r.postings[0].debit;
            row.cells[4] = r.postings[0].credit;
            row.cells[5] = r.postings[0].factor;
        }
        table.rows.push_back(row);
        // With two or more posting types they follow on indented rows of their own; a type with
        // none prints only its own row. PrintContent always reports success.
        if (r.postings.size() >= 2)
            for (const CPostingRecord& p : r.postings)
                table.rows.push_back({{"    " + p.name, "", "", p.debit, p.credit, p.factor}});
    }
    return true;
}
