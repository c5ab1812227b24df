/*
 * Builds the journal screen's four dialogs. The paste-date dialog takes a yes/no answer and a
 * date, and checks the date only on "yes". The comment dialog collapses blanks both when editing
 * ends and when its text is read. The modeless find dialog exists at most once per view through a
 * QPointer; before each search it writes the text, direction and case back into variables the view
 * owns. The filter dialog loads a COperFilter, enables each field from its checkbox, and
 * normalises account and money texts as they are typed. It validates everything on accept and
 * writes the whole filter back only when every check passes.
 */
#include "views/journals/journal_dialogs.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/typed_text.h"
#include "views/accounts/account_picker.h"
#include "widgets/date_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// The account text of a filter field: the nearest account of the chart, with
// the analytic short name kept when that account holds it.
std::string NormalAccountText(const CVariantTree& books, const std::string& typed,
                              bool threeDigits) {
    std::string code = NearestAccountCode(books, typed, threeDigits);
    const std::string shortName = CodeShortName(typed);
    if (code.empty() || shortName.empty())
        return code;
    const int account = FindAccount(books, CodeNumber(code), CodeSubaccount(code), -1);
    if (account < 0 || FindAnalytic(books, account, shortName, -1) < 0)
        return code;
    return AccountCodeOf(books, account, FindAnalytic(books, account, shortName), threeDigits);
}

} // namespace

// Delegates with an empty label, so no caption stands before the date picker.
CPasteDateDialog::CPasteDateDialog(double date, IPrompt& prompt, QWidget* parent)
    : CPasteDateDialog(date, prompt, "Вставка операций",
                       "Присвоить вставляемым из буфера обмена операциям новую дату?", {}, parent) {
}

CPasteDateDialog::CPasteDateDialog(double date, IPrompt& prompt, const std::string& title,
                                   const std::string& question, const std::string& label,
                                   QWidget* parent)
    : QDialog(parent), m_prompt(prompt) {
    setWindowTitle(Q(title));
    auto* text = new QLabel(Q(question), this);
    text->setObjectName("question");
    text->setWordWrap(true);
    m_date = new CDatePicker(this);
    m_date->setObjectName("date");
    m_date->SetOleDate(date);
    auto* yes = new QPushButton(U("&Да"), this);
    auto* no = new QPushButton(U("&Нет"), this);
    yes->setObjectName("yes");
    no->setObjectName("no");
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    // The caption is built only when a label is given, and it is tied to the picker so its
    // mnemonic focuses the date.
    if (!label.empty()) {
        auto* caption = new QLabel(Q(label), this);
        caption->setBuddy(m_date);
        row->addWidget(caption);
    }
    row->addWidget(m_date);
    row->addStretch(1);
    row->addWidget(yes);
    row->addWidget(no);
    layout->addLayout(row);
    // The width is half the question's one-line text width plus 60, so the word-wrapped question
    // breaks over about two lines instead of widening the dialog.
    setMinimumWidth(text->fontMetrics().horizontalAdvance(text->text()) / 2 + 60);
}

// "&Да" ends here. A date text that fails Check keeps the dialog open, and Check reports through
// the prompt. "&Нет" goes straight to reject and skips the check.
void CPasteDateDialog::accept() {
    if (!m_date->Check(m_prompt))
        return;
    QDialog::accept();
}

// Reads the picker whatever way the dialog closed; callers should use it only after an accept.
double CPasteDateDialog::Date() const {
    return m_date->OleDate();
}

