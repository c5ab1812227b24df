/*
 * Runs the add/change dialog for one operation of a journal and keeps its fields in step with the
 * selected operation type. The type list is polled every 100 ms. When the selected id differs from
 * m_shownType, TypeChanged re-reads that type's record. It then sets the document-type field,
 * enables or blanks the period and year, fills up to two analytic-choice rows and rebuilds the
 * postings preview. Choices live in m_op.choices as account/analytic pairs, written by ChoiceLeft,
 * PickChoice and accept. accept checks date, sum and texts in that order, then settles a choice
 * for every account before copying the fields into m_op.
 */
#include "views/journals/operation_dialog.h"

#include "document/app_state.h"
#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/typed_text.h"
#include "views/accounts/account_picker.h"
#include "widgets/date_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Leaving a text field trims it and collapses runs of blanks.
void NormaliseOnLeave(QLineEdit* edit) {
    // The field itself is the connection's context, so the lambda dies with it; it runs on
    // editingFinished, that is on Enter or when the field loses focus.
    QObject::connect(edit, &QLineEdit::editingFinished, edit,
                     [edit] { edit->setText(Q(CollapseWhiteSpace(S(edit->text())))); });
}

// Polling interval of the type selection, started in the constructor and restarted when accept's
// picker is cancelled.
constexpr int kTimerMs = 100;

} // namespace

