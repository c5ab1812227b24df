/*
 * Shows the initial balances as a three-column table with a totals bar beneath, either at the
 * level of accounts or inside one account's analytic subaccounts. CBeginBalances owns the rows and
 * the level; CBeginList reads its cells from it. Each edit or level switch is followed by Refresh
 * and a new selection, and by SetLevelColumns wherever the level may have moved. Entries are
 * edited in CBeginEntryDialog, run through m_runDialog, with m_picker as its account picker.
 */
#include "views/journals/begin_view.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/format.h"
#include "views/accounts/account_picker.h"
#include "views/accounts/plan_icons.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Columns on screen and on A4 paper: the printable width starts at 20/210 of
// the page and the amounts end at 150/210 and 180/210.
constexpr int kCodeWidth = 100;
// Both amount columns share one screen width; the totals bar has a fixed height that PlaceTotals
// also works from.
constexpr int kAmountWidth = 135;
constexpr double kPrintable = 180;
constexpr int kTotalsHeight = 28;

} // namespace

class CBeginList : public CListViewBase {
public:
    explicit CBeginList(const CBeginBalances& rules, QWidget* parent)
        : CListViewBase("BeginView", parent), m_rules(rules) {}

    int ItemCount() const override { return m_rules.Count(); }
    std::string CellText(int row, int column) const override {
        // Every column past the second shows the credit; the table has three.
        const CBeginRow r = m_rules.Row(row);
        switch (column) {
        case 0:
            return r.code;
        case 1:
            return FormatMoney(r.debit);
        default:
            return FormatMoney(r.credit);
        }
    }
    QIcon CellIcon(int row, int column) const override {
        if (column != 0)
            return {};
        // The pictures of the chart: an account with analytic subaccounts
        // opens into its lines.
        const bool analytics = m_rules.AccountLevel() && m_rules.Row(row).analytics;
        return PlanRowIcon(analytics ? PlanIcon::WithAnalytics : PlanIcon::Plain);
    }
    std::vector<std::string> PrintTitle() const override {
        std::vector<std::string> title{m_rules.Caption()};
        // Inside an account the print gets a second title line naming it, as the screen does.
        if (!m_rules.AccountLevel())
            title.push_back(m_rules.AccountLine());
        return title;
    }
    CPrintTable BuildPrintTable() const override {
        // The list's own table in portrait, with a bold total line under a rule added at the end.
        CPrintTable table = CListViewBase::BuildPrintTable();
        table.landscape = false;
        table.titleAlign = PrintAlign::Left; // from the left margin, 20/210 of the page
        CPrintRow total;
        total.cells = {"Итого", FormatMoney(m_rules.TotalDebit()),
                       FormatMoney(m_rules.TotalCredit())};
        total.bold = true;
        total.ruleAbove = true;
        table.rows.push_back(std::move(total));
        return table;
    }

private:
    const CBeginBalances& m_rules;
};

CBeginView::CBeginView(CAppState& app, CVekDoc& doc, IPrompt& prompt, QWidget* parent)
    : QWidget(parent), m_app(app), m_doc(doc), m_prompt(prompt), m_rules(doc, app, prompt),
      m_runDialog([](CBeginEntryDialog& d) { return d.exec(); }) {
    // Turns the typed code into the rules' choice id, lets the user pick an account or, inside an
    // account, one of its analytic subaccounts, and writes the choice's code back only when
    // something was picked.
    m_picker = [this](QWidget* parent, std::string& code) {
        int id = m_rules.ChoiceOfCode(code);
        const bool picked =
            m_rules.AccountLevel()
                ? CAccountPicker::PickAccount(parent, m_doc.Books(), m_app.threeDigits, id)
                : CAccountPicker::PickAnalytic(parent, m_doc.Books(), m_app.threeDigits,
                                               m_rules.OpenAccount(), id);
        if (picked)
            code = m_rules.CodeOfChoice(id);
        return picked;
    };
    m_caption = new QLabel(this);
    m_account = new QLabel(this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    setObjectName("beginView");
    m_list = new CBeginList(m_rules, this);
    m_list->setObjectName("balances");
    m_totalsBar = new QWidget(this);
    m_totalsBar->setFixedHeight(kTotalsHeight);
    // Three read-only fields that never take the focus: the first, frameless, holds the word
    // "Итого", the other two the debit and credit totals.
    for (QLineEdit*& field : m_totals) {
        field = new QLineEdit(m_totalsBar);
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_totals[0]->setFrame(false);
    m_totals[0]->setText(QString::fromUtf8("Итого  "));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(m_caption);
    layout->addWidget(m_account);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_totalsBar);
    // Columns are set before the first Refresh, which places the totals under them.
    SetLevelColumns();
    setFocusProxy(m_list);
    m_list->SetOperations(prompt, {.add = [this] { AddEntry(); },
                                   .canAdd = [this] { return m_rules.CanAdd(); },
                                   .change = [this] { ChangeEntry(); },
                                   .remove = [this] { return DeleteEntry(); }});
    m_list->SetCommandKeys([this](int id) { RunIfEnabled(*this, id); });
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    // The totals move with every column resize and every horizontal scroll.
    connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { PlaceTotals(); });
    connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceTotals(); });
    // Activating a row enters it, as Ctrl+Enter does.
    connect(m_list, &CListViewBase::rowActivated, this, [this](int row) { Open(row); });
    Refresh();
}

