/*
 * Drives the begin-balance view of the accounts through its command handlers, keys and mouse,
 * while every entry dialog the view opens is filled by a runner set in SetUp instead of being
 * shown to the user. Each test queues what the user types in `typed`; the runner takes one item
 * per dialog, records the dialog's title in `opened` and rejects once the queue is empty. Commands
 * go through Run, which asks OnUpdateCommand first, so a disabled command fails the assertion
 * instead of running. Messages land in the fixture's prompt, whose queued answers stand for the
 * user's replies.
 */
#include "tests/journals/begin_fixture.h"
#include "turnover/turnover.h"
#include "views/accounts/account_picker.h"
#include "views/journals/begin_date_dialog.h"
#include "views/journals/begin_entry_dialog.h"
#include "views/journals/begin_view.h"
#include "views/journals/default_period_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

// What the user types into one entry dialog before pressing OK.
struct Typed {
    const char* code; // nullptr: leave the field as the dialog opened
    const char* debit;
    const char* credit;
};

class BeginViewTest : public BeginBooksTest {
protected:
    void SetUp() override {
        BeginBooksTest::SetUp();
        // The view is shown and exposed before OnInitialUpdate, so later checks of column and
        // field positions run on laid-out widgets.
        view = std::make_unique<CBeginView>(app, *doc, prompt);
        view->resize(480, 360);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->OnInitialUpdate();
        // The entry dialogs are filled as the user would and OK is pressed;
        // a refused OK leaves the dialog open, which cancels it here.
        view->SetDialogRunner([this](CBeginEntryDialog& d) {
            // From here each entry dialog the view opens is handed to this runner, and its int
            // return stands for the dialog's result.
            opened.push_back(S(d.windowTitle()));
            // With nothing queued, the dialog is rejected untouched, so an unexpected extra dialog
            // cancels instead of writing anything.
            if (typed.empty())
                return int(QDialog::Rejected);
            Typed t = typed.front();
            typed.pop_front();
            // Emitting editingFinished makes the dialog react to the new code as when the user
            // leaves the field: "60" is completed to "60-01" and the amount fields are enabled or
            // disabled.
            if (t.code) {
                d.CodeEdit()->setText(QString::fromUtf8(t.code));
                emit d.CodeEdit()->editingFinished();
            }
            // The amount fields of an account with analytic subaccounts are disabled, so amounts
            // queued for such an entry are ignored.
            if (d.DebitEdit()->isEnabled())
                d.DebitEdit()->setText(QString::fromUtf8(t.debit));
            if (d.CreditEdit()->isEnabled())
                d.CreditEdit()->setText(QString::fromUtf8(t.credit));
            d.accept();
            return d.result();
        });
    }

    // Returns false without running when OnUpdateCommand does not handle the id or leaves it
    // disabled; otherwise returns what OnCommand returns.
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
    // Display text of a model cell at whichever level the view is on, converted with S.
    std::string Cell(int row, int column) {
        return S(view->List()->model()->index(row, column).data().toString());
    }
    std::string Total(int column) { return S(view->TotalField(column)->text()); }