COperationDialog::COperationDialog(const CVariantTree& books, const CAppState& app, int journal,
                                   COperationData op, bool adding, IPrompt& prompt, Picker picker,
                                   QWidget* parent)
    : QDialog(parent), m_books(books), m_app(app), m_journal(journal), m_op(std::move(op)),
      m_prompt(prompt), m_picker(std::move(picker)) {
    // `adding` only chooses the title; the fields are filled from `op` either way.
    setWindowTitle(QString::fromUtf8(adding ? "Добавить" : "Изменить"));
    // Without an injected picker, the default opens the account picker over this dialog on the
    // same books.
    if (!m_picker)
        m_picker = [this](QWidget* p, int account, int& analytic) {
            return CAccountPicker::PickAnalytic(p, m_books, m_app.threeDigits, account, analytic);
        };

    setObjectName("operationDialog");
    m_types = new QTreeWidget(this);
    m_types->setRootIsDecorated(false);
    m_types->setHeaderLabels({QString::fromUtf8("Тип операции")});
    const std::string types = schema::OperTypes(journal);
    for (int p = 0; p < books.GetCount(types); ++p) {
        auto* item = new QTreeWidgetItem(m_types, {Q(TextFieldAt(books, types, p, schema::kOper))});
        // The type's id rides in UserRole, which SelectedType reads back; the row whose id equals
        // m_op.type starts selected.
        item->setData(0, Qt::UserRole, books.GetItemId(types, p));
        if (books.GetItemId(types, p) == m_op.type)
            m_types->setCurrentItem(item);
    }
    // When op.type matched no row, the first type is taken instead, so a non-empty list always
    // starts with a selection; an empty list leaves SelectedType at -1.
    if (!m_types->currentItem() && m_types->topLevelItemCount() > 0)
        m_types->setCurrentItem(m_types->topLevelItem(0));
    // Wide enough for the names of the types, within reason.
    int longest = 0;
    for (int i = 0; i < m_types->topLevelItemCount(); ++i)
        longest = std::max(
            longest, m_types->fontMetrics().horizontalAdvance(m_types->topLevelItem(i)->text(0)));
    // Example: a longest name of 200 px gives a minimum of 240; one of 400 px is capped at 380.
    m_types->setMinimumWidth(std::min(longest + 40, 380));

    m_postings = new QTreeWidget(this);
    m_postings->setRootIsDecorated(false);
    m_postings->setHeaderLabels({QString::fromUtf8("Тип проводки"), QString::fromUtf8("Дебет"),
                                 QString::fromUtf8("Кредит"), QString::fromUtf8("Коэффициент"),
                                 QString::fromUtf8("Сумма")});
    // Column 4 holds the amounts, right-aligned both in the head and in each row.
    m_postings->headerItem()->setTextAlignment(4, Qt::AlignRight);
    m_postings->setColumnWidth(1, 110);
    m_postings->setColumnWidth(2, 110);
    // The factor's head shows whole in any font.
    m_postings->setColumnWidth(3,
                               std::max(85, m_postings->header()->fontMetrics().horizontalAdvance(
                                                m_postings->headerItem()->text(3)) +
                                                24));
    // The preview is only looked at, so it is kept out of the tab order.
    m_postings->setFocusPolicy(Qt::NoFocus);

    m_date = new CDatePicker(this);
    m_date->SetOleDate(m_op.date);
    m_docType = new QLineEdit(this);
    m_doc = new QLineEdit(Q(m_op.doc), this);
    m_doc->setMaxLength(8);
    m_sum = new QLineEdit(Q(FormatMoney(m_op.sum)), this);
    m_sum->setAlignment(Qt::AlignRight);
    m_period = new QComboBox(this);
    for (const std::string& t : PeriodTexts())
        m_period->addItem(Q(t));
    m_year = new QComboBox(this);
    for (const std::string& t : YearTexts(QDate::currentDate().year(), m_op.year))
        m_year->addItem(Q(t));
    m_comment1 = new QLineEdit(Q(m_op.comment1), this);
    // The first comment is shown but cannot be edited, and accept never writes it back.
    m_comment1->setEnabled(false);
    m_comment2 = new QLineEdit(Q(m_op.comment2), this);
    // The amount is left out: it has its own handler below that formats it as money.
    for (QLineEdit* e : {m_docType, m_doc, m_comment2})
        NormaliseOnLeave(e);
    m_types->setObjectName("types");
    m_postings->setObjectName("postings");
    m_date->setObjectName("date");
    m_docType->setObjectName("docType");
    m_doc->setObjectName("doc");
    m_sum->setObjectName("sum");
    m_period->setObjectName("period");
    m_year->setObjectName("year");
    m_comment1->setObjectName("comment1");
    m_comment2->setObjectName("comment2");
    // Leaving the amount reformats it and recomputes the preview with the new sum.
    connect(m_sum, &QLineEdit::editingFinished, this, [this] {
        m_sum->setText(Q(MoneyFieldText(S(m_sum->text()))));
        RefreshPostings();
    });
    // `activated` fires only on a user's pick; TypeChanged sets these two values itself when it
    // moves the combos in code.
    connect(m_period, &QComboBox::activated, this,
            [this] { m_op.period = S(m_period->currentText()); });
    connect(m_year, &QComboBox::activated, this, [this] { m_op.year = S(m_year->currentText()); });

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts an optional label in column `col` and the widget at `col + 1` over `span` columns; the
    // buddy lets the label's & mnemonic focus the field.
    auto add = [&](const char* caption, QWidget* w, int col, int span = 1) {
        if (caption) {
            auto* l = new QLabel(QString::fromUtf8(caption), this);
            l->setBuddy(w);
            grid->addWidget(l, row, col);
        }
        grid->addWidget(w, row, col + 1, 1, span);
    };
    // Labels sit in columns 0 and 2 and fields in 1 and 3; only 1 and 3 stretch, and column 4
    // takes the choice buttons.
    add("Дат&а", m_date, 0);
    add("Документ &№", m_doc, 2);
    ++row;
    add("Документ", m_docType, 0);
    add("&Сумма", m_sum, 2);
    ++row;
    add("&За период", m_period, 0);
    add("&Год", m_year, 2);
    ++row;
    // The first comment has no label and spans all five columns.
    grid->addWidget(m_comment1, row, 0, 1, 5);
    ++row;
    add("&Комментарий", m_comment2, 0, 4);
    // Two fixed choice rows; TypeChanged enables only as many as the shown type has accounts, and
    // accept sends any further accounts straight to the picker.
    for (int i = 0; i < 2; ++i) {
        ++row;
        m_choiceLabel[i] = new QLabel(QString::fromUtf8("Субсчёт счёта"), this);
        m_choiceEdit[i] = new QLineEdit(this);
        m_choiceButton[i] = new QPushButton(QStringLiteral("..."), this);
        // Not auto-default, so Enter in a field reaches OK rather than opening the picker.
        m_choiceButton[i]->setAutoDefault(false);
        m_choiceLabel[i]->setBuddy(m_choiceEdit[i]);
        grid->addWidget(m_choiceLabel[i], row, 0, 1, 2);
        grid->addWidget(m_choiceEdit[i], row, 2, 1, 2);
        grid->addWidget(m_choiceButton[i], row, 4);
        connect(m_choiceEdit[i], &QLineEdit::editingFinished, this, [this, i] { ChoiceLeft(i); });
        connect(m_choiceButton[i], &QPushButton::clicked, this, [this, i] { PickChoice(i); });
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(m_types, 1);
    top->addLayout(grid, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_postings, 1);
    layout->addWidget(OkCancelButtons(this));
    resize(860, 520);

    // Shows the initial type at once instead of waiting for the first timer tick.
    TypeChanged();
    m_types->setFocus();
    // The selection is polled rather than signalled: each tick only compares ids, and the rebuild
    // happens when they differ.
    connect(&m_timer, &QTimer::timeout, this, &COperationDialog::FollowTypeSelection);
    m_timer.start(kTimerMs);
}

int COperationDialog::SelectedType() const {
    QTreeWidgetItem* item = m_types->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void COperationDialog::FollowTypeSelection() {
    if (SelectedType() != m_shownType)
        TypeChanged();
}

void COperationDialog::TypeChanged() {
    m_shownType = SelectedType();
    const std::string types = schema::OperTypes(m_journal);
    const int pos = m_books.FindItem(types, m_shownType);
    // The document type: fixed by the type, or typed for each operation.
    const std::string fixedDoc = TextFieldAt(m_books, types, pos, schema::kDoc);
    // A non-empty kDoc on the type fixes the document type; an empty one shows the operation's
    // own, editable.
    m_docType->setText(Q(fixedDoc.empty() ? m_op.docType : fixedDoc));
    // The name reads from its start, and the field is wide enough for it.
    m_docType->setCursorPosition(0);
    // Example: a 150 px name asks for 166 px. The minimum only grows, capped at 320, so switching
    // to a shorter name keeps the wider field.
    const int wanted = m_docType->fontMetrics().horizontalAdvance(m_docType->text()) + 16;
    if (m_docType->minimumWidth() < wanted)
        m_docType->setMinimumWidth(std::min(wanted, 320));
    // Disabled when fixed, which also makes accept skip its text check.
    m_docType->setEnabled(fixedDoc.empty());
    m_docType->setReadOnly(!fixedDoc.empty());

    // Period and year apply only when a type is shown and its kPeriod field is non-zero.
    const bool period = m_shownType >= 0 && IntFieldAt(m_books, types, pos, schema::kPeriod) != 0;
    m_period->setEnabled(period);
    m_year->setEnabled(period);
    if (period) {
        m_period->setCurrentIndex(PeriodIndex(m_op.period));
        std::vector<std::string> years;
        years.reserve(m_year->count());
        for (int i = 0; i < m_year->count(); ++i)
            years.push_back(S(m_year->itemText(i)));
        // YearIndex gets the combo's entries as strings plus the stored year, the picked date and
        // the current year, and returns the row to show.
        m_year->setCurrentIndex(
            YearIndex(years, m_op.year, m_date->OleDate(), QDate::currentDate().year()));
        // The shown values are written into m_op at once, so OK stores them even if the user never
        // touches the combos.
        m_op.period = S(m_period->currentText());
        m_op.year = S(m_year->currentText());
    } else {
        // Index -1 blanks both combos; m_op.period and m_op.year keep their earlier values.
        m_period->setCurrentIndex(-1);
        m_year->setCurrentIndex(-1);
    }

    m_accounts =
        m_shownType >= 0 ? ChoiceAccounts(m_books, m_journal, m_shownType) : std::vector<int>{};
    for (int i = 0; i < 2; ++i) {
        // Row i is active only when the type lists at least i+1 accounts; its label gains the
        // account's code after a blank.
        const bool on = i < static_cast<int>(m_accounts.size());
        m_choiceLabel[i]->setText(
            QString::fromUtf8("Субсчёт счёта") +
            (on ? " " + Q(AccountCodeOf(m_books, m_accounts[i], m_app.threeDigits)) : QString()));
        m_choiceEdit[i]->setEnabled(on);
        m_choiceButton[i]->setEnabled(on);
        if (!on) {
            m_choiceEdit[i]->clear();
            continue;
        }
        const int analytic = ChoiceOf(m_accounts[i]);
        const std::string list = schema::AnalyticList(m_accounts[i]);
        // With no stored choice, the field shows the first item of the account's analytic list,
        // the same default accept keeps.
        const int apos =
            m_books.FindItem(list, analytic < 0 ? m_books.GetItemId(list, 0) : analytic);
        m_choiceEdit[i]->setText(Q(TextFieldAt(m_books, list, apos, schema::kCount3)));
    }
    RefreshPostings();
}

void COperationDialog::RefreshPostings() {
    m_postings->clear();
    // With no type shown, the preview stays empty.
    if (m_shownType < 0)
        return;
    // A sum that does not read whole previews as none: OK will refuse it.
    Currency sum;
    ReadMoneyText(S(m_sum->text()), sum);
    for (const CPostingLine& l : PostingLines(m_books, m_journal, m_shownType, sum, m_op.choices,
                                              m_app.threeDigits, !m_app.hideTaxInfo)) {
        auto* item = new QTreeWidgetItem(m_postings,
                                         {Q(l.name), Q(l.debit), Q(l.credit), Q(l.factor),
                                          Q(l.overflow ? std::string() : FormatMoney(l.amount))});
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Linear search; the first pair for the account wins, and -1 means no choice yet.
int COperationDialog::ChoiceOf(int account) const {
    for (const auto& [acc, sub] : m_op.choices)
        if (acc == account)
            return sub;
    return -1;
}

// Overwrites in place or appends, so an account written only through here appears at most once.
void COperationDialog::SetChoice(int account, int analytic) {
    for (auto& [acc, sub] : m_op.choices)
        if (acc == account) {
            sub = analytic;
            return;
        }
    m_op.choices.emplace_back(account, analytic);
}

// Rows past the type's accounts are disabled and ignored. A name FindAnalytic does not know leaves
// the earlier choice and the preview untouched; accept looks at the name again.
void COperationDialog::ChoiceLeft(int i) {
    if (i >= static_cast<int>(m_accounts.size()))
        return;
    const std::string name = CollapseWhiteSpace(S(m_choiceEdit[i]->text()));
    m_choiceEdit[i]->setText(Q(name));
    const int analytic = FindAnalytic(m_books, m_accounts[i], name, -1);
    if (analytic >= 0) {
        SetChoice(m_accounts[i], analytic);
        RefreshPostings();
    }
}

void COperationDialog::PickChoice(int i) {
    if (i >= static_cast<int>(m_accounts.size()))
        return;
    const int account = m_accounts[i];
    int analytic = ChoiceOf(account);
    // The picker opens on the current choice (-1 when none); cancelling leaves the choice and the
    // field as they were.
    if (!m_picker(this, account, analytic))
        return;
    SetChoice(account, analytic);
    const std::string list = schema::AnalyticList(account);
    m_choiceEdit[i]->setText(
        Q(TextFieldAt(m_books, list, m_books.FindItem(list, analytic), schema::kCount3)));
    RefreshPostings();
}

void COperationDialog::accept() {
    // A selection made since the last tick is applied first, so OK never checks or saves against a
    // stale type.
    FollowTypeSelection();
    // With no type selected, OK does nothing and the dialog stays open.
    if (m_shownType < 0)
        return;
    if (!m_date->Check(m_prompt))
        return;
    const double date = m_date->OleDate();
    // The unusual-date question is asked only when the day differs from the operation's own date,
    // so an unchanged date is not questioned again. The working date is 0 unless SetWorkingDate
    // was called.
    if (!CheckOperationDate(m_books, date, m_prompt) ||
        (DateOnly(date) != DateOnly(m_op.date) &&
         !ConfirmUnusualDate(m_books, date, m_workingDate, m_prompt))) {
        m_date->setFocus();
        return;
    }
    Currency sum;
    if (!CheckOperationSum(S(m_sum->text()), sum, m_prompt)) {
        m_sum->setFocus();
        m_sum->selectAll();
        return;
    }
    // Only enabled fields are checked, so a document type fixed by the type is skipped.
    for (const auto& [edit, caption] :
         {std::pair{m_docType, "Документ"}, std::pair{m_doc, "Документ №"},
          std::pair{m_comment2, "Комментарий"}})
        if (edit->isEnabled() && !CheckTypedText(S(edit->text()), caption, m_prompt)) {
            edit->setFocus();
            edit->selectAll();
            return;
        }
    // The pickers below are modal; with the timer stopped, a selection change cannot rebuild
    // m_accounts while this loop walks it.
    m_timer.stop();
    // Only the accounts the type still lists keep a choice.
    std::vector<std::pair<int, int>> kept;
    // Choices for accounts the type no longer lists are dropped; an account with none gets its
    // list's first item.
    for (int account : m_accounts) {
        const int analytic = ChoiceOf(account);
        kept.emplace_back(
            account, analytic < 0 ? m_books.GetItemId(schema::AnalyticList(account), 0) : analytic);
    }
    m_op.choices = kept;
    // The typed short names of the first two; a name the account does not
    // hold is chosen in the picker rather than booked to "Другие" unseen.
    for (int i = 0; i < static_cast<int>(m_accounts.size()); ++i) {
        const int account = m_accounts[i];
        if (i < 2) {
            const std::string name = CollapseWhiteSpace(S(m_choiceEdit[i]->text()));
            m_choiceEdit[i]->setText(Q(name));
            const int analytic = FindAnalytic(m_books, account, name, -1);
            if (analytic >= 0) {
                SetChoice(account, analytic);
                continue;
            }
        }
        int analytic = ChoiceOf(account);
        // Cancelling resumes polling and leaves the dialog open; choices already settled in this
        // loop stay in m_op.
        if (!m_picker(this, account, analytic)) {
            m_timer.start(kTimerMs);
            if (i < 2)
                m_choiceEdit[i]->setFocus();
            return;
        }
        SetChoice(account, analytic);
        if (i < 2) {
            const std::string list = schema::AnalyticList(account);
            m_choiceEdit[i]->setText(
                Q(TextFieldAt(m_books, list, m_books.FindItem(list, analytic), schema::kCount3)));
        }
    }
    // The fields reach m_op only after every check and every choice has passed.
    m_op.type = m_shownType;
    m_op.date = date;
    const std::string types = schema::OperTypes(m_journal);
    // The document type is stored only when the type leaves it open; otherwise m_op.docType keeps
    // its earlier value.
    if (TextFieldAt(m_books, types, m_books.FindItem(types, m_shownType), schema::kDoc).empty())
        m_op.docType = CollapseWhiteSpace(S(m_docType->text()));
    m_op.doc = CollapseWhiteSpace(S(m_doc->text()));
    m_op.comment2 = CollapseWhiteSpace(S(m_comment2->text()));
    m_op.sum = sum;
    QDialog::accept();
}

void COperationDialog::reject() {
    // Stopped so that no tick runs after the dialog closes.
    m_timer.stop();
    QDialog::reject();
}

void COperationDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The name takes what the four fixed columns leave.
    int fixed = 0;
    for (int c = 1; c < 5; ++c)
        fixed += m_postings->columnWidth(c);
    // Example: a list 700 px wide whose four fixed columns take 400 px gives the name 296 px,
    // never under 80.
    m_postings->setColumnWidth(0, std::max(80, m_postings->width() - fixed - 4));
    // The single type column fills the visible width.
    m_types->setColumnWidth(0, m_types->viewport()->width());
}
