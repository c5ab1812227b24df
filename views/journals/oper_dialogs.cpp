/*
 * Builds and runs the two editing dialogs for operation types and posting types. Each dialog
 * copies its form into line edits and installs itself as their event filter, so a field that loses
 * the focus is rewritten in place: blanks normalised, account codes and the coefficient put in the
 * rules' own form. On OK the fields go into a local copy of the form, which COperTypes checks.
 * Only a passing check overwrites the caller's form and closes the dialog; a refusal moves the
 * focus to the blamed field and selects its text. The posting dialog also has "..." pickers beside
 * debit and credit that write the chosen account code back into the field.
 */
#include "views/journals/oper_dialogs.h"

#include "store/books.h"
#include "store/format.h"
#include "views/accounts/account_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The text as a std::string, the form every rule method here takes.
std::string S(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Writing only on a real difference spares an untouched field the cursor move and the lost undo
// history that setText brings.
void SetIfChanged(QLineEdit* edit, const std::string& text) {
    if (Q(text) != edit->text())
        edit->setText(Q(text));
}

// The edit is owned by the dialog and filtered by it, so the dialog's eventFilter sees its
// focus-out; `parent` must therefore be the dialog itself.
QLineEdit* Edit(QWidget* parent, const char* name, const std::string& text) {
    auto* edit = new QLineEdit(Q(text), parent);
    edit->setObjectName(name);
    edit->installEventFilter(parent);
    return edit;
}

// The label's mnemonic focuses `buddy`, which differs from `field` when the field is a row holding
// an edit and its picker button.
void AddRow(QFormLayout* fields, const char* label, QWidget* buddy, QWidget* field) {
    auto* l = new QLabel(QString::fromUtf8(label));
    l->setBuddy(buddy);
    fields->addRow(l, field);
}

} // namespace

// ------------------------------------------------------------- operation type

COperTypeDialog::COperTypeDialog(const COperTypes& rules, COperTypeForm& form, QWidget* parent)
    : QDialog(parent), m_rules(rules), m_form(form), m_name(Edit(this, "name", form.name)),
      m_doc(Edit(this, "doc", form.doc)),
      m_period(new QCheckBox(QString::fromUtf8("&За период"), this)) {
    setObjectName("operTypeDialog");
    setWindowTitle(Q(form.Title()));
    m_period->setObjectName("period");
    m_period->setChecked(form.period);
    m_name->setMinimumWidth(300);
    auto* fields = new QFormLayout;
    AddRow(fields, "Тип &операции", m_name, m_name);
    AddRow(fields, "&Документ", m_doc, m_doc);
    // The check box carries its own text, so its row has an empty label.
    fields->addRow(QString(), m_period);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
    m_name->setFocus();
}

bool COperTypeDialog::eventFilter(QObject* watched, QEvent* event) {
    // The period check box is not filtered, so only the two text fields are rewritten; the event
    // still goes on to QDialog so focus handling is unchanged.
    if (event->type() == QEvent::FocusOut && (watched == m_name || watched == m_doc)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        SetIfChanged(edit, NormaliseBlanks(S(edit)));
    }
    return QDialog::eventFilter(watched, event);
}

void COperTypeDialog::accept() {
    // OK may come straight from a field that still has the focus.
    SetIfChanged(m_name, NormaliseBlanks(S(m_name)));
    SetIfChanged(m_doc, NormaliseBlanks(S(m_doc)));
    // Starting from a copy of m_form keeps any form members the dialog does not show, and Cancel
    // or a refusal leaves the caller's form exactly as it was.
    COperTypeForm checked = m_form;
    checked.name = S(m_name);
    checked.doc = S(m_doc);
    checked.period = m_period->isChecked();
    bool docRefused = false;
    // The rules say through docRefused whether the document was to blame; any other refusal is put
    // on the name.
    if (!m_rules.CheckType(checked, &docRefused)) {
        QLineEdit* field = docRefused ? m_doc : m_name;
        field->setFocus();
        field->selectAll();
        return;
    }
    m_form = checked;
    QDialog::accept();
}

// ------------------------------------------------------------- posting type

