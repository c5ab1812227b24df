// The dialog "Блок": comment, place and size, borders and vertical lines.
#pragma once

#include "views/editor/element_dialog.h"

class CBordersGroup;
class QLineEdit;

class CBlockDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CBlockDialog(const BlockValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    QLineEdit* m_comment;
    QLineEdit* m_left;
    QLineEdit* m_top;
    QLineEdit* m_width;
    QLineEdit* m_height;
    CBordersGroup* m_borders;
    QLineEdit* m_lines;
};