    std::unique_ptr<CBeginView> view;
    std::deque<Typed> typed;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(BeginViewTest, BalancesOfAnAccountWithAnalyticSubaccountsAtBothLevels) {
    EXPECT_EQ(S(view->CaptionLabel()->text()), "Начальное состояние счетов на 01.01.2024");
    EXPECT_FALSE(view->AccountLabel()->isVisible());
    EXPECT_FALSE(Enabled(ID_EDIT_CHANGE)) << "on the placeholder";
    EXPECT_FALSE(Enabled(ID_LEVEL_UP));

    // 41 gets no amounts because its debit and credit fields are disabled; it has analytic
    // subaccounts.
    typed = {{"50", "10", ""}, {"41", "", ""}};
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    view->List()->SelectRow(1); // the placeholder: the next one goes at the end
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    EXPECT_EQ(opened, (std::vector<std::string>{"Добавить", "Добавить"}));
    ASSERT_EQ(view->List()->model()->rowCount(), 3) << "two accounts and the placeholder";
    // 41 sorts ahead of 50 although it was added second.
    EXPECT_EQ(Cell(0, 0), "41") << "chart order";
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(Cell(1, 1), "10,00");
    EXPECT_EQ(view->List()->CurrentRow(), 0) << "the new account is selected";
    EXPECT_FALSE(view->List()->model()->index(0, 0).data(Qt::DecorationRole).isNull());

    // Into the lines of 41 (Ctrl+Enter), three analytic lines, "Другие" first.
    view->List()->SelectRow(1);
    EXPECT_FALSE(Enabled(ID_KEY_CTRL_ENTER)) << "50 has no analytic subaccounts";
    view->List()->SelectRow(0);
    ASSERT_TRUE(Run(ID_KEY_CTRL_ENTER));
    EXPECT_EQ(S(view->CaptionLabel()->text()),
              "Начальное состояние аналитических субсчетов на 01.01.2024");
    EXPECT_TRUE(view->AccountLabel()->isVisible());
    EXPECT_EQ(S(view->AccountLabel()->text()), "Счёт 41 - Товары");
    EXPECT_EQ(S(view->List()->model()->headerData(0, Qt::Horizontal).toString()), "Субсчёт");
    // Amounts accept a blank as thousands separator and a comma as decimal point, so "1 000,5"
    // shows as "1 000,50".
    typed = {{"ТоварБ", "200", ""}, {"ТоварА", "1 000,5", "3"}};
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    view->List()->SelectRow(0);
    // A null code leaves "Другие" as it is; only its debit is set.
    typed = {{nullptr, "50", ""}};
    ASSERT_TRUE(Run(ID_EDIT_CHANGE)) << "the amounts of \"Другие\"";
    EXPECT_EQ(Cell(0, 0), "Другие");
    EXPECT_EQ(Cell(1, 0), "ТоварА");
    EXPECT_EQ(Cell(1, 1), "1 000,50");
    EXPECT_EQ(Cell(2, 0), "ТоварБ");
    // The debit total is 200 + 1 000,50 + 50 = 1 250,50 and the credit is ТоварА's 3; the total
    // fields carry two trailing blanks.
    EXPECT_EQ(Total(1), "1 250,50  ");
    EXPECT_EQ(Total(2), "3,00  ");

    // Esc: back at the account, its sums are those of its lines.
    ASSERT_TRUE(Run(ID_LEVEL_UP));
    EXPECT_EQ(view->List()->CurrentRow(), 0);
    EXPECT_EQ(Cell(0, 1), "1 250,50");
    EXPECT_EQ(Cell(0, 2), "3,00");
    EXPECT_EQ(Total(0), "Итого  ");
    // 41's 1 250,50 plus 50's 10 gives 1 260,50.
    EXPECT_EQ(Total(1), "1 260,50  ");
    EXPECT_EQ(Total(2), "3,00  ");
    EXPECT_TRUE(prompt.messages.empty());

    // The main turnover sheet opens with these balances: the begin date is
    // the start of the period, so 41 keeps both sides of its lines.
    ASSERT_TRUE(doc->NeedsRecalc());
    bool recalc = doc->NeedsRecalc();
    CTurnoverEngine engine(books(), doc->Results(), recalc);
    engine.ComputeTurnover();
    // The engine reads the balances from the document's results; 41 has both a debit and a credit
    // side.
    EXPECT_EQ(engine.GetAccountSBD("41"), Currency::FromRaw(12505000));
    EXPECT_EQ(engine.GetAccountSBC("41"), Currency::FromUnits(3));
    EXPECT_EQ(engine.GetAccountSBD("50"), Currency::FromUnits(10));
    EXPECT_EQ(engine.GetTotalSBD(), Currency::FromRaw(12605000));
    EXPECT_EQ(engine.GetTotalSBC(), Currency::FromUnits(3));

    // On paper: the caption, the rows and the totals row.
    CPrintTable table;
    // The table carries the account level's caption because the view is back at that level.
    ASSERT_TRUE(view->PrintContent(table));
    EXPECT_EQ(table.title, std::vector<std::string>{"Начальное состояние счетов на 01.01.2024"});
    EXPECT_FALSE(table.landscape);
    EXPECT_EQ(table.titleAlign, PrintAlign::Left);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[2].cells, (std::vector<std::string>{"Итого", "1 260,50", "3,00"}));
    ASSERT_EQ(table.columns.size(), 3u);
    // The amounts end at 150/210 and 180/210 of the page (the printable
    // width starts at 20/210).
    EXPECT_NEAR((table.columns[0].fraction + table.columns[1].fraction) * 180 + 20, 150, 1e-9);
    EXPECT_NEAR(
        (table.columns[0].fraction + table.columns[1].fraction + table.columns[2].fraction) * 180 +
            20,
        180, 1e-9);
}

