// The dialog "Таблица": comment, place and width.
#pragma once

#include "views/editor/element_dialog.h"

class QLineEdit;

// Four text edits whose contents Values returns as they stand, in the order comment, left, top,
// width.
class CTableDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CTableDialog(const TableValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    QLineEdit* m_comment;
    QLineEdit* m_left;
    QLineEdit* m_top;
    QLineEdit* m_width;
};
