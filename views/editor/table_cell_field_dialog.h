// The dialog "Ячейка таблицы - поле": the layout of the cell, bottom alignment, identifier, whether
// it is kept in the books, bold.
#pragma once

#include "views/editor/element_dialog.h"

class CCellLayoutGroup;
class QCheckBox;
class QLineEdit;

class CTableCellFieldDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CTableCellFieldDialog(const TableCellFieldValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    CCellLayoutGroup* m_cell;
    QCheckBox* m_bottom;
    QLineEdit* m_id;
    QCheckBox* m_saved;
    QCheckBox* m_bold;
};
