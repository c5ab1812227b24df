// The dialog "Выберите элемент для вставки": the kinds of element that may be
// inserted here, one radio button each, the first chosen.
#pragma once

#include "editor/elements.h"

#include <QDialog>

#include <vector>

class QRadioButton;

class CElementPickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit CElementPickerDialog(const std::vector<ElementKind>& kinds, QWidget* parent = nullptr);
    ElementKind Chosen() const;

private:
    std::vector<ElementKind> m_kinds;
    std::vector<QRadioButton*> m_buttons;
};
