// CDocDialog: a document of a document journal added or changed, titled
// "Добавить" or "Изменить". In the four-column layout "Дата" (a date
// picker), "№ документа" and "Комментарий"; in the one-column layout one
// text field under the caption of the journal's comment column. The texts
// are trimmed when their fields lose the focus.
#pragma once

#include "html/doc_journal.h"

#include <QDialog>

class CDatePicker;
class CNameEdit;

class CDocDialog : public QDialog {
    Q_OBJECT
public:
    CDocDialog(const CDocJournal& rules, CDocForm& form, QWidget* parent = nullptr);

    // Null in the one-column layout.
    CDatePicker* DateEdit() const { return m_date; }
    CNameEdit* NumberEdit() const { return m_number; }
    CNameEdit* CommentEdit() const { return m_comment; }
    void accept() override;

private:
    CDocForm& m_form;
    CDatePicker* m_date = nullptr;
    CNameEdit* m_number = nullptr;
    CNameEdit* m_comment;
};
