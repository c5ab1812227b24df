/*
 * Builds the dialog for a row of cells made from a text and reads it back. The place and the text
 * go in and come out as plain strings.
 */
#include "views/editor/cell_row_text_dialog.h"

#include <QGridLayout>
#include <QLineEdit>

CCellRowTextDialog::CCellRowTextDialog(const CellRowTextValues& values, QWidget* parent)
    : CElementDialog(ElementKind::CellRowText, parent) {
    auto* grid = new QGridLayout;
    m_left = AddEdit(grid, 0, "Слева", "left", values.left);
    m_top = AddEdit(grid, 1, "Сверху", "top", values.top);
    m_text = AddEdit(grid, 2, "Текст", "text", values.text);
    Body()->addLayout(grid);
    Finish();
}

ElementValues CCellRowTextDialog::Values() const {
    // Brace-initialised by position, in the member order of CellRowTextValues.
    return CellRowTextValues{TextOf(m_left), TextOf(m_top), TextOf(m_text)};
}
