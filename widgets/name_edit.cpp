/*
 * A line edit for a name that passes its text through the given normaliser when asked and when it
 * loses focus, writing the result back only when it differs.
 */
#include "widgets/name_edit.h"

#include "widgets/qt_text.h"

CNameEdit::CNameEdit(const std::string& name, Normaliser normalise, QWidget* parent)
    : QLineEdit(Q(name), parent), m_normalise(std::move(normalise)) {
    setObjectName("name");
    setMinimumWidth(300);
}

std::string CNameEdit::Normalised() {
    std::string name = m_normalise(text().toStdString());
    const QString shown = Q(name);
    if (shown != text())
        setText(shown);
    return name;
}

void CNameEdit::focusOutEvent(QFocusEvent* event) {
    Normalised();
    QLineEdit::focusOutEvent(event);
}
