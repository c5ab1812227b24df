/*
 * Asks for a text to replace and its replacement, both prefilled from the caller's values, with OK
 * and Cancel. What and With return the edits' current text converted by S, whether or not the
 * dialog was accepted.
 */
#include "views/editor/replace_all_dialog.h"

#include "widgets/dialog_buttons.h"

#include "widgets/qt_text.h"
#include <QDialogButtonBox>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CReplaceAllDialog::CReplaceAllDialog(const std::string& what, const std::string& with,
                                     QWidget* parent)
    : QDialog(parent), m_what(new QLineEdit(Q(what))), m_with(new QLineEdit(Q(with))) {
    setObjectName("replaceAllDialog");
    setWindowTitle(QString::fromUtf8("Заменить всё"));
    auto* grid = new QGridLayout(this);
    m_what->setObjectName("what");
    m_with->setObjectName("with");
    auto* whatLabel = new QLabel(QString::fromUtf8("&Что:"));
    whatLabel->setBuddy(m_what);
    auto* withLabel = new QLabel(QString::fromUtf8("Ч&ем:"));
    withLabel->setBuddy(m_with);
    grid->addWidget(whatLabel, 0, 0);
    grid->addWidget(m_what, 0, 1);
    grid->addWidget(withLabel, 1, 0);
    grid->addWidget(m_with, 1, 1);
    grid->addWidget(OkCancelButtons(this), 2, 0, 1, 2);
    // Only the first edit gets a minimum width; the grid stretches the second column, and so the
    // second edit, to match.
    m_what->setMinimumWidth(240);
}

std::string CReplaceAllDialog::What() const {
    return S(m_what->text());
}

std::string CReplaceAllDialog::With() const {
    return S(m_with->text());
}
