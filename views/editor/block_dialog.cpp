/*
 * Builds the block dialog from the shared parts of element_dialog and reads it back. The
 * constructor fills each widget from a BlockValues, and Values() gathers the same fields as text
 * into a new BlockValues, so nothing here parses or checks what was typed.
 */
#include "views/editor/block_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CBlockDialog::CBlockDialog(const BlockValues& values, QWidget* parent)
    : CElementDialog(ElementKind::Block, parent) {
    // Rows 0 to 4 of one grid, each with its label in column 0 and its edit in column 1.
    auto* grid = new QGridLayout;
    m_comment = AddEdit(grid, 0, "Комментарий", "comment", values.comment);
    m_left = AddEdit(grid, 1, "Слева", "left", values.left);
    m_top = AddEdit(grid, 2, "Сверху", "top", values.top);
    m_width = AddEdit(grid, 3, "Ширина", "width", values.width);
    m_height = AddEdit(grid, 4, "В&ысота", "height", values.height);
    Body()->addLayout(grid);
    // false gives the block's order of boxes: левая, верхняя, правая, нижняя.
    m_borders = new CBordersGroup(values.borders, false);
    Body()->addWidget(m_borders);
    auto* linesLabel =
        new QLabel(QString::fromUtf8("Вертикальные линии (пример зополнения поля: 1.0,2.0,2.0)"));
    m_lines = new QLineEdit(QString::fromStdString(values.verticalLines));
    m_lines->setObjectName("lines");
    linesLabel->setBuddy(m_lines);
    Body()->addWidget(linesLabel);
    Body()->addWidget(m_lines);
    // Called last, so the buttons sit below the vertical lines field.
    Finish();
}

ElementValues CBlockDialog::Values() const {
    BlockValues v;
    v.comment = TextOf(m_comment);
    v.left = TextOf(m_left);
    v.top = TextOf(m_top);
    v.width = TextOf(m_width);
    v.height = TextOf(m_height);
    v.borders = m_borders->Value();
    // Kept as the raw text typed, for example 1.0,2.0,2.0.
    v.verticalLines = TextOf(m_lines);
    return v;
}
