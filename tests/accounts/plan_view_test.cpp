/*
 * Tests CPlanView as a live widget over ViewChart. The fixture sets the program folder to a
 * temporary one before creating the document, copies the chart into it, builds the view and shows
 * it after OnInitialUpdate. Commands are checked through CCmdUI enable states, and driven with key
 * presses on the list or with RunCommand. The account dialog is modal, so WithDialog queues the
 * code that fills it on a zero-delay timer before the trigger opens it. Clipboard blocks go
 * through CClipboard formats, and printing goes through CPrintTable and CTablePrinter.
 */
#include "views/accounts/account_dialog.h"
#include "views/accounts/plan_view.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "tests/common/temp_folder.h"
#include "tests/store/books_fixture.h"
#include "widgets/clipboard.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/table_print.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// With VEK_SHOT_DIR set, pictures of the windows are left there to look at.
void Shot(QWidget* widget, const char* name) {
    const QString dir = qEnvironmentVariable("VEK_SHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + "/" + name);
}

struct ViewChart : CBooksBuilder {
    // Rows are 0: 60, 1: 60-01, 2: 60-02, 3: 62, 4: 70, 5: 80, with the placeholder at 6. Only 62
    // has analytic subaccounts.
    int a60 = Account(60, 0, "Расчёты с поставщиками и подрядчиками");
    int a6001 = Account(60, 1, "Расчёты в рублях");
    int a6002 = Account(60, 2, "Расчёты в валюте");
    int a62 = Account(62, 0, "Расчёты с покупателями и заказчиками");
    int a70 = Account(70, 0, "Расчёты с персоналом по оплате труда");
    int a80 = Account(80, 0, "Уставный капитал");
    int ivanov = Analytic(a62, "Иванов", "ООО \"Иванов и партнёры\"");
    int petrov = Analytic(a62, "Петров", "ИП Петров П. П.");
};

// What the account dialog showed, and whether it stayed open after OK.
struct DialogSeen {
    std::string title, label, code;
    std::string codeLeft; // the code once its field lost the focus
    bool codeReadOnly = false;
    bool stayedOpen = false;
    bool codeFocused = false;
};

struct PlanViewTest : ::testing::Test {
    // Members are destroyed in reverse order, so view goes before prompt and doc, and the
    // temporary folder outlives the document that lives in it.
    CTempFolder folder;
    CAppState app;
    CScriptedPrompt docPrompt;
    std::unique_ptr<CVekDoc> doc;
    CScriptedPrompt prompt;
    std::unique_ptr<CPlanView> view;
    ViewChart chart;

    void SetUp() override {
        // The document is created only after the program folder points at the temporary one.
        app.programDir = folder.path();
        doc = std::make_unique<CVekDoc>(app, docPrompt);
        chart.books.CopyTo(doc->Books());
        view = std::make_unique<CPlanView>(app, *doc, prompt);
        view->OnInitialUpdate();
        view->resize(560, 360);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    CListViewBase* List() { return view->List(); }
    std::string Cell(int row, int column) { return view->CellText(row, column); }
    bool Enabled(int id) {
        CCmdUI ui(id);
        // False when the view does not handle the id at all, as well as when it disables it.
        return view->OnUpdateCommand(ui) && ui.enabled();
    }
    void SelectCode(const std::string& code) {
        for (int r = 0; r < view->ItemCount(); ++r)
            if (Cell(r, 0) == code)
                return List()->SelectRow(r);
        // FAIL returns only from this helper, leaving the old row selected.
        FAIL() << code;
    }
    std::string CurrentCode() { return Cell(List()->CurrentRow(), 0); }

    // Runs `trigger`, which opens the account dialog, and fills the dialog
    // in: the code (unless empty) and the name typed, then Enter.
    DialogSeen WithDialog(const std::function<void()>& trigger, const std::string& code,
                          const std::string& name) {
        DialogSeen seen;
        // seen is captured by reference. The timer fires inside the modal loop started by trigger,
        // so seen is filled before trigger returns.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CAccountDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The offscreen platform does not move the focus to a new window by itself.
            QApplication::setActiveWindow(dialog);
            seen.title = dialog->windowTitle().toStdString();
            seen.code = dialog->CodeEdit()->text().toStdString();
            seen.codeReadOnly = dialog->CodeEdit()->isReadOnly();
            const auto labels = dialog->findChildren<QLabel*>();
            for (QLabel* l : labels)
                if (l->buddy() == dialog->CodeEdit())
                    seen.label = l->text().toStdString();
            // Typed text, then the focus moves on: each field is rewritten
            // as it is left.
            if (!code.empty()) {
                // The code field gets the focus before the text is set, so moving the focus away
                // next makes the dialog rewrite it.
                dialog->CodeEdit()->setFocus();
                dialog->CodeEdit()->setText(QString::fromStdString(code));
            }
            dialog->NameEdit()->setFocus();
            // Read after the focus moved, so this is the rewritten code, for example "61-1" as
            // "61-01".
            seen.codeLeft = dialog->CodeEdit()->text().toStdString();
            dialog->NameEdit()->setText(QString::fromStdString(name));
            Shot(dialog, "account_dialog.png");
            QTest::keyClick(dialog->NameEdit(), Qt::Key_Return);
            // Still visible after Enter means Check refused. Rejecting closes the dialog so that
            // trigger can return.
            if (dialog->isVisible()) {
                seen.stayedOpen = true;
                seen.codeFocused = dialog->CodeEdit()->hasFocus();
                dialog->reject();
            }
        });
        trigger();
        return seen;
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(List(), static_cast<Qt::Key>(key), mods);
    }
};

} // namespace

