// The dates of the books set from the main window: the default reporting
// period from any view, the begin date leading to the balances.
#include "app/main_frame.h"
#include "app/vek_app.h"
#include "store/schema.h"
#include "tests/common/temp_folder.h"
#include "views/journals/begin_date_dialog.h"
#include "views/journals/begin_view.h"
#include "views/journals/default_period_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class BeginFrameTest : public ::testing::Test {
protected:
    BeginFrameTest() {
        ::setenv("XDG_DATA_HOME", temp.file("data").c_str(), 1);
        ::setenv("HOME", temp.path().c_str(), 1);
        CStartOptions o;
        o.edition = "zorna";
        o.deliveredDir = VEK_PROGRAMDIR_BUILD;
        app = std::make_unique<CVekApp>(o, &prompt, ProgramViews());
        started = app->InitInstance();
    }
    // Runs a command whose modal dialog `fill` handles once it is open.
    template <class Dialog> bool WithDialog(int id, std::function<void(Dialog&)> fill) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                seen = true;
                fill(*d);
            }
        });
        EXPECT_TRUE(app->Frame().RunCommand(id)) << id;
        return seen;
    }
    double Prop(std::string_view name) { return VarToDate(app->Doc().Books().GetProperty(name)); }
    std::string Pane(int i) {
        auto* label = app->Frame().statusBar()->findChild<QLabel*>(QString("pane%1").arg(i));
        return label ? label->text().toStdString() : "(none)";
    }

    CTempFolder temp;
    CScriptedPrompt prompt;
    std::unique_ptr<CVekApp> app;
    bool started = false;
};

} // namespace

TEST_F(BeginFrameTest, DefaultPeriodFromEveryViewAndBeginDate) {
    ASSERT_TRUE(started);
    CMainFrame& frame = app->Frame();
    CVariantTree& books = app->Doc().Books();
    books.SetProperty(CVariant::Date(MakeDate(2025, 1, 1)), schema::kDate0);
    books.SetProperty(CVariant::Date(MakeDate(2025, 1, 1)), schema::kDate1);
    books.SetProperty(CVariant::Date(MakeDate(2025, 12, 31)), schema::kDate2);

    // From the balances and from the chart alike, where the frame runs it.
    ASSERT_TRUE(frame.RunCommand(ID_BEGIN));
    EXPECT_TRUE(frame.Router().Query(ID_DEFAULT_PERIOD).enabled());
    ASSERT_TRUE(frame.RunCommand(ID_PLAN));
    EXPECT_TRUE(WithDialog<CDefaultPeriodDialog>(ID_DEFAULT_PERIOD, [](CDefaultPeriodDialog& d) {
        d.StartSlider()->setValue(2);
        d.EndSlider()->setValue(2);
        d.accept();
    }));
    EXPECT_EQ(DateOfOle(Prop(schema::kDate1)), QDate(2025, 2, 1));
    EXPECT_EQ(DateOfOle(Prop(schema::kDate2)), QDate(2025, 2, 28));
    EXPECT_EQ(Pane(2), " 01.02.2025 - 28.02.2025");
    EXPECT_TRUE(app->Doc().IsModified());

    // The begin date from the chart: the balances are shown at it.
    ASSERT_TRUE(frame.RunCommand(ID_PLAN));
    EXPECT_TRUE(WithDialog<CBeginDateDialog>(ID_BEGIN_DATE, [](CBeginDateDialog& d) {
        d.Slider()->setValue(2);
        d.accept();
    }));
    EXPECT_EQ(DateOfOle(Prop(schema::kDate0)), QDate(2025, 2, 1));
    EXPECT_EQ(frame.ActiveKind(), kBeginView);
    auto* view = dynamic_cast<CBeginView*>(frame.ActiveView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->CaptionLabel()->text().toStdString(),
              "Начальное состояние счетов на 01.02.2025");
    EXPECT_EQ(Pane(1), " 01.02.2025");

    // Cancelled or refused: nothing changes.
    EXPECT_TRUE(WithDialog<CBeginDateDialog>(ID_BEGIN_DATE, [](CBeginDateDialog& d) {
        d.Slider()->setValue(3);
        d.accept(); // after the start of the period: refused, stays open
        EXPECT_TRUE(d.isVisible());
        d.reject();
    }));
    EXPECT_EQ(DateOfOle(Prop(schema::kDate0)), QDate(2025, 2, 1));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Дата начального состояния счетов должна предшествовать "
                                       "началу отчётного периода или совпадать с ним.");
}
