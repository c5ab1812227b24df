/*
 * Builds the modeless find dialog, or the replace dialog when `replace` is set, which adds a
 * replacement edit and two more buttons. The buttons only emit findNext, replaceOne or replaceAll.
 * The owner then reads what to do through State, so the dialog itself never searches.
 */
#include "views/editor/find_dialog.h"

#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CFindDialog::CFindDialog(bool replace, const CFindState& state, QWidget* parent) : QDialog(parent) {
    setObjectName(replace ? "replaceDialog" : "findDialog");
    setWindowTitle(QString::fromUtf8(replace ? "Заменить" : "Найти"));
    setModal(false);
    auto* grid = new QGridLayout(this);
    // Each caption is made the buddy of its edit, so the & letter in the label moves the focus to
    // that edit.
    auto addEdit = [&](int row, const char* label, const char* name, const std::string& value) {
        auto* edit = new QLineEdit(Q(value));
        edit->setObjectName(name);
        auto* caption = new QLabel(QString::fromUtf8(label));
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    m_what = addEdit(0, "&Что:", "findWhat", state.what);
    // In find mode m_with stays null; IsReplace and State both depend on that.
    if (replace)
        m_with = addEdit(1, "Ч&ем:", "replaceWith", state.with);
    m_matchCase = new QCheckBox(QString::fromUtf8("С &учетом регистра"));
    m_matchCase->setObjectName("matchCase");
    m_matchCase->setChecked(state.matchCase);
    // The check box sits in row 2 across both columns whether or not row 1 holds the replacement.
    grid->addWidget(m_matchCase, 2, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    auto addButton = [&](const char* text, const char* name) {
        auto* button = new QPushButton(QString::fromUtf8(text));
        button->setObjectName(name);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* next = addButton("&Найти далее", "findNext");
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, &CFindDialog::findNext);
    if (replace) {
        connect(addButton("&Заменить", "replace"), &QPushButton::clicked, this,
                &CFindDialog::replaceOne);
        connect(addButton("Заменить &все", "replaceAll"), &QPushButton::clicked, this,
                &CFindDialog::replaceAll);
    }
    connect(addButton("Отмена", "cancel"), &QPushButton::clicked, this, &QDialog::close);
    buttons->addStretch();
    // The button column spans four rows at column 2, to the right of the edits and the check box.
    grid->addLayout(buttons, 0, 2, 4, 1);
    // Nothing to look for: nothing to press.
    auto enable = [this] {
        // Every button except cancel is enabled only while the text to find is non-empty. The call
        // right after the connect sets the first state from state.what, so a dialog opened with
        // nothing to find starts with its action buttons disabled.
        const bool any = !m_what->text().isEmpty();
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->objectName() != "cancel")
                b->setEnabled(any);
    };
    connect(m_what, &QLineEdit::textChanged, this, enable);
    enable();
    m_what->selectAll();
    m_what->setFocus();
}

CFindState CFindDialog::State() const {
    CFindState state;
    state.what = S(m_what->text());
    state.with = m_with ? S(m_with->text()) : std::string();
    state.matchCase = m_matchCase->isChecked();
    return state;
}
