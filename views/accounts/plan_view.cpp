/*
 * Shows the chart of accounts, or the analytic subaccounts of one account, in a single list that
 * switches between the two. CPlanList, the list widget, asks the view for the row count, cell
 * texts and icons. The view answers from m_plan according to m_mode and m_account. The list's add,
 * change, remove, copy and paste operations call back into the view. For add and change the view
 * fills a CAccountForm, runs CAccountDialog and lets m_plan apply the form; each successful add,
 * change, delete or paste then reloads the list and reselects a row. Opening an account's
 * subaccounts remembers its chart row in m_chartPos, and going back up looks the account up again
 * by its id.
 */
#include "views/accounts/plan_view.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "views/accounts/account_dialog.h"
#include "views/accounts/plan_icons.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Once ItemCount() reaches this value, canAdd refuses new rows.
constexpr int kMaxItems = 99999;
// These pixel widths are used when the columns are built and again by ID_OPTIMAL_WIDTH.
constexpr int kCodeWidth = 100;
constexpr int kNameWidth = 300;
constexpr int kCaptionHeight = 21;

} // namespace

// The list of the view: its rows are the view's.
class CPlanList : public CListViewBase {
public:
    // The list holds no rows of its own: every count, text and icon is asked of the view at the
    // moment the list needs it.
    explicit CPlanList(CPlanView* view) : CListViewBase("PlanView", view), m_view(view) {}

    int ItemCount() const override { return m_view->ItemCount(); }
    std::string CellText(int row, int column) const override {
        return m_view->CellText(row, column);
    }
    QIcon CellIcon(int row, int column) const override { return m_view->CellIcon(row, column); }
    // The print title is replaced by ShowMode each time the mode changes.
    std::vector<std::string> PrintTitle() const override { return m_title; }
    void SetPrintTitle(std::vector<std::string> title) { m_title = std::move(title); }

private:
    CPlanView* m_view;
    std::vector<std::string> m_title;
};

CPlanView::CPlanView(CAppState& app, CVekDoc& doc, IPrompt& prompt, QWidget* parent)
    : QWidget(parent), m_plan(doc, app, prompt), m_caption1(new QLabel(this)),
      m_caption2(new QLabel(this)), m_list(new CPlanList(this)) {
    setObjectName("planView");
    m_list->setObjectName("planList");
    QFont bold = m_caption1->font();
    bold.setBold(true);
    for (QLabel* caption : {m_caption1, m_caption2}) {
        caption->setFixedHeight(kCaptionHeight);
        caption->setContentsMargins(6, 0, 6, 0);
    }
    m_caption1->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption1);
    layout->addWidget(m_caption2);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);
    // Each operation is a lambda on this view. canAdd is checked against kMaxItems, and format
    // picks the clipboard format of the current mode.
    m_list->SetOperations(prompt, {.add = [this] { Add(); },
                                   .canAdd = [this] { return ItemCount() < kMaxItems; },
                                   .change = [this] { Change(); },
                                   .remove = [this] { return Delete(); },
                                   .format =
                                       [this] {
                                           return m_mode == PlanMode::Accounts
                                                      ? kPlanAccountFormat
                                                      : kPlanAnalyticFormat;
                                       },
                                   .copy = [this](CClipEntry& entry) { return Copy(entry); },
                                   .paste = [this](const std::string& block) { Paste(block); }});
    // Command keys go through RunCommand, the same path row activation takes.
    m_list->SetCommandKeys([this](int id) { RunCommand(id); });
    m_list->setIconSize(QSize(16, 16));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // In the subaccount list activation does nothing, because subaccounts have no deeper level.
    connect(m_list, &CListViewBase::rowActivated, this, [this](int) {
        // Double click and Enter open the analytic subaccounts of an account.
        if (m_mode == PlanMode::Accounts)
            RunCommand(ID_KEY_CTRL_ENTER);
    });
    // The view starts on the chart with the first row selected.
    ShowMode(PlanMode::Accounts, 0);
}

CPlanView::~CPlanView() = default;

