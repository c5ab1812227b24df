// The dialog "Строка ячеек - текст": place and the text, one cell per character.
#pragma once

#include "views/editor/element_dialog.h"

class QLineEdit;

class CCellRowTextDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CCellRowTextDialog(const CellRowTextValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    QLineEdit* m_left;
    QLineEdit* m_top;
    QLineEdit* m_text;
};
