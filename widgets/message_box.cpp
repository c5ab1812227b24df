#include "widgets/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

MsgAnswer CMessageBox::Show(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    QMessageBox box(m_parent);
    box.setWindowTitle(QString::fromStdString(m_title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }

    struct Choice {
        QMessageBox::StandardButton button;
        const char* caption;
        MsgAnswer answer;
    };
    static const Choice kOk{QMessageBox::Ok, "OK", MsgAnswer::Ok};
    static const Choice kCancel{QMessageBox::Cancel, "Отмена", MsgAnswer::Cancel};
    static const Choice kYes{QMessageBox::Yes, "Да", MsgAnswer::Yes};
    static const Choice kNo{QMessageBox::No, "Нет", MsgAnswer::No};
    std::vector<Choice> choices;
    switch (buttons) {
    case MsgButtons::Ok:
        choices = {kOk};
        break;
    case MsgButtons::OkCancel:
        choices = {kOk, kCancel};
        break;
    case MsgButtons::YesNo:
        choices = {kYes, kNo};
        break;
    case MsgButtons::YesNoCancel:
        choices = {kYes, kNo, kCancel};
        break;
    }
    for (const Choice& c : choices)
        box.addButton(c.button)->setText(QString::fromUtf8(c.caption));
    // A warning question asks before something is destroyed: Enter says no.
    const bool destroys = buttons == MsgButtons::YesNo && icon == MsgIcon::Exclamation;
    box.setDefaultButton(destroys ? QMessageBox::No : choices.front().button);
    // Closing the window is the safe answer: Cancel where there is one, No
    // for a plain question, OK for a message.
    const Choice& safe = buttons == MsgButtons::YesNo ? kNo : choices.back();
    box.setEscapeButton(box.button(safe.button));

    // A question asked while a command works (under the wait cursor) is
    // answered with the ordinary pointer.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    for (const Choice& c : choices)
        if (result == c.button)
            return c.answer;
    return safe.answer;
}