CListViewBase* CPlanView::List() const {
    return m_list;
}

// Forgets any open account and its remembered row, then returns to the chart.
void CPlanView::OnInitialUpdate() {
    m_account = -1;
    m_chartPos = 0;
    ShowMode(PlanMode::Accounts, 0);
}

void CPlanView::showEvent(QShowEvent* event) {
    // The chart's codes may have changed width while the view was hidden.
    m_list->Reload();
    QWidget::showEvent(event);
}

// Sets the captions, columns and print title for the mode before Reload, so the list is rebuilt
// for the new mode. Select runs last, once the rows exist.
void CPlanView::ShowMode(PlanMode mode, int row) {
    m_mode = mode;
    const bool chart = mode == PlanMode::Accounts;
    m_caption1->setText(QString::fromUtf8(chart ? "План счетов" : "Аналитические субсчета"));
    const std::string accountLine = chart ? std::string() : m_plan.AccountCaption(m_account);
    m_caption2->setText(Q(accountLine));
    m_caption2->setVisible(!chart);
    // On paper the columns stand at 25 and 55 (names of analytic subaccounts
    // at 60) of the 20 .. 200 mm of an A4 page.
    const double codeShare = (chart ? 35.0 : 40.0) / 180.0;
    // For the chart, 35/180 ≈ 0.194 of the printed width goes to the code and ≈ 0.806 to the name.
    // For subaccounts the code gets 40/180 ≈ 0.222.
    m_list->SetColumns({{"Счёт", kCodeWidth, PrintAlign::Left, codeShare},
                        {"Наименование", kNameWidth, PrintAlign::Left, 1.0 - codeShare}});
    m_list->SetPrintTitle(chart ? std::vector<std::string>{"План счетов"}
                                : std::vector<std::string>{"План счетов", accountLine});
    m_list->Reload();
    Select(row);
}

int CPlanView::ItemCount() const {
    // In Analytics mode the count is that of m_account's subaccounts.
    return m_mode == PlanMode::Accounts ? m_plan.AccountCount() : m_plan.AnalyticCount(m_account);
}

std::string CPlanView::CellText(int row, int column) const {
    if (m_mode == PlanMode::Accounts)
        return column == 0 ? m_plan.CodeAt(row) : m_plan.NameAt(row);
    // Subaccount rows show the short name in the code column.
    return column == 0 ? m_plan.ShortNameAt(m_account, row) : m_plan.AnalyticNameAt(m_account, row);
}

QIcon CPlanView::CellIcon(int row, int column) const {
    if (m_mode != PlanMode::Accounts || column != 0)
        return {};
    // Icons appear only in the chart's code column, and are chosen by the row's position in the
    // books.
    return PlanRowIcon(PlanIconAt(m_plan.Books(), row));
}

// Select allows the current row to be ItemCount(), one past the last item. That row and -1 are not
// items.
bool CPlanView::OnRealRow() const {
    const int row = m_list->CurrentRow();
    return row >= 0 && row < ItemCount();
}

void CPlanView::Select(int row) {
    // With 5 items, Select(9) selects row 5 and Select(-1) selects row 0.
    m_list->SelectRow(std::clamp(row, 0, ItemCount()));
}

bool CPlanView::PrintContent(CPrintTable& table) {
    table = m_list->BuildPrintTable();
    return true;
}

// ------------------------------------------------------------- commands

bool CPlanView::OnUpdateCommand(CCmdUI& ui) {
    const bool chart = m_mode == PlanMode::Accounts;
    switch (ui.id()) {
    // Level up is enabled only in the subaccount list. Ctrl+Enter is enabled only on a real chart
    // row.
    case ID_LEVEL_UP:
        ui.Enable(!chart);
        return true;
    case ID_KEY_CTRL_ENTER:
        ui.Enable(chart && OnRealRow());
        return true;
    }
    // Any other command is left to the list.
    return m_list->OnUpdateCommand(ui);
}

