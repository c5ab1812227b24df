/*
 * Builds the dialog for a row of cells filled from fields and reads it back. The edits stay text,
 * and only the count of cells is limited to digits.
 */
#include "views/editor/cell_row_fields_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

CCellRowFieldsDialog::CCellRowFieldsDialog(const CellRowFieldsValues& values, QWidget* parent)
    : CElementDialog(ElementKind::CellRowFields, parent) {
    auto* grid = new QGridLayout;
    m_left = AddEdit(grid, 0, "Слева", "left", values.left);
    m_top = AddEdit(grid, 1, "Сверху", "top", values.top);
    m_id = AddEdit(grid, 2, "Идентификатор", "id", values.id);
    // true adds a validator that lets only digits in, though an empty count still passes.
    m_count = AddEdit(grid, 3, "Количество ячеек", "count", values.count, true);
    m_saved = new QCheckBox(QString::fromUtf8("Сохранять в базе данных"));
    m_saved->setObjectName("saved");
    m_saved->setChecked(values.saved);
    // The check box goes in column 1 of row 4, under the edits, with no label of its own.
    grid->addWidget(m_saved, 4, 1);
    Body()->addLayout(grid);
    Finish();
}

ElementValues CCellRowFieldsDialog::Values() const {
    // The values are brace-initialised by position, so their order must follow the members of
    // CellRowFieldsValues.
    return CellRowFieldsValues{TextOf(m_left), TextOf(m_top), TextOf(m_id), TextOf(m_count),
                               m_saved->isChecked()};
}
