// The dialog "Поле": placement, alignment, identifier, whether it is kept in the books, bold,
// borders.
#pragma once

#include "views/editor/element_dialog.h"

class CPlacementGroup;
class CRadioGroup;
class QCheckBox;
class QLineEdit;

class CFieldDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CFieldDialog(const FieldValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    CPlacementGroup* m_place;
    CRadioGroup* m_align;
    QLineEdit* m_id;
    QCheckBox* m_saved;
    QCheckBox* m_bold;
    CRadioGroup* m_border;
};
