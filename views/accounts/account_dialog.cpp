/*
 * Edits one CAccountForm in a modal dialog with a code field and a name field. The constructor
 * fills both fields from the form. When either field loses the focus, the event filter passes it
 * through CPlan's normaliser for that field. accept() normalises both fields again and asks
 * CPlan::Check. Only a form that passes is copied back into the caller's form, so a cancelled or
 * refused dialog leaves it as it was. On a refusal the focus and a full selection go to the field
 * Check blames.
 */
#include "views/accounts/account_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {} // namespace

// m_plan and m_form are references, so the plan and the caller's form must outlive the dialog.
CAccountDialog::CAccountDialog(const CPlan& plan, CAccountForm& form, QWidget* parent)
    : QDialog(parent), m_plan(plan), m_form(form), m_code(new QLineEdit(this)),
      m_name(new QLineEdit(this)) {
    setObjectName("accountDialog");
    setWindowTitle(Q(form.Title()));
    m_code->setObjectName("code");
    m_code->setMaxLength(CAccountForm::kCodeMaxLength);
    m_code->setText(Q(form.code));
    // "Другие" and the special entries keep their code.
    m_code->setReadOnly(form.codeReadOnly);
    // The code field is disabled as well as read-only, so it cannot take the focus and the focus
    // starts in the name field.
    m_code->setEnabled(!form.codeReadOnly);
    m_name->setObjectName("name");
    m_name->setText(Q(form.name));
    m_name->setMinimumWidth(360);

    auto* fields = new QFormLayout;
    auto* codeLabel = new QLabel(Q(form.CodeLabel()), this);
    codeLabel->setBuddy(m_code);
    auto* nameLabel = new QLabel(QString::fromUtf8("&Наименование"), this);
    nameLabel->setBuddy(m_name);
    fields->addRow(codeLabel, m_code);
    fields->addRow(nameLabel, m_name);

    QDialogButtonBox* buttons = OkCancelButtons(this);
    // Without these filters the dialog would never see the fields' FocusOut events and nothing
    // would be normalised on leaving a field.
    m_code->installEventFilter(this);
    m_name->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // The size is taken after the layout holds both rows and the buttons, and fixing it keeps the
    // dialog from being resized.
    setFixedSize(sizeHint());
    (form.codeReadOnly ? m_name : m_code)->setFocus();
}

bool CAccountDialog::eventFilter(QObject* watched, QEvent* event) {
    // Each field is rewritten when it loses the focus, typed into or not.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_code)
            NormaliseCode();
        else if (watched == m_name)
            NormaliseName();
    }
    // The base class result is returned, so the focus-out still reaches the field.
    return QDialog::eventFilter(watched, event);
}

void CAccountDialog::NormaliseCode() {
    // The code normaliser also takes the form. setText runs only when the text changes, because
    // setText would reset the cursor and the field's undo history.
    const std::string text = m_plan.NormaliseCode(m_form, m_code->text().toStdString());
    if (Q(text) != m_code->text())
        m_code->setText(Q(text));
}

void CAccountDialog::NormaliseName() {
    // The name normaliser is static on CPlan and needs no form.
    const std::string text = CPlan::NormaliseName(m_name->text().toStdString());
    if (Q(text) != m_name->text())
        m_name->setText(Q(text));
}

void CAccountDialog::accept() {
    // OK may come straight from a field that still has the focus.
    NormaliseCode();
    NormaliseName();
    // A copy is checked so that a refused form leaves m_form untouched.
    CAccountForm checked = m_form;
    checked.code = m_code->text().toStdString();
    checked.name = m_name->text().toStdString();
    bool nameRefused = false;
    // Check reports through nameRefused which field it rejects. On false the dialog stays open.
    if (!m_plan.Check(checked, &nameRefused)) {
        QLineEdit* field = nameRefused ? m_name : m_code;
        field->setFocus();
        field->selectAll();
        return;
    }
    m_form = checked;
    QDialog::accept();
}