CPostingTypeDialog::CPostingTypeDialog(const COperTypes& rules, int type, CPostingTypeForm& form,
                                       QWidget* parent)
    : QDialog(parent), m_rules(rules), m_type(type), m_form(form),
      m_name(Edit(this, "name", form.name)), m_debit(Edit(this, "debit", form.debit)),
      m_credit(Edit(this, "credit", form.credit)), m_factor(Edit(this, "factor", form.factor)),
      m_pickDebit(new QPushButton("...", this)), m_pickCredit(new QPushButton("...", this)) {
    setObjectName("postingTypeDialog");
    setWindowTitle(Q(form.Title()));
    m_name->setMinimumWidth(300);
    m_pickDebit->setObjectName("pickDebit");
    m_pickCredit->setObjectName("pickCredit");
    // The edit stretches, the button is only as wide as its text plus a margin, and with
    // auto-default off a focused picker never becomes the default button, so Enter still means OK.
    auto withPicker = [this](QLineEdit* edit, QPushButton* button) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(edit, 1);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance("...") + 16);
        button->setAutoDefault(false);
        h->addWidget(button);
        return row;
    };
    auto* fields = new QFormLayout;
    AddRow(fields, "Тип &проводки", m_name, m_name);
    AddRow(fields, "&Дебет", m_debit, withPicker(m_debit, m_pickDebit));
    AddRow(fields, "&Кредит", m_credit, withPicker(m_credit, m_pickCredit));
    AddRow(fields, "Ко&эффициент", m_factor, m_factor);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
    // After a successful pick the focus moves on: from debit to credit, from credit to the
    // coefficient.
    connect(m_pickDebit, &QPushButton::clicked, this, [this] { Pick(m_debit, m_credit); });
    connect(m_pickCredit, &QPushButton::clicked, this, [this] { Pick(m_credit, m_factor); });
    m_name->setFocus();
}

bool CPostingTypeDialog::eventFilter(QObject* watched, QEvent* event) {
    // Every filtered field comes here; Normalise ignores any object that is not one of the four
    // edits.
    if (event->type() == QEvent::FocusOut)
        Normalise(watched);
    return QDialog::eventFilter(watched, event);
}

void CPostingTypeDialog::Normalise(QObject* field) {
    if (field == m_name)
        SetIfChanged(m_name, NormaliseBlanks(S(m_name)));
    else if (field == m_debit || field == m_credit) {
        // A text that names no account stays as typed, for OK to refuse.
        auto* edit = static_cast<QLineEdit*>(field);
        const std::string code = m_rules.NormaliseAccount(S(edit));
        if (!code.empty())
            SetIfChanged(edit, code);
    } else if (field == m_factor)
        SetIfChanged(m_factor, COperTypes::NormaliseFactor(S(m_factor)));
}

void CPostingTypeDialog::Pick(QLineEdit* edit, QWidget* next) {
    // Normalising first makes the lookup below see the same text that OK would check.
    Normalise(edit);
    const CVariantTree& books = m_rules.Books();
    const std::string text = S(edit);
    // FindAccount gives a negative index when the code's number and subaccount name no account.
    int account = FindAccount(books, CodeNumber(text), CodeSubaccount(text), -1);
    if (account < 0) {
        // The picker opens on the account nearest to what was typed.
        const std::string nearest = NearestAccountCode(books, text, m_rules.ThreeDigits());
        account = FindAccount(books, CodeNumber(nearest), CodeSubaccount(nearest), -1);
    }
    // An analytic is looked up only when an account was found and the text carries a short name;
    // otherwise the picker starts with none (-1).
    const std::string shortName = CodeShortName(text);
    int analytic =
        account >= 0 && !shortName.empty() ? FindAnalytic(books, account, shortName, -1) : -1;
    // Cancelling the picker leaves the field and the focus untouched.
    if (!CAccountPicker::PickAccountAndAnalytic(this, books, m_rules.ThreeDigits(), account,
                                                analytic))
        return;
    edit->setText(Q(AccountCodeOf(books, account, analytic, m_rules.ThreeDigits())));
    next->setFocus();
}

void CPostingTypeDialog::accept() {
    // The coefficient is judged as typed, before Normalise rewrites it.
    if (!m_rules.CheckFactor(S(m_factor))) {
        m_factor->setFocus();
        m_factor->selectAll();
        return;
    }
    // The field that still had the focus when OK was pressed has had no focus-out yet, so all four
    // are normalised here.
    for (QObject* field : {static_cast<QObject*>(m_name), static_cast<QObject*>(m_debit),
                           static_cast<QObject*>(m_credit), static_cast<QObject*>(m_factor)})
        Normalise(field);
    CPostingTypeForm checked = m_form;
    checked.name = S(m_name);
    checked.debit = S(m_debit);
    checked.credit = S(m_credit);
    checked.factor = S(m_factor);
    // CheckPosting names the field it refuses, or None when the form passes.
    switch (m_rules.CheckPosting(m_type, checked)) {
    case PostingField::None:
        m_form = checked;
        QDialog::accept();
        return;
    case PostingField::Name:
        m_name->setFocus();
        m_name->selectAll();
        return;
    case PostingField::Debit:
        m_debit->setFocus();
        m_debit->selectAll();
        return;
    case PostingField::Credit:
        m_credit->setFocus();
        m_credit->selectAll();
        return;
    }
}
