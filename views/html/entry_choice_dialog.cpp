/*
 * Offers mutually exclusive radio choices with OK and Cancel; the caller reads the chosen position
 * through Choice after the dialog closes.
 */
#include "views/html/entry_choice_dialog.h"

#include "widgets/qt_text.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CEntryChoiceDialog::CEntryChoiceDialog(const std::string& title,
                                       const std::vector<const char*>& choices, QWidget* parent)
    : QDialog(parent) {
    setObjectName("entryChoice");
    setWindowTitle(Q(title));
    auto* layout = new QVBoxLayout(this);
    for (const char* text : choices) {
        auto* button = new QRadioButton(QString::fromUtf8(text), this);
        // Buttons are named choice0, choice1 and so on, by their position at creation.
        button->setObjectName(QString("choice%1").arg(m_buttons.size()));
        layout->addWidget(button);
        m_buttons.push_back(button);
    }
    if (!m_buttons.empty())
        m_buttons.front()->setChecked(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok)->setText("OK");
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Radio buttons sharing this dialog as parent are auto-exclusive, so the first checked one is the
// only one; with no buttons the result is 0.
int CEntryChoiceDialog::Choice() const {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}
