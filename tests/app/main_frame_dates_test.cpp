// The dates of the books from the main window: its date dialogs and the
// status bar.
#include "tests/app/main_frame_fixture.h"
#include "views/journals/begin_date_dialog.h"
#include "views/journals/default_period_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

TEST_F(MainFrameTest, DateDialogsReachTheViewAndTheStatusBar) {
    ASSERT_TRUE(Start());
    CMainFrame& f = app->Frame();
    // The default period: the dialog writes the books, the status bar shows it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CDefaultPeriodDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->StartPicker()->SetOleDate(MakeDate(2026, 4, 1));
        d->EndPicker()->SetOleDate(MakeDate(2026, 6, 30));
        d->accept();
    });
    ASSERT_TRUE(Trigger("defaultPeriod"));
    // Pane 2 shows the period as the two dates in dd.mm.yyyy joined by " - ", after a leading
    // space.
    EXPECT_EQ(Pane(*app, 2), " 01.04.2026 - 30.06.2026");

    // The begin date: on OK the initial balances show, told of the new date.
    ASSERT_TRUE(Trigger("begin"));
    // "begin" brings up the initial balances view. Switching to the journal afterwards lets the
    // test see that OK in the begin date dialog returns to this view.
    auto* balances = dynamic_cast<CTestDatesView*>(f.ActiveView());
    ASSERT_TRUE(balances);
    ASSERT_TRUE(Trigger("toJournal"));
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CBeginDateDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->Picker()->SetOleDate(MakeDate(2026, 1, 1));
        d->accept();
    });
    ASSERT_TRUE(Trigger("beginDate"));
    EXPECT_EQ(f.ActiveView(), balances);
    // One OK in the dialog gives one notice of the new date to the view.
    EXPECT_EQ(balances->changes, 1);
    EXPECT_EQ(Pane(*app, 1), " 01.01.2026");
    // Cancel changes nothing and shows nothing new.
    Trigger("toJournal");
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    // The rejected dialog leaves the journal view active instead of switching back to the
    // balances.
    Trigger("beginDate");
    EXPECT_EQ(f.ActiveKind(), kJournalView);
}

TEST_F(MainFrameTest, StatusBarShowsTheDatesAndTheClock) {
    ASSERT_TRUE(Start());
    CVariantTree& books = app->Doc().Books();
    // kDate0 feeds pane 1, and kDate1 with kDate2 feed pane 2, once UpdateStatusPanes is called.
    books.SetProperty(CVariant::Date(MakeDate(2026, 1, 1)), schema::kDate0);
    books.SetProperty(CVariant::Date(MakeDate(2026, 1, 1)), schema::kDate1);
    books.SetProperty(CVariant::Date(MakeDate(2026, 3, 31)), schema::kDate2);
    app->Frame().UpdateStatusPanes();
    EXPECT_EQ(Pane(*app, 1), " 01.01.2026");
    EXPECT_EQ(Pane(*app, 2), " 01.01.2026 - 31.03.2026");
    const std::string clock = Pane(*app, 3);
    // The clock pane is seven characters: a space, the hour, a colon at index 3, the minutes and a
    // closing space. The digits are not checked because they follow the time of day.
    ASSERT_EQ(clock.size(), 7u);
    EXPECT_EQ(clock[0], ' ');
    EXPECT_EQ(clock[3], ':');
    EXPECT_EQ(clock[6], ' ');

    // In the "vedomir" edition there is no begin-date pane, so the period moves to pane 1 and the
    // clock to pane 2.
    auto second = Launch("vedomir");
    second->Doc().Books().SetProperty(CVariant::Date(MakeDate(2026, 4, 1)), schema::kDate1);
    second->Doc().Books().SetProperty(CVariant::Date(MakeDate(2026, 6, 30)), schema::kDate2);
    second->Frame().UpdateStatusPanes();
    EXPECT_EQ(Pane(*second, 1), " 01.04.2026 - 30.06.2026");
    EXPECT_EQ(Pane(*second, 2).size(), 7u);
}
