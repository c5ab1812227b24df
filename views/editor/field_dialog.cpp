/*
 * Builds the editing dialog of a field element from FieldValues and reads the edited values back.
 * The constructor fills the body in three bands: placement beside alignment, then the identifier,
 * then the two property boxes beside the border choice. Finish is called last, after every control
 * is in place. Values reads each control again and fills FieldValues by position, so its
 * initializer must keep the struct's field order.
 */
#include "views/editor/field_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CFieldDialog::CFieldDialog(const FieldValues& values, QWidget* parent)
    : CElementDialog(ElementKind::Field, parent) {
    auto* row = new QHBoxLayout;
    m_place = new CPlacementGroup(values.left, values.top, values.width);
    m_align = MakeAlignGroup(values.align);
    row->addWidget(m_place);
    row->addWidget(m_align);
    Body()->addLayout(row);
    auto* grid = new QGridLayout;
    m_id = AddEdit(grid, 0, "Идентификатор", "id", values.id);
    Body()->addLayout(grid);
    auto* lower = new QHBoxLayout;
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
    lower->addWidget(properties);
    // The checked index is the FieldBorder value cast to int, and Values casts it back, so option
    // i stands for the border whose value is i and the three options must follow the enum's order.
    m_border = new CRadioGroup("Границы", {"нет", "есть", "подчёркнуто"}, "border",
                               static_cast<int>(values.border));
    lower->addWidget(m_border);
    Body()->addLayout(lower);
    Finish();
}

ElementValues CFieldDialog::Values() const {
    return FieldValues{m_place->Left(),     m_place->Top(),
                       m_place->Width(),    AlignOf(m_align),
                       TextOf(m_id),        m_saved->isChecked(),
                       m_bold->isChecked(), static_cast<FieldBorder>(m_border->Checked())};
}
