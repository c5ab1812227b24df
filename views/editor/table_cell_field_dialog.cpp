/*
 * Edits a table cell that holds a field. The cell layout group comes first, then the bottom check
 * box beside the two property boxes, then the identifier row. Finish is called after all of them.
 * Values fills TableCellFieldValues by position, so its order must match the struct's.
 */
#include "views/editor/table_cell_field_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CTableCellFieldDialog::CTableCellFieldDialog(const TableCellFieldValues& values, QWidget* parent)
    : CElementDialog(ElementKind::TableCellField, parent) {
    m_cell = new CCellLayoutGroup(values.cell);
    Body()->addWidget(m_cell);
    auto* row = new QHBoxLayout;
    m_bottom = new QCheckBox(QString::fromUtf8("нижнее"));
    // This box is named "valign" like the top-alignment box of the text cell dialog, though here
    // checked means bottom.
    m_bottom->setObjectName("valign");
    m_bottom->setChecked(values.valignBottom);
    row->addWidget(m_bottom, 0, Qt::AlignTop);
    auto* properties = new QGroupBox(QString::fromUtf8("Свойства"));
    auto* propLayout = new QVBoxLayout(properties);
    m_saved = new QCheckBox(QString::fromUtf8("сохранять в базе данных"));
    m_saved->setObjectName("saved");
    m_saved->setChecked(values.saved);
    m_bold = new QCheckBox(QString::fromUtf8("жирный шрифт"));
    m_bold->setObjectName("bold");
    m_bold->setChecked(values.bold);
    propLayout->addWidget(m_saved);
    propLayout->addWidget(m_bold);
    row->addWidget(properties);
    Body()->addLayout(row);
    auto* grid = new QGridLayout;
    m_id = AddEdit(grid, 0, "Идентификатор", "id", values.id);
    Body()->addLayout(grid);
    Finish();
}

ElementValues CTableCellFieldDialog::Values() const {
    return TableCellFieldValues{m_cell->Value(), m_bottom->isChecked(), TextOf(m_id),
                                m_saved->isChecked(), m_bold->isChecked()};
}
