/*
 * Edits a table cell that holds text: cell layout, the top check box beside the size group, then
 * the labelled text edit. Values packs them by position into TableCellTextValues.
 */
#include "views/editor/table_cell_text_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CTableCellTextDialog::CTableCellTextDialog(const TableCellTextValues& values, QWidget* parent)
    : CElementDialog(ElementKind::TableCellText, parent) {
    m_cell = new CCellLayoutGroup(values.cell);
    Body()->addWidget(m_cell);
    auto* row = new QHBoxLayout;
    m_top = new QCheckBox(QString::fromUtf8("верхнее"));
    m_top->setObjectName("valign");
    m_top->setChecked(values.valignTop);
    row->addWidget(m_top, 0, Qt::AlignTop);
    m_size = MakeSizeGroup(values.size);
    row->addWidget(m_size);
    Body()->addLayout(row);
    m_text = MakeTextEdit(values.text);
    auto* label = new QLabel(QString::fromUtf8("Текст"));
    // The label is added as its own row above the edit, and the buddy gives it the focus through
    // the label.
    label->setBuddy(m_text);
    Body()->addWidget(label);
    Body()->addWidget(m_text);
    Finish();
}

ElementValues CTableCellTextDialog::Values() const {
    return TableCellTextValues{m_cell->Value(), m_top->isChecked(), SizeOf(m_size), TextOf(m_text)};
}