TEST_F(PlanViewTest, TheChartWithItsCaptionsIconsAndPlaceholder) {
    EXPECT_EQ(view->Caption(1)->text().toStdString(), "План счетов");
    EXPECT_TRUE(view->Caption(2)->isHidden());
    // rowCount counts the placeholder, while ItemCount does not, so selecting row ItemCount()
    // selects the placeholder.
    EXPECT_EQ(List()->model()->rowCount(), 7); // six accounts and the placeholder
    EXPECT_EQ(List()->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Счёт");
    EXPECT_EQ(List()->model()->headerData(1, Qt::Horizontal).toString().toStdString(),
              "Наименование");
    EXPECT_EQ(Cell(1, 0), "60-01");
    // Three kinds of account, three pictures; no picture on the placeholder.
    auto icon = [&](int row) {
        return List()->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
    };
    EXPECT_FALSE(icon(0).isNull());
    // Icons are compared as 16-pixel images, since QIcon objects built separately would not
    // compare equal.
    const auto key = [&](int row) { return icon(row).pixmap(16).toImage(); };
    EXPECT_NE(key(0), key(1)); // 60 with subaccounts, 60-01
    EXPECT_NE(key(1), key(3)); // 60-01, 62 with analytic subaccounts
    EXPECT_EQ(key(1), key(4)); // 60-01, 70: plain
    EXPECT_TRUE(icon(6).isNull());

    List()->SelectRow(6);
    // On the placeholder, only adding and printing are enabled.
    for (int id :
         {ID_EDIT_CHANGE, ID_EDIT_CLEAR, ID_EDIT_CUT, ID_EDIT_COPY, ID_KEY_CTRL_ENTER, ID_LEVEL_UP})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_EDIT_ADD));
    EXPECT_TRUE(Enabled(ID_FILE_PRINT));

    Shot(view.get(), "plan_view.png");
}