CBeginView::~CBeginView() = default;

CListViewBase* CBeginView::List() const {
    return m_list;
}

void CBeginView::SetLevelColumns() {
    // Of the 180 printable units the code takes 100 (about 0.56) and each amount 30 (about 0.17).
    const double amountShare = 30 / kPrintable;
    m_list->SetColumns({
        {m_rules.CodeHeader(), kCodeWidth, PrintAlign::Left, 100 / kPrintable},
        {"Дебет", kAmountWidth, PrintAlign::Right, amountShare},
        {"Кредит", kAmountWidth, PrintAlign::Right, amountShare},
    });
}

void CBeginView::OnInitialUpdate() {
    // Other books: start again from the accounts.
    const bool wasAnalytic = !m_rules.AccountLevel();
    // Reset goes back to the account level; the columns are rebuilt only when the view had been
    // inside an account.
    m_rules.Reset();
    if (wasAnalytic)
        SetLevelColumns();
    Refresh();
    m_list->SelectRow(0);
}

void CBeginView::Refresh() {
    m_caption->setText(Q(m_rules.Caption()));
    m_account->setText(Q(m_rules.AccountLine()));
    m_account->setVisible(!m_rules.AccountLevel());
    m_list->Reload();
    // The two trailing spaces keep the right-aligned totals off the right edge of their fields.
    m_totals[1]->setText(Q(FormatMoney(m_rules.TotalDebit()) + "  "));
    m_totals[2]->setText(Q(FormatMoney(m_rules.TotalCredit()) + "  "));
    PlaceTotals();
}

void CBeginView::PlaceTotals() {
    // Each field sits under its column, as wide as it, wherever the list is
    // scrolled.
    const int left = m_list->geometry().x() - m_totalsBar->geometry().x() + m_list->frameWidth();
    for (int c = 0; c < 3; ++c) {
        const int x = left + m_list->horizontalHeader()->sectionViewportPosition(c);
        // Each field is 4 pixels shorter than the 28-pixel bar and starts 2 pixels down, so it
        // sits centred in it.
        m_totals[c]->setGeometry(x, 2, m_list->columnWidth(c), kTotalsHeight - 4);
    }
}

void CBeginView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The date or the chart may have changed while another view was shown.
    Refresh();
}

void CBeginView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceTotals();
}

int CBeginView::Row() const {
    const int row = m_list->CurrentRow();
    // No selection, or any row outside the entries, reads as −1, which the edit actions take as no
    // row.
    return row >= 0 && row < m_rules.Count() ? row : -1;
}

bool CBeginView::PrintContent(CPrintTable& table) {
    table = m_list->BuildPrintTable();
    return true;
}

bool CBeginView::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.id()) {
    case ID_LEVEL_UP:
        // Going up is possible only inside an account; other commands fall to the list.
        ui.Enable(!m_rules.AccountLevel());
        return true;
    case ID_KEY_CTRL_ENTER:
        ui.Enable(m_rules.CanOpen(Row()));
        return true;
    }
    return m_list->OnUpdateCommand(ui);
}

bool CBeginView::OnCommand(int id) {
    switch (id) {
    case ID_LEVEL_UP:
        LevelUp();
        return true;
    case ID_KEY_CTRL_ENTER:
        Open(Row());
        return true;
    case ID_OPTIMAL_WIDTH:
        m_list->setColumnWidth(0, kCodeWidth);
        m_list->setColumnWidth(1, kAmountWidth);
        m_list->setColumnWidth(2, kAmountWidth);
        return true;
    }
    return m_list->OnCommand(id);
}

void CBeginView::Open(int row) {
    // Open refuses rows it cannot enter; on success the level has changed, so the columns and
    // texts are rebuilt and the first row is selected.
    if (!m_rules.Open(row))
        return;
    SetLevelColumns();
    Refresh();
    m_list->SelectRow(0);
}

void CBeginView::LevelUp() {
    if (m_rules.AccountLevel())
        return;
    const int row = m_rules.LevelUp();
    SetLevelColumns();
    Refresh();
    m_list->SelectRow(row);
}

void CBeginView::AddEntry() {
    if (!m_rules.CanAdd())
        return;
    CBeginEntryDialog dialog(m_rules, m_rules.NewEntry(), -1, m_picker, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    // A new entry goes in at the selected row, or after the last one when none is selected; the
    // rules return where it ended up.
    const int at = Row() >= 0 ? Row() : m_rules.Count();
    const int row = m_rules.Add(at, dialog.Entry());
    Refresh();
    m_list->SelectRow(row);
}

void CBeginView::ChangeEntry() {
    const int row = Row();
    CBeginEntry entry;
    // A row EntryOf refuses opens no dialog.
    if (row < 0 || !m_rules.EntryOf(row, entry))
        return;
    CBeginEntryDialog dialog(m_rules, entry, row, m_picker, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    // Change returns the entry's row after the change, and that row is selected.
    const int now = m_rules.Change(row, dialog.Entry());
    Refresh();
    m_list->SelectRow(now);
}

bool CBeginView::DeleteEntry() {
    const int row = Row();
    if (row < 0 || !m_rules.Delete(row))
        return false;
    Refresh();
    // With 5 rows, deleting row 2 leaves 4 and selects the row that moved up into place 2.
    m_list->SelectRow(std::min(row, m_rules.Count()));
    return true;
}