TEST_F(BeginViewTest, RefusedEntryStaysOpenOnTheField) {
    typed = {{"50", "1", ""}};
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    // A fresh dialog on a new entry with no picker; once 50 is defined, it opens on 41.
    CBeginEntryDialog dialog(view->Rules(), view->Rules().NewEntry(), -1, nullptr);
    dialog.show();
    EXPECT_EQ(S(dialog.CodeEdit()->text()), "41");
    EXPECT_FALSE(dialog.DebitEdit()->isEnabled()) << "41 has analytic subaccounts";
    EXPECT_FALSE(dialog.PickerButton()->isEnabled()) << "no picker given";

    dialog.CodeEdit()->setText("60");
    emit dialog.CodeEdit()->editingFinished();
    EXPECT_EQ(S(dialog.CodeEdit()->text()), "60-01");
    EXPECT_TRUE(dialog.DebitEdit()->isEnabled());
    dialog.CreditEdit()->setText("сто");
    // A credit that is no number is refused: the dialog stays visible, the focus moves to that
    // field and one message is shown.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.CreditEdit());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Неверная сумма в поле \"Кредит\"");

    dialog.CodeEdit()->setText("50");
    dialog.CreditEdit()->setText("100");
    // A code whose balance is already defined is refused, with the focus back on the code field.
    dialog.accept();
    EXPECT_EQ(dialog.focusWidget(), dialog.CodeEdit());
    EXPECT_EQ(prompt.messages.back().text, "Начальное состояние счёта 50 уже определено");

    // 60-02 is not yet used, so OK goes through, and the entry keeps the credit typed last.
    dialog.CodeEdit()->setText("60-02");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Entry().code, "60-02");
    EXPECT_EQ(dialog.Entry().credit, "100");
}

TEST_F(BeginViewTest, PickerWritesTheChoiceBack) {
    std::string asked;
    CBeginEntryDialog dialog(view->Rules(), view->Rules().NewEntry(), -1,
                             [&](QWidget*, std::string& code) {
                                 asked = code;
                                 code = "50";
                                 return true;
                             });
    dialog.CodeEdit()->setText("60");
    dialog.PickerButton()->click();
    // The click alone completes the typed "60" to "60-01" before the picker is called;
    // editingFinished is not emitted.
    EXPECT_EQ(asked, "60-01") << "opened on the typed account";
    EXPECT_EQ(S(dialog.CodeEdit()->text()), "50");
    // Debit becomes enabled because 50 has no analytic subaccounts.
    EXPECT_TRUE(dialog.DebitEdit()->isEnabled());
}

