/*
 * Edits a text element: placement, alignment and size side by side, then the labelled text edit.
 * Values reads them back by position into TextValues.
 */
#include "views/editor/text_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CTextDialog::CTextDialog(const TextValues& values, QWidget* parent)
    : CElementDialog(ElementKind::Text, parent) {
    auto* row = new QHBoxLayout;
    m_place = new CPlacementGroup(values.left, values.top, values.width);
    m_align = MakeAlignGroup(values.align);
    m_size = MakeSizeGroup(values.size);
    row->addWidget(m_place);
    row->addWidget(m_align);
    row->addWidget(m_size);
    Body()->addLayout(row);
    m_text = MakeTextEdit(values.text);
    auto* label = new QLabel(QString::fromUtf8("Текст"));
    label->setBuddy(m_text);
    Body()->addWidget(label);
    Body()->addWidget(m_text);
    Finish();
}

ElementValues CTextDialog::Values() const {
    return TextValues{m_place->Left(),  m_place->Top(), m_place->Width(),
                      AlignOf(m_align), SizeOf(m_size), TextOf(m_text)};
}