TEST_F(PlanViewTest, AddingAThreeDigitAccountFromTheKeyboardWidensEveryCode) {
    // Insert on the placeholder opens the Add dialog for a new account.
    List()->SelectRow(view->ItemCount());
    const DialogSeen seen = WithDialog([&] { Key(Qt::Key_Insert); }, "100", "  Сто   рублей ");
    EXPECT_EQ(seen.title, "Добавить");
    EXPECT_EQ(seen.label, "&Счёт");
    EXPECT_EQ(seen.codeLeft, "100");
    EXPECT_FALSE(seen.stayedOpen);
    EXPECT_EQ(CurrentCode(), "100");
    // The name is trimmed and its inner spaces collapsed. The new 100 widens every code, so row 0
    // shows "060".
    EXPECT_EQ(Cell(List()->CurrentRow(), 1), "Сто рублей");
    EXPECT_EQ(Cell(0, 0), "060");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(PlanViewTest, ARefusedDialogStaysOpenOnTheCode) {
    SelectCode("70");
    // Space edits 70. The typed "61-1" becomes "61-01" on leaving the field and is refused because
    // 61 does not exist.
    const DialogSeen seen = WithDialog([&] { Key(Qt::Key_Space); }, "61-1", "Авансы");
    EXPECT_EQ(seen.title, "Изменить");
    EXPECT_EQ(seen.code, "70");
    EXPECT_EQ(seen.codeLeft, "61-01");
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_TRUE(seen.codeFocused);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Предварительно введите соответствующий счёт первого порядка");
    // The refusal leaves 70 in place at row 4 and the document unmodified.
    EXPECT_EQ(Cell(4, 0), "70");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PlanViewTest, AnalyticSubaccountsOpenOnlyWhereTheyMayExist) {
    // A first-order account with subaccounts: neither Ctrl+Enter nor a double click.
    SelectCode("60");
    Key(Qt::Key_Return, Qt::ControlModifier);
    // The clicks go to the middle of the name column of the row. A first click then a double press
    // mirrors a real double click.
    const QRect row = List()->visualRect(List()->model()->index(0, 1));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(view->Mode(), PlanMode::Accounts);

    SelectCode("62");
    const QRect row62 = List()->visualRect(List()->model()->index(3, 1));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row62.center());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, row62.center());
    ASSERT_EQ(view->Mode(), PlanMode::Analytics);
    EXPECT_EQ(view->Caption(1)->text().toStdString(), "Аналитические субсчета");
    EXPECT_EQ(view->Caption(2)->text().toStdString(),
              "Счёт 62 - Расчёты с покупателями и заказчиками");
    EXPECT_FALSE(view->Caption(2)->isHidden());
    EXPECT_EQ(Cell(1, 0), "Иванов");
    EXPECT_TRUE(Enabled(ID_LEVEL_UP));
    EXPECT_FALSE(Enabled(ID_KEY_CTRL_ENTER));

    // Esc goes back to the chart, onto the account.
    Key(Qt::Key_Escape);
    EXPECT_EQ(view->Mode(), PlanMode::Accounts);
    EXPECT_EQ(CurrentCode(), "62");

    // The first analytic subaccount of an account is "Другие".
    SelectCode("70");
    Key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(view->Mode(), PlanMode::Analytics);
    // 70 has no analytic subaccounts, so its first Insert offers the read-only "Другие", and the
    // empty code argument leaves it alone.
    const DialogSeen first = WithDialog([&] { Key(Qt::Key_Insert); }, "", "Прочие");
    EXPECT_EQ(first.label, "&Субсчёт");
    EXPECT_EQ(first.code, "Другие");
    EXPECT_TRUE(first.codeReadOnly);
    EXPECT_EQ(Cell(0, 0), "Другие");
    EXPECT_EQ(Cell(0, 1), "Прочие");
    // The short name " Сидо ров" loses its spaces. The new entry becomes current after "Другие",
    // giving two items.
    WithDialog([&] { view->RunCommand(ID_EDIT_ADD); }, " Сидо ров", "Сидоров С. С.");
    EXPECT_EQ(CurrentCode(), "Сидоров");
    EXPECT_EQ(view->ItemCount(), 2);
    Shot(view.get(), "plan_analytics.png");
}

