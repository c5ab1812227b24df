/*
 * Lets the user pick an account of the chart, an analytic subaccount of one account, or both in
 * turn, from one modal list. Each static Pick function builds a picker in one Mode, runs it, and
 * copies the chosen identifiers back only when the dialog is accepted. The list shows either the
 * accounts or the analytic subaccounts of m_account, and every row stores its item identifier
 * under kIdRole for accept() to read. In AccountAndAnalytic mode accept() switches the list to
 * subaccounts instead of closing, and Backspace switches it back. A timer and currentItemChanged
 * keep OK off when there is no row or the row is a parent account.
 */
#include "views/accounts/account_picker.h"

#include "accounts/plan.h"
#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"
#include "views/accounts/plan_icons.h"
#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The item data role that holds the row's identifier in column 0. Qt::UserRole is the first role
// Qt leaves to applications.
constexpr int kIdRole = Qt::UserRole;

} // namespace

bool CAccountPicker::PickAccount(QWidget* parent, const CVariantTree& books, bool threeDigits,
                                 int& account) {
    CAccountPicker picker(books, threeDigits, Mode::Account, account, -1, parent);
    if (picker.exec() != QDialog::Accepted)
        return false;
    account = picker.Account();
    return true;
}

bool CAccountPicker::PickAccountCode(QWidget* parent, const CVariantTree& books, bool threeDigits,
                                     std::string& code) {
    // The account found for the typed code is the preselection. An identifier that matches no row
    // leaves the first row current in ShowAccounts.
    int account = FindAccount(books, CodeNumber(code), CodeSubaccount(code), -1);
    if (!PickAccount(parent, books, threeDigits, account))
        return false;
    // The returned code is rebuilt from the chosen account, so it follows threeDigits rather than
    // the way the user typed it.
    code = AccountCodeOf(books, account, threeDigits);
    return true;
}

bool CAccountPicker::PickAnalytic(QWidget* parent, const CVariantTree& books, bool threeDigits,
                                  int account, int& analytic) {
    // In Analytic mode the account is fixed, and only its subaccounts are listed.
    CAccountPicker picker(books, threeDigits, Mode::Analytic, account, analytic, parent);
    if (picker.exec() != QDialog::Accepted)
        return false;
    analytic = picker.Analytic();
    return true;
}

bool CAccountPicker::PickAccountAndAnalytic(QWidget* parent, const CVariantTree& books,
                                            bool threeDigits, int& account, int& analytic) {
    CAccountPicker picker(books, threeDigits, Mode::AccountAndAnalytic, account, analytic, parent);
    if (picker.exec() != QDialog::Accepted)
        return false;
    account = picker.Account();
    analytic = picker.Analytic();
    return true;
}

CAccountPicker::CAccountPicker(const CVariantTree& books, bool threeDigits, Mode mode, int account,
                               int analytic, QWidget* parent)
    : QDialog(parent), m_books(books), m_threeDigits(threeDigits), m_mode(mode), m_account(account),
      m_analytic(analytic), m_list(new QTreeWidget(this)), m_buttons(OkCancelButtons(this)) {
    setObjectName("accountPicker");
    m_list->setColumnCount(2);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionsMovable(false);
    m_list->setColumnWidth(0, 100);
    m_list->setMinimumSize(460, 320);
    // Double click calls accept() directly, and accept() does nothing on a parent account or when
    // no row is current.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { UpdateOk(); });
    // The filter lets Backspace return from the subaccounts to the accounts.
    m_list->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_buttons);

    // Analytic mode opens on the subaccount list. The other two modes open on the accounts.
    if (mode == Mode::Analytic)
        ShowAnalytics(analytic);
    else
        ShowAccounts(account);
    // Whatever else changes the list, OK follows the current row.
    m_timer.setInterval(100);
    // The timer runs UpdateOk every 100 ms, alongside currentItemChanged.
    connect(&m_timer, &QTimer::timeout, this, &CAccountPicker::UpdateOk);
    m_timer.start();
    m_list->setFocus();
}