bool CPlanView::OnCommand(int id) {
    switch (id) {
    case ID_LEVEL_UP:
        LevelUp();
        return true;
    case ID_KEY_CTRL_ENTER:
        OpenAnalytics();
        return true;
    // Resets both columns to their starting widths.
    case ID_OPTIMAL_WIDTH:
        m_list->setColumnWidth(0, kCodeWidth);
        m_list->setColumnWidth(1, kNameWidth);
        return true;
    }
    return m_list->OnCommand(id);
}

bool CPlanView::RunCommand(int id) {
    return RunIfEnabled(*this, id);
}

// The dialog writes into form only when OK is accepted, and then this returns true.
bool CPlanView::RunDialog(CAccountForm& form) {
    CAccountDialog dialog(m_plan, form, this);
    return dialog.exec() == QDialog::Accepted;
}

void CPlanView::Add() {
    CAccountForm form =
        m_mode == PlanMode::Accounts ? m_plan.AddAccountForm() : m_plan.AddAnalyticForm(m_account);
    if (!RunDialog(form))
        return;
    // Apply receives the current row and returns the position to select once the list is reloaded.
    const int pos = m_plan.Apply(form, m_list->CurrentRow());
    m_list->Reload();
    Select(pos);
}

void CPlanView::Change() {
    if (!OnRealRow())
        return;
    const int row = m_list->CurrentRow();
    CAccountForm form = m_mode == PlanMode::Accounts ? m_plan.ChangeAccountForm(row)
                                                     : m_plan.ChangeAnalyticForm(m_account, row);
    if (!RunDialog(form))
        return;
    const int pos = m_plan.Apply(form, row);
    m_list->Reload();
    Select(pos);
}

bool CPlanView::Delete() {
    if (!OnRealRow())
        return false;
    const int row = m_list->CurrentRow();
    // After a deletion the same row index is selected again, so the next row, clamped by Select,
    // becomes current.
    const bool deleted = m_mode == PlanMode::Accounts ? m_plan.DeleteAccount(row)
                                                      : m_plan.DeleteAnalytic(m_account, row);
    if (deleted) {
        m_list->Reload();
        Select(row);
    }
    return deleted;
}

// The block is what Paste takes back. The text is the two cells separated by a tab.
bool CPlanView::Copy(CClipEntry& entry) const {
    if (!OnRealRow())
        return false;
    const int row = m_list->CurrentRow();
    if (m_mode == PlanMode::Accounts) {
        entry.block = m_plan.CopyAccount(row);
        entry.text = m_plan.CodeAt(row) + "\t" + m_plan.NameAt(row);
    } else {
        entry.block = m_plan.CopyAnalytic(m_account, row);
        entry.text =
            m_plan.ShortNameAt(m_account, row) + "\t" + m_plan.AnalyticNameAt(m_account, row);
    }
    return true;
}

void CPlanView::Paste(const std::string& block) {
    // An empty block is refused by the rules with their own message.
    const int pos = m_mode == PlanMode::Accounts ? m_plan.PasteAccount(block)
                                                 : m_plan.PasteAnalytic(m_account, block);
    // A negative position means the paste was refused, and the list is left as it was.
    if (pos < 0)
        return;
    m_list->Reload();
    Select(pos);
}

void CPlanView::OpenAnalytics() {
    if (m_mode != PlanMode::Accounts || !OnRealRow())
        return;
    const int row = m_list->CurrentRow();
    // A first-order account with subaccounts takes no analytic subaccounts.
    if (HasSubaccountsAt(m_plan.Books(), row))
        return;
    m_chartPos = row;
    // The account is kept by id, so its subaccounts stay tied to it even if chart rows move.
    m_account = m_plan.AccountId(row);
    ShowMode(PlanMode::Analytics, 0);
}

void CPlanView::LevelUp() {
    if (m_mode != PlanMode::Analytics)
        return;
    // The account's row may have moved while its subaccounts were shown.
    const int pos = m_plan.AccountPos(m_account);
    // A position not below AccountCount() falls back to the row remembered when the subaccounts
    // were opened.
    ShowMode(PlanMode::Accounts, pos < m_plan.AccountCount() ? pos : m_chartPos);
}