TEST_F(PlanViewTest, CutCopyPasteAndDeleteThroughTheirKeys) {
    // An analytic subaccount copied under one account is pasted under another.
    SelectCode("62");
    view->RunCommand(ID_KEY_CTRL_ENTER);
    // Row 2 is Петров, after Другие and Иванов.
    List()->SelectRow(2); // Петров
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(CClipboard::Has(kPlanAnalyticFormat));
    view->RunCommand(ID_LEVEL_UP);
    // The clipboard holds an analytic block, which the chart does not accept.
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE)); // the chart takes accounts only
    SelectCode("70");
    view->RunCommand(ID_KEY_CTRL_ENTER);
    // Pasting under 70, which has none, adds "Другие" first, so there are two items with Петров
    // current.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->ItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), "Другие");
    EXPECT_EQ(CurrentCode(), "Петров");

    // Deleting "Другие" first is refused; the others go after a Yes.
    List()->SelectRow(0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(prompt.messages.back().text,
              "Аналитический субсчёт \"Другие\" удаляется в последнюю очередь");
    List()->SelectRow(1);
    // One Yes for each deletion: Петров at row 1 first, then "Другие", once it is alone.
    prompt.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    Key(Qt::Key_Delete);
    List()->SelectRow(0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(view->ItemCount(), 0);
    Key(Qt::Key_Escape);

    // An account cut out of the chart comes back with Ctrl+V.
    SelectCode("80");
    prompt.answers = {MsgAnswer::Yes};
    // Cut asks the same question as Delete. After the Yes, 80 is gone and pasting becomes
    // possible.
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(prompt.messages.back().text, "Удалить текущий счёт?");
    EXPECT_EQ(view->ItemCount(), 5);
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    SelectCode("60-01");
    // The pasted account goes to its place in code order, not next to the selected 60-01, so 80 is
    // back at row 5.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->ItemCount(), 6);
    EXPECT_EQ(CurrentCode(), "80");
    EXPECT_EQ(Cell(5, 1), "Уставный капитал");

    // A block that is not whole is refused with its message.
    CClipboard::Put({{kPlanAccountFormat, std::string("\x01\x00", 2)}});
    view->RunCommand(ID_EDIT_PASTE);
    EXPECT_EQ(prompt.messages.back().text, "Нет возможности получить данные из буфера обмена");
    EXPECT_EQ(view->ItemCount(), 6);
}

TEST_F(PlanViewTest, PrintsTheListItShows) {
    CPrintTable table;
    // The placeholder is not printed, so there are six rows. In the chart, the code column takes
    // 35/180 of the width.
    ASSERT_TRUE(view->PrintContent(table));
    EXPECT_EQ(table.title, std::vector<std::string>{"План счетов"});
    ASSERT_EQ(table.columns.size(), 2u);
    EXPECT_EQ(table.columns[0].header, "Счёт");
    EXPECT_NEAR(table.columns[0].fraction, 35.0 / 180, 1e-9);
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[3].cells,
              (std::vector<std::string>{"62", "Расчёты с покупателями и заказчиками"}));

    SelectCode("62");
    view->RunCommand(ID_KEY_CTRL_ENTER);
    // In analytic mode, the account line is added to the title, 62's three entries are printed and
    // the name column takes 140/180.
    ASSERT_TRUE(view->PrintContent(table));
    EXPECT_EQ(table.title, (std::vector<std::string>{
                               "План счетов", "Счёт 62 - Расчёты с покупателями и заказчиками"}));
    EXPECT_EQ(table.rows.size(), 3u);
    EXPECT_NEAR(table.columns[1].fraction, 140.0 / 180, 1e-9);

    const QString shots = qEnvironmentVariable("VEK_SHOT_DIR");
    // PDFs go to the screenshot folder when one is given, or else to the temporary folder.
    const std::string dir = shots.isEmpty() ? folder.path() : shots.toStdString();
    const CTablePrinter printer(CTablePrinter::DefaultFont());
    EXPECT_TRUE(printer.PrintToPdf(dir + "/plan_analytics.pdf", table));
    const std::string pdf = dir + "/plan.pdf";
    view->RunCommand(ID_LEVEL_UP);
    ASSERT_TRUE(view->PrintContent(table));
    EXPECT_TRUE(printer.PrintToPdf(pdf, table));
}

TEST_F(PlanViewTest, OtherBooksBringTheChartBack) {
    SelectCode("62");
    view->RunCommand(ID_KEY_CTRL_ENTER);
    doc->Books().RemoveAll();
    // A fresh initial update over emptied books drops analytic mode and leaves only the
    // placeholder, so nothing is left to change.
    view->OnInitialUpdate();
    EXPECT_EQ(view->Mode(), PlanMode::Accounts);
    EXPECT_EQ(view->ItemCount(), 0);
    EXPECT_TRUE(List()->OnPlaceholder());
    EXPECT_FALSE(Enabled(ID_EDIT_CHANGE));
}
