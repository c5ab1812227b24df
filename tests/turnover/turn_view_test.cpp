/*
 * Tests the turnover view widget, CTurnView, through its command handlers, over a document that
 * holds a copy of the fixture books. SetUp builds books with a bank account 51 and a payment split
 * into two postings, and copies them into a CVekDoc. It then creates the view with a stub frame
 * and initialises it. A separate engine, with every analytic sheet, computes reference figures
 * over the fixture's own books. Commands go through OnUpdateCommand and run only when enabled, as
 * Run does. The tests check cells, labels and fields against the reference, and print each level
 * to PDF. They also follow a card line to its operation dialog, track the fields as the columns
 * scroll, and run the calculator dialog.
 */
#include "books_fixture.h"
#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/format.h"
#include "tests/common/temp_folder.h"
#include "views/turnover/calculator_dialog.h"
#include "views/turnover/turn_operation_dlg.h"
#include "views/turnover/turn_view.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/table_print.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace schema;

namespace {

// The main window as the view sees it: records where it was sent.
struct CFrameStub : IViewFrame {
    // Returns no view, so nothing is switched to.
    CVekView* ShowView(int) override { return nullptr; }
    void ShowOperation(int journal, int rec) override { shown = {journal, rec}; }
    void RebuildDynamicMenus() override {}
    // Stays at {-1, -1} until the view asks to show an operation.
    std::pair<int, int> shown{-1, -1};
};

// The books of the levels' tests in a document: 41 with analytic
// subaccounts, 50 with an opening balance, 60 with a subaccount, 51 the bank.
class TurnViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The document looks for its files under this empty temporary folder.
        app.programDir = folder.path();
        goods = f.Account(41, 0, "Товары");
        f.Analytic(goods, std::string(kOthers));
        itemA = f.Analytic(goods, "ТоварА");
        itemB = f.Analytic(goods, "ТоварБ");
        cash = f.Account(50, 0, "Касса");
        bank = f.Account(51, 0, "Расчётный счёт");
        suppliers = f.Account(60, 0, "Поставщики");
        supplier1 = f.Account(60, 1, "Поставщик 1");
        f.Begin(cash, 1000, 0);
        f.Begin(bank, 5000, 0);
        f.Period(Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 1, 31));
        const int j = f.Journal("Основной");
        const int buyA = f.OperType(j, "Покупка А");
        f.Posting(j, buyA, goods, supplier1, "1", itemA);
        const int buyB = f.OperType(j, "Покупка Б");
        f.Posting(j, buyB, goods, supplier1, "1", itemB);
        const int pay = f.OperType(j, "Оплата");
        f.Posting(j, pay, supplier1, cash, "1", 0, 0, "Наличными");
        // The bank posting takes half the amount, so the payments of 200 and 100 credit 51 with
        // 100 and 50. That is 150 in all, leaving 4850 of 5000. The cash posting takes the whole
        // amount.
        f.Posting(j, pay, supplier1, bank, "1/2", 0, 0, "Безналичными");
        f.Operation(j, buyA, Day(2024, 1, 10), 300);
        f.Operation(j, pay, Day(2024, 1, 10), 200);
        f.Operation(j, buyB, Day(2024, 1, 12), 50);
        f.Operation(j, pay, Day(2024, 1, 15), 100);

        doc = std::make_unique<CVekDoc>(app, docPrompt);
        // The document gets its own copy of the books. Changes made through `f.books` later do not
        // reach the view.
        f.books.CopyTo(doc->Books());
        doc->SetModifiedFlag(false);
        // The view's engine will compute afresh on first use.
        doc->SetRecalc(true);
        view = std::make_unique<CTurnView>(app, *doc, prompt, &frame);
        view->resize(900, 420);
        view->show();
        view->OnInitialUpdate();
        reference.ComputeTurnover();
    }

    // Works the way the window's menu does: a command that the view does not handle or disables is
    // not run, and the result is false.
    bool Run(int id) {
        CCmdUI ui(id);
        if (!view->OnUpdateCommand(ui) || !ui.enabled())
            return false;
        return view->OnCommand(id);
    }
    bool Enabled(int id) {
        CCmdUI ui(id);
        return view->OnUpdateCommand(ui) && ui.enabled();
    }
    // Reads the text the list model displays, not the engine's values.
    std::string Cell(int row, int column) {
        return S(view->List()->model()->index(row, column).data().toString());
    }
    int Row(const std::string& first) {
        for (int r = 0; r < view->List()->ItemCount(); ++r)
            if (Cell(r, 0) == first)
                return r;
        ADD_FAILURE() << "no line " << first;
        return -1;
    }
    // Ctrl+Enter on the selected row is what drills down or opens an operation.
    void Open(int row) {
        view->List()->SelectRow(row);
        ASSERT_TRUE(Run(ID_KEY_CTRL_ENTER));
    }
    // Prints the level to PDF and, when VEK_TURN_PICTURES names a folder,
    // leaves the screen and the printout there to be looked at.
    void PrintLevel(const std::string& name) {
        const std::string pdf = folder.path() + "/" + name + ".pdf";
        CPrintTable table;
        ASSERT_TRUE(view->PrintContent(table));
        EXPECT_TRUE(table.landscape);
        ASSERT_TRUE(CTablePrinter(CTablePrinter::DefaultFont()).PrintToPdf(pdf, table));
        EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
        if (const char* dir = std::getenv("VEK_TURN_PICTURES")) {
            view->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
            std::filesystem::copy_file(pdf, std::string(dir) + "/" + name + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // Members are destroyed in reverse order of declaration, so the view goes before the frame and
    // the document it was given.
    CTempFolder folder;
    CAppState app;
    CScriptedPrompt docPrompt; // the missing catalogue of the empty folder
    CScriptedPrompt prompt;
    CBooksFixture f;
    std::unique_ptr<CVekDoc> doc;
    CFrameStub frame;
    std::unique_ptr<CTurnView> view;
    CVariantTree referenceResults;
    // An engine of its own over the same books, with every analytic sheet.
    CTurnoverEngine reference{f.books, referenceResults, CTurnoverOptions{false, true, nullptr}};
    int goods = 0, itemA = 0, itemB = 0, cash = 0, bank = 0, suppliers = 0, supplier1 = 0;
};

TEST_F(TurnViewTest, DrillsToAnAnalyticCardAndBackPrintingEachLevel) {
    // Level 1: the engine's sheet and totals.
    EXPECT_EQ(S(view->TitleLabel()->text()), "Главная оборотно-сальдовая ведомость");
    EXPECT_EQ(S(view->GroupLabel(0)->text()), " Сальдо на 01.01.2024");
    EXPECT_FALSE(Enabled(ID_LEVEL_UP));
    ASSERT_EQ(view->List()->ItemCount(), referenceResults.GetCount(kTurn));
    EXPECT_EQ(S(view->BottomField(3)->text()), FormatMoney(reference.GetTotalOD()) + "  ");
    EXPECT_EQ(S(view->BottomField(6)->text()), FormatMoney(reference.GetTotalSEC()) + "  ");
    EXPECT_EQ(Cell(Row("51"), 5), FormatMoney(reference.GetAccountSED("51")));
    // Half of the payments 200 + 100.
    EXPECT_EQ(Cell(Row("51"), 4), "150,00");
    PrintLevel("level1");

    // An account with subaccounts but no analytic subaccounts opens nothing.
    Open(Row("60"));
    EXPECT_EQ(view->Levels().Level(), TurnLevel::MainSheet);

    // Level 2.
    const int row41 = Row("41");
    Open(row41);
    EXPECT_EQ(view->Levels().Level(), TurnLevel::AnalyticSheet);
    EXPECT_EQ(S(view->List()->model()->headerData(0, Qt::Horizontal).toString()), "Субсчёт");
    EXPECT_EQ(S(view->BottomField(3)->text()), FormatMoney(reference.GetAccountOD("41")) + "  ");
    EXPECT_EQ(Cell(Row("ТоварБ"), 3), FormatMoney(reference.GetAccountOD("41-ТоварБ")));
    EXPECT_TRUE(Enabled(ID_LEVEL_UP));
    PrintLevel("level2");

    // Level 4.
    Open(Row("ТоварБ"));
    EXPECT_EQ(view->Levels().Level(), TurnLevel::AnalyticCard);
    EXPECT_EQ(S(view->SubtitleLabel()->text()),
              "Карточка аналитического субсчёта - ТоварБ - ТоварБ полностью");
    EXPECT_TRUE(view->SubtitleLabel()->isVisible());
    EXPECT_EQ(S(view->TopLabel()->text()), "Сальдо на 01.01.2024  ");
    // ТоварБ has only the purchase of 50.
    ASSERT_EQ(view->List()->ItemCount(), 1);
    EXPECT_EQ(Cell(0, 3), "50,00");
    EXPECT_EQ(S(view->BottomField(5)->text()),
              FormatMoney(reference.GetAccountSED("41-ТоварБ")) + "  ");
    PrintLevel("level4");

    // Esc: back to the analytic sheet on the same line, then to the main sheet.
    ASSERT_TRUE(Run(ID_LEVEL_UP));
    EXPECT_EQ(view->Levels().Level(), TurnLevel::AnalyticSheet);
    EXPECT_EQ(Cell(view->List()->CurrentRow(), 0), "ТоварБ");
    ASSERT_TRUE(Run(ID_LEVEL_UP));
    EXPECT_EQ(view->Levels().Level(), TurnLevel::MainSheet);
    EXPECT_EQ(view->List()->CurrentRow(), row41);
    // Exactly one row is selected after returning, not just current.
    EXPECT_EQ(view->List()->SelectedRows(), std::vector<int>{row41});

    // Level 3: the balance only on the last line of a day.
    Open(Row("60-01"));
    EXPECT_EQ(view->Levels().Level(), TurnLevel::AccountCard);
    EXPECT_EQ(S(view->TitleLabel()->text()), "Карточка счёта 60-01 - Поставщик 1");
    // 10.01: a purchase and a payment in two postings, squared off to zero.
    ASSERT_EQ(view->List()->ItemCount(), 6);
    for (int row : {0, 1, 4}) {
        EXPECT_EQ(Cell(row, 5), "") << row;
        EXPECT_EQ(Cell(row, 6), "") << row;
    }
    // The 12.01 purchase leaves a credit of 50. On 15.01, 50 less the 100 and 50 paid leaves a
    // debit of 100.
    EXPECT_EQ(Cell(3, 6), "50,00");
    EXPECT_EQ(Cell(5, 5), "100,00");
    EXPECT_EQ(S(view->BottomField(6)->text()),
              FormatMoney(reference.GetAccountSEC("60-01")) + "  ");
    EXPECT_FALSE(view->SubtitleLabel()->isVisible());
    PrintLevel("level3");
}

TEST_F(TurnViewTest, EnterOnAnAccountWithSubaccountsLeavesTheSheetAsItIs) {
    // Into the goods and back: the main sheet remembers the goods line.
    Open(Row("41"));
    ASSERT_TRUE(Run(ID_LEVEL_UP));
    const int sum = Row("60");
    view->List()->SelectRow(sum);
    // A real key press, so the list's own key handling is covered, not only the command.
    QTest::keyClick(view->List(), Qt::Key_Return);
    EXPECT_EQ(view->Levels().Level(), TurnLevel::MainSheet);
    EXPECT_EQ(view->List()->CurrentRow(), sum) << "the selection stays on the line";
    EXPECT_FALSE(view->Levels().CanGoUp());
}

TEST_F(TurnViewTest, FieldsFollowTheColumnsWhenNarrowAndScrolled) {
    // 420 is narrower than the minimum widths, 80 + 6 × 88 = 608, so a horizontal scroll bar
    // appears.
    view->resize(420, 300);
    ASSERT_TRUE(Run(ID_OPTIMAL_WIDTH));
    const int minimum[7] = {80, 88, 88, 88, 88, 88, 88};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(view->List()->columnWidth(c), minimum[c]);
    QScrollBar* bar = view->List()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (int value : {0, bar->maximum()}) {
        bar->setValue(value);
        QHeaderView* header = view->List()->horizontalHeader();
        // Where column 3 starts in the view's coordinates. The section position moves left as the
        // list scrolls, and the fields must move with it.
        const int x =
            view->List()->x() + view->List()->frameWidth() + header->sectionViewportPosition(3);
        EXPECT_EQ(view->BottomField(3)->x(), x) << "scrolled to " << value;
        EXPECT_EQ(view->BottomField(3)->width(), view->List()->columnWidth(3));
        EXPECT_EQ(view->GroupLabel(1)->x(), x);
        // The turnover group label spans the debit and credit columns.
        EXPECT_EQ(view->GroupLabel(1)->width(), 2 * 88);
    }
    if (const char* dir = std::getenv("VEK_TURN_PICTURES"))
        view->grab().save(QString::fromStdString(std::string(dir) + "/scrolled.png"));

    // Between the two sets the columns share the window out exactly.
    view->resize(740, 300);
    ASSERT_TRUE(Run(ID_OPTIMAL_WIDTH));
    int sum = 0;
    for (int c = 0; c < 7; ++c)
        sum += view->List()->columnWidth(c);
    const int w =
        view->List()->width() - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    EXPECT_EQ(sum, w);
    EXPECT_GT(view->List()->columnWidth(1), 88);
    EXPECT_LT(view->List()->columnWidth(1), 120);
}

// The main window runs the period dialog for every view and tells the shown
// view when the dates changed.
TEST_F(TurnViewTest, NewPeriodRefillsTheMainSheet) {
    Open(Row("50"));
    ASSERT_EQ(view->Levels().Level(), TurnLevel::AccountCard);
    // Moves the start of the period to 11.01 in the document's books, which the view reads.
    doc->Books().SetProperty(Day(2024, 1, 11), kDate1);
    doc->MarkChanged();
    // A change of dates sends the view back to the main sheet.
    view->OnDatesChanged();
    EXPECT_EQ(view->Levels().Level(), TurnLevel::MainSheet);
    EXPECT_EQ(S(view->GroupLabel(0)->text()), " Сальдо на 11.01.2024");
    // The operations of the 10th are now in the opening balance.
    EXPECT_EQ(Cell(Row("50"), 1), "800,00");
}

TEST_F(TurnViewTest, CardLineOpensItsOperation) {
    Open(Row("51"));
    // One line per bank posting: 10.01 and 15.01.
    ASSERT_EQ(view->List()->ItemCount(), 2);
    std::string caption;
    std::vector<std::vector<std::string>> rows;
    bool journalEnabled = true;
    // Stands in for running the dialog. Returning Accepted acts as the button that goes to the
    // journal.
    view->SetOperationRunner([&](CTurnOperationDlg& d) {
        caption = S(d.windowTitle());
        journalEnabled = d.JournalButton()->isEnabled();
        if (const char* dir = std::getenv("VEK_TURN_PICTURES"))
            d.grab().save(QString::fromStdString(std::string(dir) + "/operation.png"));
        for (int r = 0; r < d.Table()->rowCount(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < d.Table()->columnCount(); ++c)
                rows.back().push_back(S(d.Table()->item(r, c)->text()));
        }
        return int(QDialog::Accepted); // "В журнал"
    });
    Open(1);
    // The caption numbers operations from 1, while the frame receives the zero-based record 3.
    EXPECT_EQ(caption, "Операция 4 в журнале \"Основной\"");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "4");
    EXPECT_EQ(rows[0][1], "15.01.2024");
    EXPECT_EQ(rows[0][4], "Оплата");
    EXPECT_EQ(rows[0][7], "100,00");
    // Posting lines are indented under their operation.
    EXPECT_EQ(rows[1][4], "      Наличными");
    EXPECT_EQ(rows[2][5], "60-01");
    EXPECT_EQ(rows[2][6], "51");
    EXPECT_EQ(rows[2][7], "50,00");
    // The main window is asked to show the operation in its journal.
    EXPECT_TRUE(journalEnabled);
    EXPECT_EQ(frame.shown, std::make_pair(0, 3));
    EXPECT_EQ(view->Levels().Level(), TurnLevel::AccountCard);
}

TEST_F(TurnViewTest, CalculatorKeepsItsExpressionAndShowsResultsAndErrors) {
    struct Case {
        const char* typed;
        const char* shown; // the expression after blank removal
        std::string result;
    };
    const Case cases[] = {
        {"2+3*4", "2+3*4", "14"},
        {"SED[\"51\"]", "SED[\"51\"]",
         FormatCalculatorResult(CurrencyToDouble(reference.GetAccountSED("51")))},
        {"5/0", "5/0", "Ошибка #8. Деление на ноль."},
        {" 1 ,5 +\t1 ", "1,5+1", "2.5"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case. Accepting it keeps the expression for the next one.
        CCalculatorDlg dialog(app, *doc);
        dialog.ExpressionEdit()->setText(QString::fromUtf8(c.typed));
        dialog.CalculateButton()->click();
        EXPECT_EQ(S(dialog.ExpressionEdit()->text()), c.shown);
        EXPECT_EQ(S(dialog.ResultEdit()->text()), c.result) << c.typed;
        dialog.accept();
    }
    // 5000 less the 150 paid by bank.
    EXPECT_EQ(FormatCalculatorResult(CurrencyToDouble(reference.GetAccountSED("51"))), "4850");
    // The next opening starts with the last expression.
    CCalculatorDlg again(app, *doc);
    EXPECT_EQ(S(again.ExpressionEdit()->text()), "1,5+1");
}

} // namespace
