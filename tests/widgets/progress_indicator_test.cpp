#include "widgets/progress_indicator.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Work that lasts `ms` in steps of a few milliseconds, `midway` done at its
// half; the milliseconds it ran before it stopped or ended.
qint64 Work(CProgressIndicator& progress, int ms, std::function<void()> midway = {}) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (!progress.Step(timer.elapsed(), ms))
            break;
        if (midway && timer.elapsed() > ms / 2) {
            midway();
            midway = nullptr;
        }
        QTest::qSleep(5);
    }
    return timer.elapsed();
}

TEST(ProgressIndicator, QuickWorkShowsNothingLongWorkShowsAndMayBeCancelled) {
    QWidget window;
    window.show();
    {
        CProgressIndicator quick(&window, "Печать", true);
        Work(quick, CProgressIndicator::kDelayMs / 3);
        EXPECT_EQ(quick.Dialog(), nullptr);
    }
    {
        CProgressIndicator reading(&window, "Открытие книг big.vek", true);
        const int total = CProgressIndicator::kDelayMs * 3;
        bool shown = false;
        const qint64 ran = Work(reading, total, [&] {
            ASSERT_NE(reading.Dialog(), nullptr);
            shown = reading.Dialog()->isVisible();
            EXPECT_EQ(reading.Dialog()->labelText(), "Открытие книг big.vek");
            EXPECT_GT(reading.Dialog()->value(), 0);
            // "Отмена", as the user clicks it.
            QPushButton* cancel = reading.Dialog()->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), "Отмена");
            cancel->click();
        });
        EXPECT_TRUE(shown);
        EXPECT_TRUE(reading.Cancelled());
        EXPECT_LT(ran, total * 3 / 4) << "the work stopped at the click";
        EXPECT_FALSE(reading.Step(1, 2)) << "and stays stopped";
    }
    {
        CProgressIndicator change(&window, "Вставка операций", false);
        Work(change, CProgressIndicator::kDelayMs * 2, [&] {
            ASSERT_NE(change.Dialog(), nullptr);
            EXPECT_EQ(change.Dialog()->findChild<QPushButton*>(), nullptr);
        });
        EXPECT_FALSE(change.Cancelled());
    }
}

} // namespace
