// CDocDialog: a document of a document journal added or changed, titled
// "Добавить" or "Изменить". In the four-column layout "Дата" (a date
// picker), "№ документа" and "Комментарий"; in the one-column layout one
// text field under the caption of the journal's comment column. The texts
// are trimmed when their fields lose the focus. On OK a typed text that is
// no date is refused, and the journal's checks are made (texts that cannot
// be stored, a date far from the usual asked about).
#pragma once

#include "html/doc_journal.h"

#include <QDialog>

class CDatePicker;
class CNameEdit;

class CDocDialog : public QDialog {
    Q_OBJECT
public:
    CDocDialog(const CDocJournal& rules, CDocForm& form, IPrompt& prompt, double workingDate,
               QWidget* parent = nullptr);

    // Null in the one-column layout.
    CDatePicker* DateEdit() const { return m_date; }
    CNameEdit* NumberEdit() const { return m_number; }
    CNameEdit* CommentEdit() const { return m_comment; }
    void accept() override;

private:
    const CDocJournal& m_rules;
    CDocForm& m_form;
    IPrompt& m_prompt;
    double m_workingDate;
    CDatePicker* m_date = nullptr;
    CNameEdit* m_number = nullptr;
    CNameEdit* m_comment;
};