TEST_F(BeginViewTest, ThePickerOfTheChartAtBothLevels) {
    // Picks `code` in the account picker as soon as it opens; returns what
    // the picker was opened on.
    auto pickWith = [](const char* code, std::string* openedOn) {
        // singleShot(0) fires once the modal picker's event loop is running, so activeModalWidget
        // is the picker; a failing ASSERT here only leaves this lambda.
        QTimer::singleShot(0, [=] {
            auto* picker = qobject_cast<CAccountPicker*>(QApplication::activeModalWidget());
            ASSERT_TRUE(picker);
            const QTreeWidgetItem* current = picker->List()->currentItem();
            *openedOn = current ? S(current->text(0)) : "";
            const auto items =
                picker->List()->findItems(QString::fromUtf8(code), Qt::MatchExactly, 0);
            ASSERT_EQ(items.size(), 1);
            picker->List()->setCurrentItem(items[0]);
            picker->accept();
        });
    };
    std::string openedOn;
    std::string written;
    // `written` tells the two calls apart: the first, at the account level, types 60-02 and picks
    // 41; the second, in 41's lines, types ТоварБ and picks ТоварА.
    view->SetDialogRunner([&](CBeginEntryDialog& d) {
        d.CodeEdit()->setText(QString::fromUtf8(written.empty() ? "60-02" : "ТоварБ"));
        pickWith(written.empty() ? "41" : "ТоварА", &openedOn);
        d.PickerButton()->click();
        written = S(d.CodeEdit()->text());
        d.accept();
        return d.result();
    });
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    EXPECT_EQ(openedOn, "60-02") << "opened on the typed account";
    EXPECT_EQ(written, "41");
    // 41 is selected as the new account, so Ctrl+Enter opens its lines.
    ASSERT_TRUE(Run(ID_KEY_CTRL_ENTER));
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    EXPECT_EQ(openedOn, "ТоварБ");
    EXPECT_EQ(written, "ТоварА");
    EXPECT_EQ(Cell(1, 0), "ТоварА");
}

TEST_F(BeginViewTest, KeysAndDoubleClickOfTheList) {
    // These keys reach the same commands as Run: Insert adds, Space changes, Delete removes,
    // Ctrl+Return goes down into an account's lines and Escape goes back up.
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(view->List(), k, mods);
    };
    typed = {{"41", "", ""}, {"50", "5", ""}};
    key(Qt::Key_Insert);
    view->List()->SelectRow(1);
    key(Qt::Key_Insert);
    EXPECT_EQ(view->List()->model()->rowCount(), 3);

    // Double click on 41 opens its lines, Esc goes back to it.
    view->List()->SelectRow(0);
    QAbstractItemView* list = view->List();
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    // A double click comes after the click of its first press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(view->Rules().AccountLevel());
    key(Qt::Key_Escape);
    EXPECT_TRUE(view->Rules().AccountLevel());
    // Going up selects the account that was opened.
    EXPECT_EQ(list->currentIndex().row(), 0);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(view->Rules().AccountLevel());
    key(Qt::Key_Escape);

    view->List()->SelectRow(1);
    typed = {{nullptr, "6", ""}};
    key(Qt::Key_Space);
    EXPECT_EQ(Cell(1, 1), "6,00");
    // Delete asks before removing the row, and the count drops from three to two.
    key(Qt::Key_Delete);
    EXPECT_EQ(prompt.messages.back().text, "Удалить текущий счёт?");
    EXPECT_EQ(list->model()->rowCount(), 2);
}

TEST_F(BeginViewTest, TotalsFollowTheColumns) {
    typed = {{"50", "123", "4"}};
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    QHeaderView* header = view->List()->horizontalHeader();
    // Each total field must start at its header section's x in view coordinates and be as wide as
    // its column.
    auto underColumn = [&](int c) {
        const QPoint field = view->TotalField(c)->mapTo(view.get(), QPoint(0, 0));
        const QPoint column =
            header->viewport()->mapTo(view.get(), QPoint(header->sectionViewportPosition(c), 0));
        EXPECT_EQ(field.x(), column.x()) << "column " << c;
        EXPECT_EQ(view->TotalField(c)->width(), view->List()->columnWidth(c)) << "column " << c;
    };
    for (int c = 0; c < 3; ++c)
        underColumn(c);

    // A first column 400 wide makes the list wider than the view, so it gets a horizontal scroll
    // range.
    view->List()->setColumnWidth(0, 400);
    QScrollBar* bar = view->List()->horizontalScrollBar();
    // The list lays its scroll bars out when it next gets to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }));
    for (int c = 0; c < 3; ++c)
        underColumn(c);
    // Scrolled to the end, the total fields still sit under the shifted sections.
    bar->setValue(bar->maximum());
    for (int c = 0; c < 3; ++c)
        underColumn(c);

    // Optimal width gives the code column 100 and each amount column 135.
    ASSERT_TRUE(Run(ID_OPTIMAL_WIDTH));
    EXPECT_EQ(view->List()->columnWidth(0), 100);
    EXPECT_EQ(view->List()->columnWidth(1), 135);
    EXPECT_EQ(view->List()->columnWidth(2), 135);
    underColumn(2);
}