CCommentDialog::CCommentDialog(const std::string& text, QWidget* parent) : QDialog(parent) {
    setWindowTitle(U("Комментарий"));
    m_edit = new QLineEdit(Q(text), this);
    connect(m_edit, &QLineEdit::editingFinished, this,
            [this] { m_edit->setText(Q(CollapseWhiteSpace(S(m_edit->text())))); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    setMinimumWidth(400);
}

std::string CCommentDialog::Text() const {
    return CollapseWhiteSpace(S(m_edit->text()));
}

void CJournalFindDialog::Open(QWidget* view, QPointer<CJournalFindDialog>& dialog,
                              std::string& text, bool& down, bool& matchCase,
                              std::function<void()> findNext) {
    // While a dialog is still alive, the call does nothing: no second dialog is made and the first
    // is not raised.
    if (dialog)
        return;
    CJournalFindDialog* find = new CJournalFindDialog(text, down, matchCase, view);
    dialog = find;
    // With delete-on-close, the QPointer becomes null when the window goes away, so the next Open
    // builds a fresh dialog from the saved search.
    find->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is the view's child, so the view's fields outlive it.
    connect(find, &CJournalFindDialog::findNext, view,
            [find, &text, &down, &matchCase, findNext = std::move(findNext)] {
                // The search settings are copied into the caller's variables before findNext runs,
                // so a search always uses what the dialog shows at that moment.
                text = find->Text();
                down = find->Down();
                matchCase = find->MatchCase();
                findNext();
            });
    // Cancel or Escape rejects and emits finished; turning that into close deletes the dialog
    // through WA_DeleteOnClose.
    connect(find, &QDialog::finished, find, &QWidget::close);
    find->show();
}

CJournalFindDialog::CJournalFindDialog(const std::string& text, bool down, bool matchCase,
                                       QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(U("Найти"));
    m_edit = new QLineEdit(Q(text), this);
    m_case = new QCheckBox(U("С &учётом регистра"), this);
    m_case->setChecked(matchCase);
    auto* direction = new QGroupBox(U("Направление"), this);
    m_up = new QRadioButton(U("&Вверх"), direction);
    m_down = new QRadioButton(U("В&низ"), direction);
    (down ? m_down : m_up)->setChecked(true);
    auto* dirLayout = new QHBoxLayout(direction);
    dirLayout->addWidget(m_up);
    dirLayout->addWidget(m_down);
    m_find = new QPushButton(U("&Найти далее"), this);
    m_find->setDefault(true);
    auto* cancel = new QPushButton(U("Отмена"), this);
    connect(m_find, &QPushButton::clicked, this, [this] {
        // An empty search text never emits findNext, so the view is not asked to search for
        // nothing.
        if (!m_edit->text().isEmpty())
            emit findNext();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(U("Ч&то:"), this);
    label->setBuddy(m_edit);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_edit, 0, 1, 1, 2);
    grid->addWidget(m_find, 0, 3);
    grid->addWidget(m_case, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    grid->addWidget(cancel, 1, 3);
}

std::string CJournalFindDialog::Text() const {
    return S(m_edit->text());
}
bool CJournalFindDialog::Down() const {
    return m_down->isChecked();
}
bool CJournalFindDialog::MatchCase() const {
    return m_case->isChecked();
}

COperFilterDialog::COperFilterDialog(COperFilter& filter, const CVekDoc& doc, const CAppState& app,
                                     int journal, IPrompt& prompt, AccountPicker picker,
                                     QWidget* parent)
    : QDialog(parent), m_filter(filter), m_doc(doc), m_app(app), m_prompt(prompt),
      m_picker(std::move(picker)) {
    setWindowTitle(U("Фильтр операций"));
    const CVariantTree& books = doc.Books();
    // Without an injected picker, the default starts from the account and analytic the field's
    // code names, or -1 when they are not found. After a pick it writes a code with the analytic
    // when one was chosen and a plain account code otherwise.
    if (!m_picker)
        m_picker = [this](QWidget* p, std::string& code) {
            const CVariantTree& b = m_doc.Books();
            int account = FindAccount(b, CodeNumber(code), CodeSubaccount(code), -1);
            int analytic = account >= 0 ? FindAnalytic(b, account, CodeShortName(code), -1) : -1;
            if (!CAccountPicker::PickAccountAndAnalytic(p, b, m_app.threeDigits, account, analytic))
                return false;
            code = analytic >= 0 ? AccountCodeOf(b, account, analytic, m_app.threeDigits)
                                 : AccountCodeOf(b, account, m_app.threeDigits);
            return true;
        };
    // The index order is shared by captions, flags, m_check, UpdateEnabled and accept: 0 types, 1
    // from, 2 to, 3 debit, 4 credit, 5 min, 6 max.
    const char* captions[7] = {
        "Тип&ы операций",     "Дата &с",           "Дата &по", "&Дебет", "&Кредит",
        "Сумма операции о&т", "Сумма операции д&о"};
    const bool on[7] = {filter.typesOn,  filter.fromOn, filter.toOn, filter.debitOn,
                        filter.creditOn, filter.minOn,  filter.maxOn};
    for (int i = 0; i < 7; ++i) {
        m_check[i] = new QCheckBox(U(captions[i]), this);
        m_check[i]->setChecked(on[i]);
        connect(m_check[i], &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    }

    // The types: only those the journal's operations use.
    if (!filter.typesOn)
        filter.types.clear();
    m_types = new QListWidget(this);
    // Only types the journal's operations use are listed, each with its id in UserRole. accept
    // rebuilds the set from this list, so a filtered type that is not listed drops out.
    for (const auto& [id, name] : UsedOperationTypes(books, journal)) {
        auto* item = new QListWidgetItem(Q(name), m_types);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(filter.types.count(id) ? Qt::Checked : Qt::Unchecked);
    }

    m_from = new CDatePicker(this);
    m_to = new CDatePicker(this);
    // A date bound that is off starts from the books' Date1 or Date2 property, not from the
    // filter's stale value.
    m_from->SetOleDate(filter.fromOn ? filter.from : VarToDate(books.GetProperty(schema::kDate1)));
    m_to->SetOleDate(filter.toOn ? filter.to : VarToDate(books.GetProperty(schema::kDate2)));

    const int first = FirstAccountOfChart(books);
    // An account field that is off starts at the chart's first account, or empty when the chart
    // has none.
    const std::string firstCode = first >= 0 ? AccountCodeOf(books, first, app.threeDigits) : "";
    m_debit = new QLineEdit(Q(filter.debitOn ? filter.debit : firstCode), this);
    m_credit = new QLineEdit(Q(filter.creditOn ? filter.credit : firstCode), this);
    m_pickDebit = new QPushButton(QStringLiteral("..."), this);
    m_pickCredit = new QPushButton(QStringLiteral("..."), this);
    for (QLineEdit* e : {m_debit, m_credit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            e->setText(Q(NormalAccountText(m_doc.Books(), S(e->text()), m_app.threeDigits)));
        });
    connect(m_pickDebit, &QPushButton::clicked, this, [this] { Pick(m_debit); });
    connect(m_pickCredit, &QPushButton::clicked, this, [this] { Pick(m_credit); });

    // The amount texts are shown even when their limits are off, unlike the dates and accounts.
    m_min = new QLineEdit(Q(filter.min), this);
    m_max = new QLineEdit(Q(filter.max), this);
    for (QLineEdit* e : {m_min, m_max}) {
        e->setAlignment(Qt::AlignRight);
        connect(e, &QLineEdit::editingFinished, this,
                [e] { e->setText(Q(MoneyFieldText(S(e->text())))); });
    }

    auto* set = new QPushButton(U("Установить &фильтр"), this);
    set->setDefault(true);
    m_cancelFilter = new QPushButton(U("Отменит&ь фильтр"), this);
    auto* close = new QPushButton(U("Отмена"), this);
    connect(set, &QPushButton::clicked, this, &QDialog::accept);
    // "Отменит&ь фильтр" resets the caller's filter at once and closes as Accepted, without any
    // validation, so the view refills unfiltered.
    connect(m_cancelFilter, &QPushButton::clicked, this, [this] {
        m_filter.Cancel();
        done(QDialog::Accepted);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(m_check[0], 0, 0);
    grid->addWidget(m_types, 1, 0, 7, 1);
    grid->addWidget(m_check[1], 0, 1);
    grid->addWidget(m_from, 0, 2, 1, 2);
    grid->addWidget(m_check[2], 1, 1);
    grid->addWidget(m_to, 1, 2, 1, 2);
    grid->addWidget(m_check[3], 2, 1);
    grid->addWidget(m_debit, 2, 2);
    grid->addWidget(m_pickDebit, 2, 3);
    grid->addWidget(m_check[4], 3, 1);
    grid->addWidget(m_credit, 3, 2);
    grid->addWidget(m_pickCredit, 3, 3);
    grid->addWidget(m_check[5], 4, 1);
    grid->addWidget(m_min, 4, 2, 1, 2);
    grid->addWidget(m_check[6], 5, 1);
    grid->addWidget(m_max, 5, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(set);
    buttons->addWidget(m_cancelFilter);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Called once here so the first enabling matches the loaded flags; each checkbox toggle calls
    // it again.
    UpdateEnabled();
}

void COperFilterDialog::UpdateEnabled() {
    m_types->setEnabled(m_check[0]->isChecked());
    m_from->setEnabled(m_check[1]->isChecked());
    m_to->setEnabled(m_check[2]->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(m_debit), static_cast<QWidget*>(m_pickDebit)})
        w->setEnabled(m_check[3]->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(m_credit), static_cast<QWidget*>(m_pickCredit)})
        w->setEnabled(m_check[4]->isChecked());
    m_min->setEnabled(m_check[5]->isChecked());
    m_max->setEnabled(m_check[6]->isChecked());
}

void COperFilterDialog::Pick(QLineEdit* edit) {
    std::string code = S(edit->text());
    // The field changes only when the picker reports a choice; a cancelled pick leaves the typed
    // code.
    if (m_picker(this, code))
        edit->setText(Q(code));
}

void COperFilterDialog::accept() {
    // A date is checked only when its bound is on, so a bad text in a disabled picker does not
    // block the dialog.
    if ((m_check[1]->isChecked() && !m_from->Check(m_prompt)) ||
        (m_check[2]->isChecked() && !m_to->Check(m_prompt)))
        return;
    // Everything is built in a copy, so any failed check below leaves the caller's filter
    // untouched.
    COperFilter f = m_filter;
    f.typesOn = m_check[0]->isChecked();
    f.types.clear();
    for (int i = 0; i < m_types->count(); ++i)
        if (m_types->item(i)->checkState() == Qt::Checked)
            f.types.insert(m_types->item(i)->data(Qt::UserRole).toInt());
    f.fromOn = m_check[1]->isChecked();
    f.from = m_from->OleDate();
    f.toOn = m_check[2]->isChecked();
    f.to = m_to->OleDate();
    f.debitOn = m_check[3]->isChecked();
    // Account texts are normalised even when their checkbox is off, so the stored text is tidy
    // when the bound is switched on later.
    f.debit = NormalAccountText(m_doc.Books(), S(m_debit->text()), m_app.threeDigits);
    f.creditOn = m_check[4]->isChecked();
    f.credit = NormalAccountText(m_doc.Books(), S(m_credit->text()), m_app.threeDigits);
    f.minOn = m_check[5]->isChecked();
    f.min = MoneyFieldText(S(m_min->text()));
    f.maxOn = m_check[6]->isChecked();
    f.max = MoneyFieldText(S(m_max->text()));
    Currency amount;
    // Each amount limit that is on is parsed from its field. On failure, CheckTypedAmount reports
    // with the field's caption, the field gets focus with its text selected, and the dialog stays
    // open.
    for (const auto& [on, edit, caption] : {std::tuple{f.minOn, m_min, "Сумма операции от"},
                                            std::tuple{f.maxOn, m_max, "Сумма операции до"}})
        if (on && !CheckTypedAmount(S(edit->text()), caption, amount, m_prompt)) {
            edit->setFocus();
            edit->selectAll();
            return;
        }
    // The dates are checked together last, after each field has passed its own check; on failure
    // focus goes to the "from" date.
    if (!f.CheckDates(m_prompt)) {
        m_from->setFocus();
        return;
    }
    m_filter = f;
    QDialog::accept();
}