void CAccountPicker::ShowAccounts(int select) {
    m_showingAnalytics = false;
    setWindowTitle(QString::fromUtf8("Выберите счёт"));
    m_list->setHeaderLabels({QString::fromUtf8("Счёт"), QString::fromUtf8("Наименование")});
    m_list->clear();
    const int n = m_books.GetCount(schema::kPlan);
    QTreeWidgetItem* current = nullptr;
    for (int p = 0; p < n; ++p) {
        const int id = m_books.GetItemId(schema::kPlan, p);
        auto* item = new QTreeWidgetItem(
            m_list, {Q(AccountCodeOf(m_books, id, m_threeDigits)), Q(AccountNameOf(m_books, id))});
        // The icon is chosen by the row's position p in the plan.
        item->setIcon(0, PlanRowIcon(PlanIconAt(m_books, p)));
        item->setData(0, kIdRole, id);
        // The first row stays current until a row whose id equals select appears. If several rows
        // match, the last one wins. With no match the first row stays current.
        if (id == select || !current)
            current = item;
    }
    if (current) {
        m_list->setCurrentItem(current);
        m_list->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    }
    UpdateOk();
}

void CAccountPicker::ShowAnalytics(int select) {
    m_showingAnalytics = true;
    setWindowTitle(QString::fromUtf8("Выберите аналитический субсчёт для счёта ") +
                   Q(AccountCodeOf(m_books, m_account, m_threeDigits)));
    m_list->setHeaderLabels({QString::fromUtf8("Субсчёт"), QString::fromUtf8("Наименование")});
    m_list->clear();
    // Each account's subaccounts are kept in their own list, named by schema::AnalyticList. The
    // code column shows that list's kCount3 field.
    const std::string list = schema::AnalyticList(m_account);
    const int n = m_books.GetCount(list);
    QTreeWidgetItem* current = nullptr;
    for (int p = 0; p < n; ++p) {
        const int id = m_books.GetItemId(list, p);
        auto* item =
            new QTreeWidgetItem(m_list, {Q(m_books.GetField(list, p, schema::kCount3).str()),
                                         Q(m_books.GetField(list, p, schema::kName).str())});
        item->setData(0, kIdRole, id);
        if (id == select || !current)
            current = item;
    }
    if (current)
        m_list->setCurrentItem(current);
    UpdateOk();
}

// This only answers true in the account list. There, a row's top-level index equals its position
// in kPlan, because ShowAccounts adds exactly one row per position, in order.
bool CAccountPicker::CurrentIsParentAccount() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item && !m_showingAnalytics &&
           HasSubaccountsAt(m_books,
                            m_list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
}

// OK is enabled only when a row is current and that row is not a parent account.
void CAccountPicker::UpdateOk() {
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(m_list->currentItem() != nullptr && !CurrentIsParentAccount());
}

bool CAccountPicker::OkEnabled() const {
    return m_buttons->button(QDialogButtonBox::Ok)->isEnabled();
}

// The OK button's test is repeated here because double click reaches this method without going
// through the button.
void CAccountPicker::accept() {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item || CurrentIsParentAccount())
        return;
    const int id = item->data(0, kIdRole).toInt();
    if (m_showingAnalytics) {
        m_analytic = id;
        QDialog::accept();
        return;
    }
    // m_account is set first so that ShowAnalytics lists this account's subaccounts and Backspace
    // can reselect it.
    m_account = id;
    if (m_mode == Mode::AccountAndAnalytic) {
        if (HasAnalytics(m_books, id)) {
            // The initial analytic preselects here, or the first row when it is not in this
            // account's list.
            ShowAnalytics(m_analytic);
            return;
        }
        // An account without analytic subaccounts finishes at once, with analytic -1.
        m_analytic = -1;
    }
    QDialog::accept();
}

// Returning true consumes the key, so the list does not also treat it as typing.
bool CAccountPicker::eventFilter(QObject* watched, QEvent* event) {
    // Backspace reaches the list first, which would take it for a search.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace && m_showingAnalytics &&
        m_mode == Mode::AccountAndAnalytic) {
        ShowAccounts(m_account);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
