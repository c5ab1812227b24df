// The turnover sheet inside the real main window: a card left open while
// operations are entered in the journal is shown again on the new books.
#include "document/vek_doc.h"
#include "store/schema.h"
#include "tests/common/main_window.h"
#include "turnover/turn_levels.h"
#include "turnover/turnover.h"
#include "views/journals/journal_view.h"
#include "views/journals/operation_dialog.h"
#include "views/turnover/turn_view.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TurnInFrame : public MainWindowTest {
protected:
    // Enters an operation of the first type in the journal: `sum` on `date`.
    void Enter(const char* sum, double date) {
        ASSERT_TRUE(Trigger("toJournal"));
        auto* list = Find<CListViewBase>("operations");
        ASSERT_NE(list, nullptr);
        list->setFocus();
        OnNextDialog<COperationDialog>([&, sum, date](COperationDialog& d) {
            d.findChild<CDatePicker*>("date")->SetOleDate(date);
            auto* edit = d.findChild<QLineEdit*>("sum");
            edit->setFocus();
            edit->selectAll();
            Type(edit, sum);
            Press(edit, Qt::Key_Return);
        });
        Press(list, Qt::Key_Insert);
        ASSERT_TRUE(DialogSeen());
    }
};

// What a user reads off a level: the figures above and under the lines, and
// the lines.
std::vector<std::string> Figures(const CTurnScreen& s) {
    std::vector<std::string> out{s.topAmounts[0], s.topAmounts[1]};
    out.insert(out.end(), std::begin(s.bottom), std::end(s.bottom));
    for (const CTurnLine& line : s.lines)
        out.insert(out.end(), std::begin(line.cells), std::end(line.cells));
    return out;
}

TEST_F(TurnInFrame, ACardShownAgainAfterTheJournalChangedHasTheNewFigures) {
    ASSERT_TRUE(Start());
    CVariantTree& books = Doc().Books();
    books.SetProperty(CVariant::Date(MakeDate(2024, 1, 1)), schema::kDate0);
    books.SetProperty(CVariant::Date(MakeDate(2024, 7, 1)), schema::kDate1);
    books.SetProperty(CVariant::Date(MakeDate(2024, 12, 31)), schema::kDate2);
    Enter("250", MakeDate(2024, 8, 1));

    // The card of the first account with turnover, opened with Enter.
    ASSERT_TRUE(Trigger("turnover"));
    auto* view = Active<CTurnView>();
    ASSERT_NE(view, nullptr);
    const auto& lines = view->Levels().Screen().lines;
    int row = 0;
    while (row < static_cast<int>(lines.size()) &&
           (lines[row].image != TurnImage::Ordinary ||
            lines[row].cells[3] + lines[row].cells[4] == ""))
        ++row;
    ASSERT_LT(row, static_cast<int>(lines.size()));
    const std::string code = lines[row].cells[0];
    view->List()->setFocus();
    view->List()->SelectRow(row);
    Press(view->List(), Qt::Key_Return);
    ASSERT_EQ(view->Levels().Level(), TurnLevel::AccountCard);

    // One operation before the period (the opening changes), one in it.
    Enter("100", MakeDate(2024, 3, 1));
    Enter("30", MakeDate(2024, 9, 1));
    ASSERT_TRUE(Trigger("turnover"));
    ASSERT_EQ(Active<CTurnView>(), view);
    ASSERT_EQ(view->Levels().Level(), TurnLevel::AccountCard);
    ASSERT_EQ(view->Levels().Screen().lines.size(), 2u);

    // The same card opened afresh on the same books.
    CVariantTree results;
    CTurnoverEngine engine{books, results};
    bool threeDigits = false;
    CTurnLevels fresh{engine, threeDigits};
    fresh.Reset();
    int freshRow = 0;
    while (fresh.Screen().lines[freshRow].cells[0] != code)
        ++freshRow;
    CTurnOperationRef ref;
    ASSERT_EQ(fresh.DrillDown(freshRow, ref), CTurnLevels::Drill::Descended);
    EXPECT_EQ(Figures(view->Levels().Screen()), Figures(fresh.Screen()));
    const std::string opening =
        view->TopField(0)->text().toStdString() + view->TopField(1)->text().toStdString();
    EXPECT_NE(opening.find("100,00"), std::string::npos) << opening;
    const std::string turnover =
        view->BottomField(3)->text().toStdString() + view->BottomField(4)->text().toStdString();
    EXPECT_NE(turnover.find("280,00"), std::string::npos) << turnover;
}

} // namespace
