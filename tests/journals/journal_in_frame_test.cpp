// The journal inside the real main window, as the first screen of the
// bookkeeping edition: a day of operations entered with the keyboard alone.
#include "app/main_frame.h"
#include "app/vek_app.h"
#include "document/vek_doc.h"
#include "store/schema.h"
#include "tests/common/env_for.h"
#include "tests/common/temp_folder.h"
#include "views/journals/journal_view.h"
#include "views/journals/operation_dialog.h"
#include "widgets/list_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(JournalInFrame, ADayOfOperationsWithTheKeyboard) {
    CTempFolder temp;
    CEnvFor data("XDG_DATA_HOME", temp.file("data"));
    CEnvFor home("HOME", temp.path());
    CScriptedPrompt prompt;
    CStartOptions options;
    options.edition = "zorna";
    options.deliveredDir = VEK_PROGRAMDIR_BUILD;
    CVekApp app(options, &prompt);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = app.Frame();
    auto* view = dynamic_cast<CJournalView*>(frame.ActiveView());
    ASSERT_NE(view, nullptr) << "the first screen is the journal";
    QApplication::setActiveWindow(&frame);
    CListViewBase* list = view->List();
    list->setFocus();
    const int types = view->Screen().Journal() >= 0
                          ? app.Doc().Books().GetCount(schema::OperTypes(view->Screen().Journal()))
                          : 0;
    if (types == 0)
        GTEST_SKIP() << "the delivered template has no operation types";

    // Insert opens the entry dialog; the user types a sum and presses Enter.
    std::string title;
    auto enter = [&](const char* sum) {
        QTimer::singleShot(0, [&, sum] {
            auto* d = qobject_cast<COperationDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            title = d->windowTitle().toStdString();
            d->SumEdit()->setFocus();
            QTest::keyClicks(d->SumEdit(), QString::fromUtf8(sum));
            QTest::keyClick(d->SumEdit(), Qt::Key_Return);
            if (d->isVisible())
                d->reject();
        });
    };
    const int before = list->ItemCount();
    enter("250");
    QTest::keyClick(list, Qt::Key_Insert);
    EXPECT_EQ(title, "Добавить");
    EXPECT_GT(list->ItemCount(), before);
    EXPECT_EQ(view->Screen().OperationCount(), 1);

    // Space changes the operation of the selected row.
    list->setFocus();
    title.clear();
    enter("0");
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(title, "Изменить");

    // Delete asks and removes it.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back().text, "Удалить выделенные операции?");
    EXPECT_EQ(view->Screen().OperationCount(), 0);
}

} // namespace
