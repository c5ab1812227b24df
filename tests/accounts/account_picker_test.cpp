/*
 * Drives the account picker dialog over one small chart. Each test builds books with PickerBooks
 * and constructs CAccountPicker with those books, a three-digit flag, a mode, a starting account
 * and a starting analytic (-1 for none). It then moves the selection with Select, key clicks or a
 * real double click, and checks the title, the rows, whether OK is enabled and the chosen
 * identifiers. PickAccountCode runs its dialog modally, so its test queues the answering code on a
 * zero-delay timer before making the call. With VEK_SHOT_DIR set, pictures of the dialog are saved
 * there.
 */
#include "views/accounts/account_picker.h"

#include "tests/store/books_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Members initialise in declaration order, so a62 exists before the analytics that name it. The
// identifiers returned by the builder are what the picker's Account() and Analytic() are compared
// against.
struct PickerBooks : CBooksBuilder {
    int a60 = Account(60, 0, "Поставщики");
    int a6001 = Account(60, 1, "Расчёты");
    int a62 = Account(62, 0, "Покупатели");
    int a70 = Account(70, 0, "Оплата труда");
    int ivanov = Analytic(a62, "Иванов", "ООО Иванов");
    int petrov = Analytic(a62, "Петров", "ИП Петров");
};

// Matches the first column exactly, so "60" never matches "60-01". A failed ASSERT_EQ returns only
// from this helper, and the test goes on with the old current row.
void Select(CAccountPicker& picker, const QString& code) {
    QTreeWidget* list = picker.List();
    const auto found = list->findItems(code, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << code.toStdString();
    list->setCurrentItem(found.front());
}

// A double click on the current row, as the user makes it: a click, then
// the second press.
void DoubleClickCurrent(CAccountPicker& picker) {
    QTreeWidget* list = picker.List();
    // The press lands at the centre of the current row's rectangle in viewport coordinates, so the
    // picker must be shown and the row visible.
    const QPoint at = list->visualItemRect(list->currentItem()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

TEST(AccountPicker, AFirstOrderAccountWithSubaccountsCannotBeChosen) {
    PickerBooks b;
    // The picker starts on 60, which has a subaccount, so OK is off. The list holds the four
    // accounts 60, 60-01, 62 and 70.
    CAccountPicker picker(b.books, false, CAccountPicker::Mode::Account, b.a60, -1);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    EXPECT_EQ(picker.windowTitle().toStdString(), "Выберите счёт");
    EXPECT_EQ(picker.List()->topLevelItemCount(), 4);
    EXPECT_EQ(picker.List()->currentItem()->text(1).toStdString(), "Поставщики");
    EXPECT_FALSE(picker.OkEnabled());
    if (!qEnvironmentVariable("VEK_SHOT_DIR").isEmpty())
        picker.grab().save(qEnvironmentVariable("VEK_SHOT_DIR") + "/picker_accounts.png");
    // Neither a double click nor Return on 60 closes the dialog, because 60 cannot be chosen.
    DoubleClickCurrent(picker);
    QTest::keyClick(picker.List(), Qt::Key_Return);
    EXPECT_TRUE(picker.isVisible());

    Select(picker, "60-01");
    EXPECT_TRUE(picker.OkEnabled());
    // Once 60-01 is current, OK is on and Return accepts the dialog.
    QTest::keyClick(picker.List(), Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.Account(), b.a6001);
}

TEST(AccountPicker, TheTimerFollowsTheRowWhateverMovedIt) {
    PickerBooks b;
    CAccountPicker picker(b.books, false, CAccountPicker::Mode::Account, b.a70, -1);
    EXPECT_TRUE(picker.OkEnabled());
    // Moving the selection without a signal (as a model reset may) is caught
    // by the 100 ms timer.
    picker.List()->blockSignals(true);
    // With signals blocked, the current-row change raises no signal, so only the periodic check
    // can turn OK off. QTRY polls for up to 1000 ms.
    Select(picker, "60");
    picker.List()->blockSignals(false);
    QTRY_VERIFY_WITH_TIMEOUT(!picker.OkEnabled(), 1000);
}

TEST(AccountPicker, AccountThenAnalyticWithBackspaceBack) {
    PickerBooks b;
    CAccountPicker picker(b.books, false, CAccountPicker::Mode::AccountAndAnalytic, b.a62, -1);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    // In AccountAndAnalytic mode, a double click on 62 swaps the list for its analytic subaccounts
    // instead of accepting. That gives three rows for the two added by the builder.
    DoubleClickCurrent(picker);
    ASSERT_TRUE(picker.ShowingAnalytics());
    EXPECT_EQ(picker.windowTitle().toStdString(), "Выберите аналитический субсчёт для счёта 62");
    EXPECT_EQ(picker.List()->headerItem()->text(0).toStdString(), "Субсчёт");
    EXPECT_EQ(picker.List()->topLevelItemCount(), 3);
    if (!qEnvironmentVariable("VEK_SHOT_DIR").isEmpty())
        picker.grab().save(qEnvironmentVariable("VEK_SHOT_DIR") + "/picker_analytics.png");

    QTest::keyClick(picker.List(), Qt::Key_Backspace);
    EXPECT_FALSE(picker.ShowingAnalytics());
    EXPECT_EQ(picker.List()->currentItem()->text(0).toStdString(), "62");

    // While the chart is showing, accept() on 62 goes into its analytics again rather than
    // closing, which is why Петров can be selected afterwards.
    picker.accept();
    Select(picker, "Петров");
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.Account(), b.a62);
    EXPECT_EQ(picker.Analytic(), b.petrov);

    // An account without analytic subaccounts is chosen at once.
    CAccountPicker plain(b.books, false, CAccountPicker::Mode::AccountAndAnalytic, b.a70, 5);
    plain.accept();
    EXPECT_EQ(plain.result(), QDialog::Accepted);
    EXPECT_EQ(plain.Account(), b.a70);
    EXPECT_EQ(plain.Analytic(), -1);
}

TEST(AccountPicker, ACodeFieldGetsTheCodeOfTheChoice) {
    PickerBooks b;
    std::string code = "60-1";
    // The timer fires inside the modal loop of PickAccountCode. With the three-digit flag set, the
    // typed "60-1" is shown as "060-01", and the chosen row's code "070" is written back into
    // code.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<CAccountPicker*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->List()->currentItem()->text(0).toStdString(), "060-01");
        Select(*picker, "070");
        picker->accept();
    });
    EXPECT_TRUE(CAccountPicker::PickAccountCode(nullptr, b.books, true, code));
    EXPECT_EQ(code, "070");
}

TEST(AccountPicker, AnalyticOfAGivenAccount) {
    PickerBooks b;
    // The three-digit flag widens the title's code to "062", and the list starts on the given
    // analytic, Иванов.
    CAccountPicker picker(b.books, true, CAccountPicker::Mode::Analytic, b.a62, b.ivanov);
    EXPECT_EQ(picker.windowTitle().toStdString(), "Выберите аналитический субсчёт для счёта 062");
    EXPECT_EQ(picker.List()->currentItem()->text(0).toStdString(), "Иванов");
    picker.accept();
    EXPECT_EQ(picker.Analytic(), b.ivanov);

    // An account without any has nothing to choose.
    CAccountPicker none(b.books, false, CAccountPicker::Mode::Analytic, b.a70, -1);
    EXPECT_FALSE(none.OkEnabled());
}
