// The turnover sheet inside the real main window: a card left open while
// operations are entered in the journal is shown again on the new books; the
// sheet and the journal taken to spreadsheet files.
#include "document/vek_doc.h"
#include "store/format.h"
#include "store/schema.h"
#include "tests/common/main_window.h"
#include "tests/common/xlsx_cells.h"
#include "turnover/turn_levels.h"
#include "turnover/turnover.h"
#include "views/journals/journal_view.h"
#include "views/journals/operation_dialog.h"
#include "views/turnover/turn_view.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"
#include "widgets/table_print.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

TEST_F(TurnInFrame, TheSheetGoesToAWorkbookAndTheJournalToCsv) {
    ASSERT_TRUE(Start());
    CVariantTree& books = Doc().Books();
    books.SetProperty(CVariant::Date(MakeDate(2024, 1, 1)), schema::kDate0);
    books.SetProperty(CVariant::Date(MakeDate(2024, 7, 1)), schema::kDate1);
    books.SetProperty(CVariant::Date(MakeDate(2024, 12, 31)), schema::kDate2);
    Enter("1234567,89", MakeDate(2024, 8, 1));
    Enter("250", MakeDate(2024, 3, 1));

    ASSERT_TRUE(Trigger("turnover"));
    auto* view = Active<CTurnView>();
    ASSERT_NE(view, nullptr);
    prompt.messages.clear(); // the question about the date out of the period
    savePath = temp.file("ведомость.xlsx");
    ASSERT_TRUE(Trigger("fileExportTable"));
    EXPECT_TRUE(prompt.messages.empty());

    // Every figure of the sheet is a number of the workbook, every other text
    // the same text, row by row under the title and the two rows of heads.
    CPrintTable shown;
    ASSERT_TRUE(view->PrintContent(shown));
    const CXlsxCells x = ReadXlsxCells(savePath);
    ASSERT_EQ(x.error, "");
    EXPECT_EQ(x.at(0, 0), "s:Оборотно-сальдовая ведомость");
    EXPECT_EQ(x.at(2, 2), "s:Сальдо на 01.07.2024");
    EXPECT_EQ(x.at(2, 1), "s:Счёт"); // beside the group heads, over both rows
    const size_t first = 4;
    ASSERT_EQ(x.cells.size(), first + shown.rows.size());
    int amounts = 0;
    for (size_t r = 0; r < shown.rows.size(); ++r)
        for (size_t c = 0; c < shown.rows[r].cells.size(); ++c) {
            const std::string& text = shown.rows[r].cells[c];
            const std::string cell = x.at(first + r, c);
            if (text.empty()) {
                EXPECT_EQ(cell, "") << r << "," << c;
            } else if (c >= 2) {
                ASSERT_EQ(cell.substr(0, 2), "n:") << text;
                EXPECT_DOUBLE_EQ(std::stod(cell.substr(2)),
                                 static_cast<double>(ParseMoney(text).raw) / Currency::kScale);
                EXPECT_EQ(x.formatAt(first + r, c), "f:#,##0.00");
                ++amounts;
            } else {
                EXPECT_EQ(cell, "s:" + text);
            }
        }
    EXPECT_GE(amounts, 6); // two accounts and the totals carry figures
    EXPECT_EQ(x.at(first + shown.rows.size() - 1, 1), "s:Итого");

    // The journal as CSV: its heads, then its lines as it shows them (an
    // operation, its postings, a blank line), as many fields as heads; the
    // amount with a decimal comma and no blanks.
    ASSERT_TRUE(Trigger("toJournal"));
    auto* list = Find<CListViewBase>("operations");
    ASSERT_NE(list, nullptr);
    savePath = temp.file("journal.csv");
    ASSERT_TRUE(Trigger("fileExportTable"));
    EXPECT_TRUE(prompt.messages.empty());
    std::ifstream in(savePath, std::ios::binary);
    const std::string csv{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::vector<std::string>> lines;
    size_t pos = 3;
    while (pos < csv.size()) {
        const size_t end = csv.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos);
        std::vector<std::string> fields(1);
        for (size_t i = pos; i < end; ++i)
            if (csv[i] == ';')
                fields.emplace_back();
            else
                fields.back() += csv[i];
        lines.push_back(fields);
        pos = end + 2;
    }
    ASSERT_EQ(lines.size(), 7u) << csv;
    // The columns of the list, under the heads its printed form gives them.
    CPrintTable journal;
    ASSERT_TRUE(Frame().ActiveView()->PrintContent(journal));
    std::vector<std::string> heads;
    for (const auto& column : journal.columns)
        heads.push_back(column.header);
    ASSERT_EQ(heads.size(), list->columns().size());
    EXPECT_EQ(heads[1], "Дата");
    EXPECT_EQ(heads.back(), "Сумма");
    EXPECT_EQ(lines[0], heads);
    for (const auto& line : lines)
        EXPECT_EQ(line.size(), heads.size());
    std::vector<std::string> fields = lines[1];
    fields.insert(fields.end(), lines[4].begin(), lines[4].end());
    for (const char* sum : {"1234567,89", "250,00"})
        EXPECT_NE(std::find(fields.begin(), fields.end(), sum), fields.end()) << sum;

    // A folder that cannot be written says so and leaves nothing.
    savePath = temp.file("нет/journal.csv");
    ASSERT_TRUE(Trigger("fileExportTable"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Нет возможности записать файл \"" + savePath + "\"");
}