TEST_F(BeginViewTest, ChangeAndDeleteFromTheView) {
    typed = {{"41", "", ""}, {"60-02", "5", ""}};
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    ASSERT_TRUE(Run(ID_EDIT_ADD));
    view->List()->SelectRow(0);
    // Change on 41 shows a message and opens no dialog, yet the command still reports that it was
    // handled.
    EXPECT_TRUE(Run(ID_EDIT_CHANGE));
    ASSERT_EQ(prompt.messages.size(), 1u) << "41 is changed through its lines";
    EXPECT_TRUE(opened.size() == 2u) << "no dialog opened";

    view->List()->SelectRow(1);
    // The 60-02 row is changed to 50; 50 still sorts after 41, so it stays in row 1.
    typed = {{"50", "7", ""}};
    ASSERT_TRUE(Run(ID_EDIT_CHANGE));
    EXPECT_EQ(opened.back(), "Изменить");
    EXPECT_EQ(Cell(1, 0), "50");
    EXPECT_EQ(Cell(1, 1), "7,00");

    // Yes answers the delete question; only 41 and the placeholder remain, and the debit total is
    // blank because 41 has no amounts.
    prompt.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(Run(ID_EDIT_CLEAR));
    EXPECT_EQ(prompt.messages.back().text, "Удалить текущий счёт?");
    EXPECT_EQ(view->List()->model()->rowCount(), 2);
    EXPECT_EQ(Total(1), "  ");
}

TEST_F(BeginViewTest, DateDialogsWithTheirSliders) {
    // The sliders pick month numbers in the period's year, here January to March 2024; moving one
    // sets its picker to the first or last day of that month.
    CDefaultPeriodDialog period(*doc, true, prompt);
    EXPECT_EQ(S(period.windowTitle()), "Отчётный период по умолчанию");
    EXPECT_EQ(period.StartSlider()->value(), 1);
    EXPECT_EQ(period.EndSlider()->value(), 3);
    period.EndSlider()->setValue(2);
    EXPECT_EQ(period.EndPicker()->date(), QDate(2024, 2, 29)) << "the end of a leap February";
    period.StartSlider()->setValue(5);
    EXPECT_EQ(period.StartPicker()->date(), QDate(2024, 5, 1));
    period.accept();
    // A start after the end is refused with one message and leaves the dialog open.
    EXPECT_EQ(period.result(), QDialog::Rejected) << "start after the end stays open";
    ASSERT_EQ(prompt.messages.size(), 1u);
    period.StartSlider()->setValue(2);
    // 1 to 29 February is accepted and written to kDate1 and kDate2.
    period.accept();
    EXPECT_EQ(period.result(), QDialog::Accepted);
    EXPECT_EQ(DateOfOle(VarToDate(books().GetProperty(schema::kDate1))), QDate(2024, 2, 1));
    EXPECT_EQ(DateOfOle(VarToDate(books().GetProperty(schema::kDate2))), QDate(2024, 2, 29));

    CBeginDateDialog begin(*doc, prompt);
    EXPECT_EQ(S(begin.windowTitle()), "Дата начального состояния счетов");
    // The slider keeps the picked date's year and moves to the first day of the chosen month, so
    // 17 January becomes 1 March.
    begin.Picker()->setDate(QDate(2024, 1, 17));
    begin.Slider()->setValue(3);
    EXPECT_EQ(begin.Picker()->date(), QDate(2024, 3, 1));
    begin.accept();
    // 1 March lies after the period start of 1 February set above, so the begin dialog refuses it.
    EXPECT_EQ(begin.result(), QDialog::Rejected) << "after the start of the period";
    EXPECT_EQ(prompt.messages.size(), 2u);
    // 1 February equals the period start and is accepted into kDate0.
    begin.Slider()->setValue(2);
    begin.accept();
    EXPECT_EQ(begin.result(), QDialog::Accepted);
    EXPECT_EQ(DateOfOle(VarToDate(books().GetProperty(schema::kDate0))), QDate(2024, 2, 1));
}
