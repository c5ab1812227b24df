/*
 * Asks for the first and last row and the column of the comment as whole numbers prefilled from
 * RowCommentParams. accept keeps the dialog open until all three fields are valid, and Params
 * reads them back.
 */
#include "views/editor/row_comment_dialog.h"

#include "views/editor/element_dialog.h"
#include "widgets/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CRowCommentDialog::CRowCommentDialog(const RowCommentParams& params, QWidget* parent)
    : QDialog(parent) {
    setObjectName("rowCommentDialog");
    setWindowTitle(QString::fromUtf8("Вставить комментарий"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_first = AddEdit(grid, 0, "к строкам с", "first", std::to_string(params.first), true);
    m_last = AddEdit(grid, 1, "по", "last", std::to_string(params.last), true);
    m_column = AddEdit(grid, 2, "Основной комментарий взять и столбца", "column",
                       std::to_string(params.column), true);
    layout->addLayout(grid);
    layout->addWidget(OkCancelButtons(this));
}

RowCommentParams CRowCommentDialog::Params() const {
    RowCommentParams p;
    // toInt gives 0 for text that is not a number, so an invalid field reads as 0 here.
    p.first = m_first->text().toInt();
    p.last = m_last->text().toInt();
    p.column = m_column->text().toInt();
    return p;
}

void CRowCommentDialog::accept() {
    // Rows and columns count from 1.
    for (QLineEdit* edit : {m_first, m_last, m_column})
        if (edit->text().toInt() < 1) {
            edit->setFocus();
            edit->selectAll();
            return;
        }
    QDialog::accept();
}
