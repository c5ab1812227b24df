// The dialog "Ячейка таблицы - текст": the layout of the cell, top alignment, text properties and
// the text.
#pragma once

#include "views/editor/element_dialog.h"

class CCellLayoutGroup;
class CRadioGroup;
class QCheckBox;
class QPlainTextEdit;

class CTableCellTextDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CTableCellTextDialog(const TableCellTextValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    CCellLayoutGroup* m_cell;
    QCheckBox* m_top;
    CRadioGroup* m_size;
    QPlainTextEdit* m_text;
};
