// The dialog "Строка ячеек - поля": place, identifier, number of cells and whether they are kept in
// the books.
#pragma once

#include "views/editor/element_dialog.h"

class QCheckBox;
class QLineEdit;

class CCellRowFieldsDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CCellRowFieldsDialog(const CellRowFieldsValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    QLineEdit* m_left;
    QLineEdit* m_top;
    QLineEdit* m_id;
    QLineEdit* m_count;
    QCheckBox* m_saved;
};
