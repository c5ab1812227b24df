// The journal list in the running program: its changes reach the menu
// "Исходные данные" and the current journal.
#include "app/main_frame.h"
#include "app/vek_app.h"
#include "store/schema.h"
#include "tests/common/temp_folder.h"
#include "views/journals/journal_list_view.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

QStringList JournalItems(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            break;
        out << a->text().section('\t', 0, 0);
    }
    return out;
}

TEST(JournalMenuTest, EveryChangeOfTheListRebuildsTheMenu) {
    CTempFolder temp;
    ::setenv("XDG_DATA_HOME", temp.file("data").c_str(), 1);
    ::setenv("HOME", temp.path().c_str(), 1);
    const std::string empty = temp.file("nothing");
    std::filesystem::create_directories(empty);
    CScriptedPrompt prompt;
    CStartOptions o;
    o.edition = "zorna";
    o.deliveredDir = empty;
    CVekApp app(o, &prompt, ProgramViews());
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = app.Frame();
    ASSERT_TRUE(frame.RunCommand(ID_JOURNAL_LIST));
    auto* view = dynamic_cast<CJournalListView*>(frame.ActiveView());
    ASSERT_TRUE(view);
    view->SetDialogRunner([](QDialog& d) {
        static_cast<CJournalNameDialog&>(d).NameEdit()->setText(QString::fromUtf8("Банк"));
        d.accept();
        return d.result();
    });
    view->List()->SelectRow(1);
    ASSERT_TRUE(view->RunCommand(ID_EDIT_ADD));
    QMenu* source = frame.TopMenu("Исходные данные");
    ASSERT_TRUE(source);
    EXPECT_EQ(JournalItems(source), (QStringList{"Журнал", "Банк"}));

    // With the second journal current, moving it up makes the first current
    // again and the menu follows the new order.
    app.State().currentJournal = 1;
    view->List()->SelectRow(1);
    ASSERT_TRUE(view->RunCommand(ID_EDIT_UP));
    EXPECT_EQ(app.State().currentJournal, 0);
    EXPECT_EQ(JournalItems(source), (QStringList{"Банк", "Журнал"}));
    EXPECT_TRUE(frame.Router().Query(kJournalFirst).checked());
}

} // namespace
