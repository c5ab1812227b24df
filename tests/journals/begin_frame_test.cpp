// The dates of the books set from the main window: the default reporting
// period from any view, the begin date leading to the balances.
#include "store/schema.h"
#include "tests/common/main_window.h"
#include "views/journals/begin_date_dialog.h"
#include "views/journals/begin_view.h"
#include "views/journals/default_period_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class BeginFrameTest : public MainWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    // Picks command `name`, whose modal dialog `fill` handles once it is open.
    template <class Dialog, class Fill> bool WithDialog(const char* name, Fill fill) {
        OnNextDialog<Dialog>(fill);
        EXPECT_TRUE(Trigger(name)) << name;
        return DialogSeen();
    }
    double Prop(std::string_view name) { return VarToDate(Doc().Books().GetProperty(name)); }
};

} // namespace

TEST_F(BeginFrameTest, DefaultPeriodFromEveryViewAndBeginDate) {
    CMainFrame& frame = Frame();
    CVariantTree& books = Doc().Books();
    books.SetProperty(CVariant::Date(MakeDate(2025, 1, 1)), schema::kDate0);
    books.SetProperty(CVariant::Date(MakeDate(2025, 1, 1)), schema::kDate1);
    books.SetProperty(CVariant::Date(MakeDate(2025, 12, 31)), schema::kDate2);

    // From the balances and from the chart alike, where the frame runs it.
    ASSERT_TRUE(Trigger("begin"));
    EXPECT_TRUE(frame.Router().Query(ID_DEFAULT_PERIOD).enabled());
    ASSERT_TRUE(Trigger("plan"));
    EXPECT_TRUE(WithDialog<CDefaultPeriodDialog>("defaultPeriod", [](CDefaultPeriodDialog& d) {
        d.StartSlider()->setValue(2);
        d.EndSlider()->setValue(2);
        d.accept();
    }));
    EXPECT_EQ(DateOfOle(Prop(schema::kDate1)), QDate(2025, 2, 1));
    EXPECT_EQ(DateOfOle(Prop(schema::kDate2)), QDate(2025, 2, 28));
    EXPECT_EQ(Pane(2), " 01.02.2025 - 28.02.2025");
    EXPECT_TRUE(Doc().IsModified());

    // The begin date from the chart: the balances are shown at it.
    ASSERT_TRUE(Trigger("plan"));
    EXPECT_TRUE(WithDialog<CBeginDateDialog>("beginDate", [](CBeginDateDialog& d) {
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
    EXPECT_TRUE(WithDialog<CBeginDateDialog>("beginDate", [](CBeginDateDialog& d) {
        d.Slider()->setValue(3);
        d.accept(); // after the start of the period: refused, stays open
        EXPECT_TRUE(d.isVisible());
        d.reject();
    }));
    EXPECT_EQ(DateOfOle(Prop(schema::kDate0)), QDate(2025, 2, 1));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Дата начального состояния счетов должна предшествовать "
                                       "началу отчётного периода или совпадать с ним.\n"
                                       "Дата начального состояния счетов 01.03.2025, начало "
                                       "отчётного периода 01.02.2025.");
}
