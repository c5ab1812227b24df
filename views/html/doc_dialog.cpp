/*
 * Edits one document's date, number and comment, or only its comment in the one-column layout, as
 * a modal form over a CDocForm the caller owns. The constructor builds only the fields the
 * journal's layout needs, so m_date and m_number stay null in the one-column case and each later
 * use tests them. accept reads the fields into a copy, lets the journal check it, and writes the
 * copy back only when no field is refused.
 */
#include "views/html/doc_dialog.h"

#include "store/trim.h"
#include "widgets/date_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/name_edit.h"
#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

std::string Trimmed(std::string_view text) {
    return std::string(Trim(text, blank::kWhite));
}

} // namespace

CDocDialog::CDocDialog(const CDocJournal& rules, CDocForm& form, IPrompt& prompt,
                       double workingDate, QWidget* parent)
    : QDialog(parent), m_rules(rules), m_form(form), m_prompt(prompt), m_workingDate(workingDate),
      m_comment(new CNameEdit(form.comment, &Trimmed, this)) {
    setObjectName("docDialog");
    setWindowTitle(Q(form.Title()));
    m_comment->setObjectName("comment");
    auto* fields = new QFormLayout;
    auto row = [&](const std::string& caption, QWidget* field) {
        auto* label = new QLabel(Q(caption), this);
        label->setBuddy(field);
        fields->addRow(label, field);
    };
    if (rules.OneColumn()) {
        row(rules.Description().commentCaption, m_comment);
    } else {
        m_date = new CDatePicker(this);
        m_date->setObjectName("date");
        m_date->SetOleDate(form.date);
        m_number = new CNameEdit(form.number, &Trimmed, this);
        m_number->setObjectName("number");
        row("&Дата", m_date);
        row("&№ документа", m_number);
        row("&Комментарий", m_comment);
    }
    m_comment->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(OkCancelButtons(this));
    // The first field of the layout takes the focus: the date in the four-column layout, otherwise
    // the comment.
    if (m_date)
        m_date->setFocus();
    else
        m_comment->setFocus();
}

void CDocDialog::accept() {
    if (m_date && !m_date->Check(m_prompt))
        return;
    CDocForm checked = m_form;
    if (m_date)
        checked.date = m_date->OleDate();
    if (m_number)
        checked.number = m_number->Normalised();
    checked.comment = m_comment->Normalised();
    // The date the form had before editing goes in beside the edited copy; the field named in the
    // result gets the focus and the dialog stays open, so the user corrects it in place.
    switch (m_rules.Check(checked, m_form.date, m_workingDate)) {
    case CDocField::None:
        break;
    case CDocField::Date:
        m_date->setFocus();
        return;
    case CDocField::Number:
        m_number->setFocus();
        return;
    case CDocField::Comment:
        m_comment->setFocus();
        return;
    }
    m_form = checked;
    QDialog::accept();
}
