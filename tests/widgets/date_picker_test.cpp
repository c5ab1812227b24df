// The shared date field driven by keys as the user types into it.
#include "store/prompt.h"
#include "widgets/date_picker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each case builds a fresh window holding the picker and a second line edit. Moving the focus to
// that edit is what makes the picker take or refuse the typed text.
TEST(DatePicker, TypedDatesAreTakenWholeOrRefusedVisibly) {
    // Each case starts on 11.02.2026 with the focus in the field, as a
    // dialog opens it, then the keys go in and the field is left.
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> keys;
        QDate expected; // invalid: refused, the date stays 11.02.2026
    } cases[] = {
        {"typed over the shown date", [](QLineEdit* e) { QTest::keyClicks(e, "30122025"); },
         QDate(2025, 12, 30)},
        {"the day selected, a whole date typed",
         [](QLineEdit* e) {
             // Only the day is selected, yet the eight typed digits still give a whole date rather
             // than a day spliced into the old text.
             e->setSelection(0, 2);
             QTest::keyClicks(e, "30122025");
         },
         QDate(2025, 12, 30)},
        {"Ctrl+A and a date with points",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(e, "28.02.2026");
         },
         QDate(2026, 2, 28)},
        {"short year", [](QLineEdit* e) { QTest::keyClicks(e, "31.3.26"); }, QDate(2026, 3, 31)},
        {"the day alone", [](QLineEdit* e) { QTest::keyClicks(e, "5"); }, QDate(2026, 2, 5)},
        {"the year edited in place",
         [](QLineEdit* e) {
             // End and Backspace leave "11.02.202"; typing 5 makes it "11.02.2025", so only the
             // year changes.
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClick(e, Qt::Key_Backspace);
             QTest::keyClicks(e, "5");
         },
         QDate(2025, 2, 11)},
        {"arrow up a day", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Up); },
         QDate(2026, 2, 12)},
        {"no such day", [](QLineEdit* e) { QTest::keyClicks(e, "30.02.2026"); }, QDate()},
        {"letters are not taken", [](QLineEdit* e) { QTest::keyClicks(e, "abc"); },
         QDate(2026, 2, 11)},
    };
    for (const Case& c : cases) {
        QWidget window;
        CDatePicker picker(&window);
        QLineEdit other(&window);
        other.move(0, 40);
        picker.setDate(QDate(2026, 2, 11));
        window.show();
        // The window is made active so that the setFocus calls below take effect and the picker
        // sees the focus leave.
        QApplication::setActiveWindow(&window);
        picker.setFocus(Qt::TabFocusReason);
        QLineEdit* edit = picker.Edit();
        c.keys(edit);
        other.setFocus(); // leaving the field takes what was typed
        // Taken dates are shown again in dd.MM.yyyy, so "31.3.26" reads 31.03.2026 afterwards.
        // Letters never reach the text, so the shown date stays as it was.
        if (c.expected.isValid()) {
            EXPECT_EQ(picker.date(), c.expected) << c.what;
            EXPECT_TRUE(picker.TextIsDate()) << c.what;
            EXPECT_EQ(edit->text(), c.expected.toString("dd.MM.yyyy")) << c.what;
        } else {
            EXPECT_EQ(picker.date(), QDate(2026, 2, 11)) << c.what << ": never another date";
            EXPECT_FALSE(picker.TextIsDate()) << c.what << ": the text stays to be corrected";
            EXPECT_TRUE(edit->property("refused").toBool()) << c.what << ": marked";
            // Check reports the refusal through the prompt with one message quoting the typed
            // text; the expected text fits the only refused case, 30.02.2026.
            CScriptedPrompt prompt;
            EXPECT_FALSE(picker.Check(prompt)) << c.what;
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0].text, "\"30.02.2026\" - не дата.\nВведите дату в виде "
                                               "ДД.ММ.ГГГГ, например 31.03.2026.");
        }
    }
}

TEST(DatePicker, TheCalendarPicksADate) {
    CDatePicker picker;
    picker.setDate(QDate(2026, 2, 11));
    picker.show();
    QDate changed;
    QObject::connect(&picker, &CDatePicker::dateChanged, [&](const QDate& d) { changed = d; });
    picker.ShowCalendar();
    // The popup calendar is found by its object name and opens on the current date. A click sets
    // the picker's date, emits dateChanged with it and hides the popup.
    auto* calendar = picker.findChild<QCalendarWidget*>("dateCalendarPopup");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 2, 11));
    emit calendar->clicked(QDate(2026, 3, 31));
    EXPECT_EQ(picker.date(), QDate(2026, 3, 31));
    EXPECT_EQ(changed, QDate(2026, 3, 31));
    EXPECT_FALSE(calendar->isVisible());
}

} // namespace
