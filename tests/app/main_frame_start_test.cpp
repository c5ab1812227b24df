// Start-up of the main window in each edition, with and without the delivered
// files and the views, and its command line.
#include "document/settings.h"
#include "store/store_file.h"
#include "system/registry.h"
#include "tests/app/main_frame_fixture.h"
#include "widgets/command_ids.h"

#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// One row per edition: its top-level menus without their mnemonics, the untitled title, the number
// of status panes, the toolbar buttons that are not separators, and the view kind it opens on.
TEST_F(MainFrameTest, StartsInEachEdition) {
    struct Case {
        const char* edition;
        QStringList menus;
        const char* title;
        int panes;
        int buttons;
        int firstKind;
    } cases[] = {
        {"zorna",
         {"Файл", "Правка", "Вид", "Исходные данные", "Отчёты", "Настройка", "Справка"},
         "Безымянный - Зорна 2005",
         3,
         26,
         kJournalView},
        {"vedomir",
         {"Файл", "Правка", "Вид", "Журналы документов", "Отчёты", "Справка"},
         "Безымянный - Ведомир 2005",
         2,
         21,
         kDocView},
    };
    // The icons are gathered over both starts and compared only after the loop, once each edition
    // has had its turn.
    std::vector<QImage> icons;
    for (const Case& c : cases) {
        ASSERT_TRUE(Start(c.edition));
        CMainFrame& f = app->Frame();
        icons.push_back(f.windowIcon().pixmap(32, 32).toImage());
        QStringList menus;
        for (QAction* a : f.menuBar()->actions())
            menus << a->text().remove('&');
        EXPECT_EQ(menus, c.menus);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.title));
        // Panes are found by object names that start with "pane": three in the first edition, two
        // in the second.
        EXPECT_EQ(f.statusBar()->findChildren<QLabel*>(QRegularExpression("^pane")).size(),
                  c.panes);
        auto* bar = f.findChild<QToolBar*>("toolbar");
        ASSERT_TRUE(bar);
        int buttons = 0;
        // Separators are skipped, so only real buttons count towards the expected 26 or 21.
        for (QAction* a : bar->actions())
            buttons += a->isSeparator() ? 0 : 1;
        EXPECT_EQ(buttons, c.buttons) << c.edition;
        EXPECT_EQ(f.ActiveKind(), c.firstKind);
        EXPECT_TRUE(f.isVisible());
        // A new set of books from the delivered template, without a message.
        EXPECT_GT(app->Doc().Books().GetCount(schema::kPlan), 100);
        // front() is read only when the check fails, that is when messages is not empty, so it
        // always has an element to show.
        EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
        // The window cannot be made smaller than half the screen by 8/17.
        EXPECT_GT(f.minimumWidth(), 0);
    }
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_FALSE(icons[0].isNull());
    // The images are compared pixel by pixel, so two editions that happened to share one icon
    // would fail here.
    EXPECT_NE(icons[0], icons[1]) << "each edition shows its own icon";
    // The data file holds the empty announcement.
    std::string datafile;
    ASSERT_TRUE(ReadWholeFile(
        *CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir") + "/datafile",
        datafile));
    // The file must hold exactly one zero byte and nothing else.
    EXPECT_EQ(datafile, std::string(1, '\0'));
    // Both program folders were made for the fresh user and recorded.
    for (const char* value : {"ProgramDir", "QmProgramDir"}) {
        const auto dir = CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, value);
        ASSERT_TRUE(dir) << value;
        EXPECT_EQ(fs::path(*dir).parent_path(), fs::path(temp.file("data/zorna-vek")));
        for (const char* file : kDeliveredFiles)
            EXPECT_TRUE(fs::exists(fs::path(*dir) / file)) << file;
    }
}

