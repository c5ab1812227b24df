// The dialog "Страница": orientation and page number.
#pragma once

#include "views/editor/element_dialog.h"

class CRadioGroup;
class QLineEdit;

class CPageDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CPageDialog(const PageValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    // Index 1 of this group stands for landscape and any other index for not landscape, as the
    // constructor and Values map it.
    CRadioGroup* m_orientation;
    QLineEdit* m_number;
};
