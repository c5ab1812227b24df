/*
 * Lists the given kinds of element as radio buttons and returns the one picked. The buttons are
 * stored in the same order as m_kinds, so a button's index is also its kind's index.
 */
#include "views/editor/element_picker_dialog.h"

#include "widgets/dialog_buttons.h"

#include <QDialogButtonBox>

#include <QRadioButton>
#include <QVBoxLayout>

CElementPickerDialog::CElementPickerDialog(const std::vector<ElementKind>& kinds, QWidget* parent)
    : QDialog(parent), m_kinds(kinds) {
    setWindowTitle(QString::fromUtf8("Выберите элемент для вставки"));
    setObjectName("elementPicker");
    auto* layout = new QVBoxLayout(this);
    for (ElementKind kind : m_kinds) {
        auto* button = new QRadioButton(QString::fromUtf8(MarkersOf(kind).caption));
        // Named after the kind's number, for example kind3 for the enumerator with value 3.
        button->setObjectName(QString("kind%1").arg(static_cast<int>(kind)));
        layout->addWidget(button);
        m_buttons.push_back(button);
    }
    // An empty list shows no button, only OK and Отмена.
    if (!m_buttons.empty())
        m_buttons.front()->setChecked(true);
    layout->addWidget(OkCancelButtons(this));
}

ElementKind CElementPickerDialog::Chosen() const {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return m_kinds[i];
    // With no button checked, the first kind is returned, or Page when the list is empty.
    return m_kinds.empty() ? ElementKind::Page : m_kinds.front();
}
