// The dialog "Текст": placement, alignment, text properties and the text.
#pragma once

#include "views/editor/element_dialog.h"

class CPlacementGroup;
class CRadioGroup;
class QPlainTextEdit;

class CTextDialog : public CElementDialog {
    Q_OBJECT
public:
    explicit CTextDialog(const TextValues& values, QWidget* parent = nullptr);
    ElementValues Values() const override;

private:
    CPlacementGroup* m_place;
    CRadioGroup* m_align;
    CRadioGroup* m_size;
    QPlainTextEdit* m_text;
};
