/*
 * Edits a table element with four one-line edits on grid rows 0 to 3. Values hands their text back
 * unchanged, with no number check, in TableValues order.
 */
#include "views/editor/table_dialog.h"

#include <QGridLayout>
#include <QLineEdit>

CTableDialog::CTableDialog(const TableValues& values, QWidget* parent)
    : CElementDialog(ElementKind::Table, parent) {
    auto* grid = new QGridLayout;
    m_comment = AddEdit(grid, 0, "Комментарий", "comment", values.comment);
    m_left = AddEdit(grid, 1, "Слева", "left", values.left);
    m_top = AddEdit(grid, 2, "Сверху", "top", values.top);
    m_width = AddEdit(grid, 3, "Ширина", "width", values.width);
    Body()->addLayout(grid);
    Finish();
}

ElementValues CTableDialog::Values() const {
    return TableValues{TextOf(m_comment), TextOf(m_left), TextOf(m_top), TextOf(m_width)};
}
