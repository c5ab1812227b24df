// The dialog "Вставить комментарий": the rows of an imported page whose
// computed fields get a comment line and a line that blanks them, and the
// column whose text the comment takes.
#pragma once

#include "editor/excel_import.h"

#include <QDialog>

class QLineEdit;

class CRowCommentDialog : public QDialog {
    Q_OBJECT
public:
    CRowCommentDialog(const RowCommentParams& params, QWidget* parent);
    RowCommentParams Params() const;
    void accept() override;

private:
    QLineEdit* m_first;
    QLineEdit* m_last;
    QLineEdit* m_column;
};