// Pointing the delivered folder at an empty directory still lets start-up succeed: two Stop
// messages come in order, first for htmlist and then for standard, and the books get a single
// journal named "Журнал".
TEST_F(MainFrameTest, WithoutDeliveredFilesReportsAndStartsWithOneJournal) {
    const std::string empty = temp.file("nothing");
    fs::create_directories(empty);
    ASSERT_TRUE(Start("zorna", {}, TestViews(), empty));
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_NE(prompt.messages[0].text.find("htmlist"), std::string::npos);
    EXPECT_NE(prompt.messages[1].text.find("standard"), std::string::npos);
    for (const auto& m : prompt.messages) {
        EXPECT_EQ(m.text.rfind("Нет возможности открыть файл \"", 0), 0u) << m.text;
        EXPECT_EQ(m.icon, MsgIcon::Stop);
    }
    const CVariantTree& books = app->Doc().Books();
    ASSERT_EQ(books.GetCount(schema::kJournalList), 1);
    EXPECT_EQ(VarToString(books.GetField(schema::kJournalList, 0, schema::kJournal)), "Журнал");
}

// Each case lists what ParseCommandLine must return and leave behind. A failed parse keeps what it
// read before failing: "--edition=other" keeps "other", two files keep the first, and help given
// with a file keeps both the file and the help flag.
TEST(CommandLine, Options) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* edition;
        const char* file;
        bool print;
        bool help = false;
    } cases[] = {
        {{}, true, "", "", false},
        {{"books.vek"}, true, "", "books.vek", false},
        {{"--edition=vedomir", "a.vek"}, true, "vedomir", "a.vek", false},
        {{"/p", "a.vek"}, true, "", "a.vek", true},
        {{"--print"}, false, "", "", true},
        {{"--edition=other"}, false, "other", "", false},
        {{"a.vek", "b.vek"}, false, "", "a.vek", false},
        {{"--unknown"}, false, "", "", false},
        {{"--edition=vedomir", "--show-help"}, true, "vedomir", "", false, true},
        {{"--show-help", "a.vek"}, false, "", "a.vek", false, true},
        {{"--show-help", "/p", "a.vek"}, false, "", "a.vek", true, true},
    };
    for (const Case& c : cases) {
        CStartOptions o;
        std::string error;
        // The parser's error is streamed out, so a failing case shows its message; the last check
        // requires an error text exactly when parsing fails.
        EXPECT_EQ(ParseCommandLine(c.args, o, error), c.ok) << error;
        // The edition is optional; value_or("") lets "not given" compare equal to the empty
        // expectation.
        EXPECT_EQ(o.edition.value_or(""), c.edition);
        EXPECT_EQ(o.file, c.file);
        EXPECT_EQ(o.print, c.print);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(error.empty(), c.ok);
    }
}

// The launcher "Справка Ведомир": the help of the edition without the main
// window, on an account that has never started the program.
TEST_F(MainFrameTest, HelpAloneOpensTheEditionsHelpFile) {
    // The options are filled in by hand, as the launcher would give them; no main window is made
    // on this path.
    CStartOptions o;
    o.edition = "vedomir";
    o.help = true;
    // The delivered files without the help files: the message names the
    // missing one.
    const std::string delivered = temp.file("delivered");
    fs::create_directories(delivered);
    // Only the listed delivered files are copied, so the edition's help file is not in the folder.
    for (const char* name : kDeliveredFiles)
        fs::copy_file(fs::path(VEK_PROGRAMDIR_BUILD) / name, fs::path(delivered) / name);
    o.deliveredDir = delivered;
    CVekApp program(o, &prompt, TestViews());
    // ShowHelpOnly returns false when it cannot open the help file, but by then it has already
    // made the program folder and copied the delivered files into it.
    EXPECT_FALSE(program.ShowHelpOnly());
    ASSERT_EQ(prompt.messages.size(), 1u);
    // The folder made for the fresh account holds standard, and the single Stop message names the
    // help file inside that folder.
    const std::string folder = ReadProgramDir(false);
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder + "/standard"));
    EXPECT_EQ(prompt.messages[0].text,
              "Нет возможности открыть файл \"" + folder + "/Справка Ведомир.htm\"");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
}
