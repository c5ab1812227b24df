#include "widgets/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Answers the next message box by clicking the button with `caption` and
// records what the box looked like.
void AnswerNextBox(Seen& seen, const QString& caption) {
    QTimer::singleShot(0, [&seen, caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption)
                b->click();
    });
}

} // namespace

TEST(MessageBox, TitleIconButtonsAndAnswers) {
    struct Case {
        MsgButtons buttons;
        MsgIcon icon;
        const char* click;
        QMessageBox::Icon shownIcon;
        int buttonCount;
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::Ok, MsgIcon::Stop, "OK", QMessageBox::Critical, 1, MsgAnswer::Ok},
        {MsgButtons::YesNo, MsgIcon::Question, "Нет", QMessageBox::Question, 2, MsgAnswer::No},
        {MsgButtons::YesNoCancel, MsgIcon::Question, "Отмена", QMessageBox::Question, 3,
         MsgAnswer::Cancel},
        {MsgButtons::YesNoCancel, MsgIcon::Question, "Да", QMessageBox::Question, 3,
         MsgAnswer::Yes},
        {MsgButtons::OkCancel, MsgIcon::Exclamation, "OK", QMessageBox::Warning, 2, MsgAnswer::Ok},
        {MsgButtons::Ok, MsgIcon::Information, "OK", QMessageBox::Information, 1, MsgAnswer::Ok},
    };
    CMessageBox prompt("Ведомир");
    for (const Case& c : cases) {
        Seen seen;
        AnswerNextBox(seen, QString::fromUtf8(c.click));
        EXPECT_EQ(prompt.Show("Текст", c.buttons, c.icon), c.answer) << c.click;
        EXPECT_EQ(seen.title, QString::fromUtf8("Ведомир"));
        EXPECT_EQ(seen.text, QString::fromUtf8("Текст"));
        EXPECT_EQ(seen.icon, c.shownIcon);
        EXPECT_EQ(seen.buttons.size(), c.buttonCount);
    }
}

TEST(MessageBox, EnterOnAQuestionThatDestroysSaysNo) {
    CMessageBox prompt("Зорна");
    for (auto [icon, enter] : {std::pair{MsgIcon::Exclamation, MsgAnswer::No},
                               std::pair{MsgIcon::Question, MsgAnswer::Yes}}) {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->defaultButton()->click();
        });
        EXPECT_EQ(prompt.Show("Обнулить суммы?", MsgButtons::YesNo, icon), enter);
    }
}

TEST(MessageBox, ClosingAQuestionIsTheSafeAnswer) {
    CMessageBox prompt("Зорна");
    for (auto [buttons, safe] : {std::pair{MsgButtons::YesNo, MsgAnswer::No},
                                 std::pair{MsgButtons::YesNoCancel, MsgAnswer::Cancel}}) {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        EXPECT_EQ(prompt.Show("?", buttons, MsgIcon::Question), safe);
    }
}
