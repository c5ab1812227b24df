// The real main window, driven headless: start-up in each edition, views
// switched through command ids, the dynamic menus, the status bar, the hidden
// modes and the document commands with scripted answers.
#include "app/main_frame.h"
#include "app/vek_app.h"
#include "document/settings.h"
#include "document/style_margins.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "system/registry.h"
#include "tests/common/temp_folder.h"
#include "tests/store/dos_fixture.h"
#include "views/journals/begin_date_dialog.h"
#include "views/journals/default_period_dialog.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"
#include "widgets/table_print.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A chart-of-accounts list, enough to stand for a real view in the frame.
class CTestPlanView : public CListViewBase, public CVekView {
public:
    // The list is named "TestPlan" and shows two columns. m_doc is a reference held for the view's
    // whole life, so the document must outlive the view.
    explicit CTestPlanView(CViewContext& c) : CListViewBase("TestPlan"), m_doc(c.doc) {
        SetColumns({{"Счёт", 80}, {"Наименование", 300}});
    }
    // The count is read from the books on every call, so a reload after new books opened sees
    // their plan.
    int ItemCount() const override { return m_doc.Books().GetCount(schema::kPlan); }
    // Column 1 gives the account's name; any other column gives the kCount1 number as decimal
    // text, so column 0 of an account whose kCount1 is 41 reads "41".
    std::string CellText(int row, int column) const override {
        const CVariantTree& b = m_doc.Books();
        if (column == 1)
            return VarToString(b.GetField(schema::kPlan, row, schema::kName));
        return std::to_string(VarToInt(b.GetField(schema::kPlan, row, schema::kCount1)));
    }
    std::vector<std::string> PrintTitle() const override { return {"План счетов"}; }
    QWidget* Widget() override { return this; }
    // Counts each call, so tests can see new books reach a view that already exists, then reloads
    // the list from the books.
    void OnInitialUpdate() override {
        ++updates;
        Reload();
    }
    // Counts each time the frame hides this view; ViewsAreMade expects 1 after leaving it and 2
    // after asking again for the kind that is already active.
    void OnReleaseHidden() override { ++releases; }
    // Fills the table from the list itself and always reports success.
    bool PrintContent(CPrintTable& table) override {
        table = BuildPrintTable();
        return true;
    }
    // Routes commands to the list base, so its own commands, such as ID_OPTIMAL_WIDTH, are enabled
    // and handled only while this view is active.
    bool OnUpdateCommand(CCmdUI& ui) override { return CListViewBase::OnUpdateCommand(ui); }
    bool OnCommand(int id) override { return CListViewBase::OnCommand(id); }

    int updates = 0, releases = 0;

private:
    CVekDoc& m_doc;
};

// A plain view for the other kinds the tests visit.
class CTestView : public CVekView {
public:
    // The widget is a member, so it lives and dies with the view.
    QWidget* Widget() override { return &widget; }
    QWidget widget;
};

// The initial balances' stand-in: counts the date changes it is told of.
class CTestDatesView : public CTestView {
public:
    // Counts each date change the frame reports; DateDialogs expects exactly one after an accepted
    // begin date.
    void OnDatesChanged() override { ++changes; }
    int changes = 0;
};

// The source editor's stand-in: a fixed text.
class CTestEditor : public CTestView {
public:
    // Always returns the same two lines; LeavingTheSourceEditor checks the file they are written
    // to.
    std::vector<std::string> SourceLines() override { return {"<P>Счёт</P>", "<BR>"}; }
};

// Factories indexed by view kind; a kind left empty has no view, and the frame keeps its commands
// disabled.
CViewFactories TestViews() {
    CViewFactories v{};
    v[kJournalView] = [](CViewContext&) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestView>();
    };
    // kDocView and kAccView reuse the journal factory; each call still makes a new CTestView, so
    // the kinds never share one object.
    v[kDocView] = v[kJournalView];
    v[kPlanView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestPlanView>(c);
    };
    v[kAccView] = v[kJournalView];
    v[kBeginView] = [](CViewContext&) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestDatesView>();
    };
    v[kTextView2] = [](CViewContext&) -> std::unique_ptr<CVekView> {
        return std::make_unique<CTestEditor>();
    };
    return v;
}

// Keeps only the text before the first tab, which drops any shortcut text, and shows each
// separator as "-", so whole menus compare as plain lists.
QStringList Texts(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QString("-") : a->text().section('\t', 0, 0));
    return out;
}

// A user of their own: settings, data folder and files in a fresh folder.
class MainFrameTest : public ::testing::Test {
protected:
    // HOME and XDG_DATA_HOME point into the test's own folder before any program starts, so
    // settings, program folders and recent files are fresh for each test and never touch the real
    // user's.
    MainFrameTest() {
        ::setenv("XDG_DATA_HOME", temp.file("data").c_str(), 1);
        ::setenv("HOME", temp.path().c_str(), 1);
    }
    // Returns the program even when InitInstance fails and records the result in started. The file
    // chooser is installed only on success; it answers saves with savePath and opens with
    // openPath, read when it is called, so a test may change them between commands.
    std::unique_ptr<CVekApp> Start(const std::string& edition, const std::string& file = {},
                                   CViewFactories views = TestViews(),
                                   std::string delivered = VEK_PROGRAMDIR_BUILD) {
        CStartOptions o;
        o.edition = edition;
        o.file = file;
        o.deliveredDir = delivered;
        auto app = std::make_unique<CVekApp>(o, &prompt, views);
        started = app->InitInstance();
        if (started)
            app->Frame().SetFileChooser(
                [this](bool save, const std::string&) { return save ? savePath : openPath; });
        return app;
    }
    // Finds the label named "pane" plus the index; a missing pane yields "(none)", so comparisons
    // fail instead of dereferencing null.
    std::string Pane(CVekApp& app, int i) {
        auto* label = app.Frame().statusBar()->findChild<QLabel*>(QString("pane%1").arg(i));
        return label ? label->text().toStdString() : "(none)";
    }

    CTempFolder temp;
    // Holds the answers given to each question in turn and records every message the program
    // shows.
    CScriptedPrompt prompt;
    // Set by Start: whether the last program's InitInstance succeeded.
    bool started = false;
    std::string savePath, openPath;
};

} // namespace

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
    // Each pass makes a fresh program that is destroyed at the end of the pass, because app is
    // local to the loop.
    for (const Case& c : cases) {
        auto app = Start(c.edition);
        ASSERT_TRUE(started);
        CMainFrame& f = app->Frame();
        QStringList menus;
        for (QAction* a : f.menuBar()->actions())
            menus << a->text().remove('&');
        EXPECT_EQ(menus, c.menus);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(f.statusBar()->findChildren<QLabel*>(QRegularExpression("^pane")).size(),
                  c.panes);
        auto* bar = f.findChild<QToolBar*>("toolbar");
        ASSERT_TRUE(bar);
        int buttons = 0;
        for (QAction* a : bar->actions())
            buttons += a->isSeparator() ? 0 : 1;
        EXPECT_EQ(buttons, c.buttons) << c.edition;
        EXPECT_EQ(f.ActiveKind(), c.firstKind);
        EXPECT_TRUE(f.isVisible());
        // A new set of books from the delivered template, without a message.
        EXPECT_GT(app->Doc().Books().GetCount(schema::kPlan), 100);
        // front() is read only when the check fails, so messages is never empty when it is read.
        EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
        // The window cannot be made smaller than half the screen by 8/17.
        EXPECT_GT(f.minimumWidth(), 0);
    }
    // The data file holds the empty announcement.
    std::string datafile;
    ASSERT_TRUE(ReadWholeFile(
        *CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir") + "/datafile",
        datafile));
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

// Without a journal factory the frame opens on the chart, and the command that goes to the journal
// stays disabled.
TEST_F(MainFrameTest, WithoutAJournalViewTheBooksOpenOnTheChart) {
    CViewFactories views = TestViews();
    views[kJournalView] = nullptr;
    auto app = Start("zorna", {}, views);
    EXPECT_EQ(app->Frame().ActiveKind(), kPlanView);
    EXPECT_FALSE(app->Frame().Router().Query(ID_TO_JOURNAL).enabled());
}

TEST_F(MainFrameTest, WithoutDeliveredFilesReportsAndStartsWithOneJournal) {
    const std::string empty = temp.file("nothing");
    fs::create_directories(empty);
    auto app = Start("zorna", {}, TestViews(), empty);
    ASSERT_TRUE(started);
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

// Only the chart, journal, begin-date, page and editor kinds have factories here, so commands for
// any other view must stay disabled.
TEST_F(MainFrameTest, ViewsAreMadeOnceAndCommandsOfMissingViewsStayDisabled) {
    auto app = Start("zorna");
    CMainFrame& f = app->Frame();
    CCommandRouter& r = f.Router();
    EXPECT_TRUE(r.Query(ID_PLAN).enabled());
    for (int id : {ID_TURNOVER, ID_OPER_TYPES, ID_JOURNAL_LIST, ID_TO_REPORT})
        EXPECT_FALSE(r.Query(id).enabled()) << id;
    // The calculator is the frame's own, whatever views there are.
    EXPECT_TRUE(r.Query(ID_CALCULATOR).enabled());
    // A disabled command returns false and leaves the active view where it was.
    EXPECT_FALSE(f.RunCommand(ID_TURNOVER));
    EXPECT_EQ(f.ActiveKind(), kJournalView);

    ASSERT_TRUE(f.RunCommand(ID_PLAN));
    EXPECT_EQ(f.ActiveKind(), kPlanView);
    // The view the frame shows is the very object the factory made, so its counters can be read
    // through this pointer.
    auto* plan = dynamic_cast<CTestPlanView*>(f.ActiveView());
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->isVisible());
    // The model has one row more than the plan has accounts; the test depends on that +1.
    EXPECT_EQ(plan->model()->rowCount(), app->Doc().Books().GetCount(schema::kPlan) + 1);
    // The view's own commands now reach it.
    EXPECT_TRUE(r.Query(ID_OPTIMAL_WIDTH).enabled());

    // Away and back: the same view, hidden meanwhile, told to let go.
    ASSERT_TRUE(f.RunCommand(ID_TO_JOURNAL));
    EXPECT_FALSE(plan->isVisible());
    EXPECT_EQ(plan->releases, 1);
    EXPECT_FALSE(r.Query(ID_OPTIMAL_WIDTH).enabled());
    ASSERT_TRUE(f.RunCommand(ID_PLAN));
    // Returning gives back the same object, since each kind's view is made only once.
    EXPECT_EQ(f.ActiveView(), plan);
    // Asking for the active kind releases but makes nothing new.
    EXPECT_TRUE(f.SwitchView(kPlanView));
    EXPECT_EQ(plan->releases, 2);
    EXPECT_EQ(f.ActiveView(), plan);

    // New books reach the views that exist.
    const int before = plan->updates;
    ASSERT_TRUE(f.RunCommand(ID_FILE_NEW));
    EXPECT_EQ(plan->updates, before + 1);

    // The plan prints through the shared service.
    const std::string pdf = temp.file("plan.pdf");
    CPrintTable table;
    ASSERT_TRUE(plan->PrintContent(table));
    // The print table holds one row per account, so it does not have the extra model row.
    EXPECT_EQ(table.rows.size(), static_cast<size_t>(plan->ItemCount()));
    ASSERT_TRUE(CTablePrinter(CTablePrinter::DefaultFont()).PrintToPdf(pdf, table));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    // Only the first four bytes are read: a PDF file begins with "%PDF".
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

TEST_F(MainFrameTest, DateDialogsReachTheViewAndTheStatusBar) {
    auto app = Start("zorna");
    CMainFrame& f = app->Frame();
    // The default period: the dialog writes the books, the status bar shows it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CDefaultPeriodDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->StartPicker()->SetOleDate(MakeDate(2026, 4, 1));
        d->EndPicker()->SetOleDate(MakeDate(2026, 6, 30));
        d->accept();
    });
    ASSERT_TRUE(f.RunCommand(ID_DEFAULT_PERIOD));
    // Pane 2 shows the period as "dd.mm.yyyy - dd.mm.yyyy" after a leading space.
    EXPECT_EQ(Pane(*app, 2), " 01.04.2026 - 30.06.2026");

    // The begin date: on OK the initial balances show, told of the new date.
    ASSERT_TRUE(f.RunCommand(ID_BEGIN));
    auto* balances = dynamic_cast<CTestDatesView*>(f.ActiveView());
    ASSERT_TRUE(balances);
    ASSERT_TRUE(f.RunCommand(ID_TO_JOURNAL));
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CBeginDateDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->Picker()->SetOleDate(MakeDate(2026, 1, 1));
        d->accept();
    });
    ASSERT_TRUE(f.RunCommand(ID_BEGIN_DATE));
    // Accepting the begin date shows the same balances view, tells it once and puts the date in
    // pane 1.
    EXPECT_EQ(f.ActiveView(), balances);
    EXPECT_EQ(balances->changes, 1);
    EXPECT_EQ(Pane(*app, 1), " 01.01.2026");
    // Cancel changes nothing and shows nothing new.
    f.RunCommand(ID_TO_JOURNAL);
    // A null check guards the rejection; after Cancel the active view stays the journal.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    f.RunCommand(ID_BEGIN_DATE);
    EXPECT_EQ(f.ActiveKind(), kJournalView);
}

// Runs twice: No leaves the file unwritten and the text still marked changed; Yes writes it and
// clears the mark. Each pass goes back to the editor and marks the text changed again.
TEST_F(MainFrameTest, LeavingTheSourceEditorAsksToSaveItsText) {
    auto app = Start("zorna");
    CMainFrame& f = app->Frame();
    const std::string page = temp.file("1.4.htm");
    app->Doc().SetEditedFilePath(page);
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        ASSERT_TRUE(f.SwitchView(kTextView2));
        app->Doc().SetSourceModified(true);
        prompt.messages.clear();
        prompt.answers = {answer};
        ASSERT_TRUE(f.RunCommand(ID_PLAN));
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "Текст изменён. Сохранить?");
        EXPECT_EQ(fs::exists(page), answer == MsgAnswer::Yes);
        EXPECT_EQ(app->Doc().IsSourceModified(), answer == MsgAnswer::No);
    }
    std::ifstream in(page, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Each line ends with "\r\n", the last included.
    EXPECT_EQ(text.str(), "<P>\xd1\xf7\xb8\xf2</P>\r\n<BR>\r\n");
    // Unchanged text: nothing asked.
    ASSERT_TRUE(f.SwitchView(kTextView2));
    // With the mark cleared by the Yes pass, leaving the editor asks nothing.
    prompt.messages.clear();
    ASSERT_TRUE(f.RunCommand(ID_PLAN));
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MainFrameTest, PrintMarginsRewriteTheStylesheet) {
    auto app = Start("zorna");
    const std::string css = app->State().ProgramFile("style14.css");
    // The dialog shows the delivered offsets; OK writes new ones.
    QString shown;
    // Modal dialog: its script is queued before the command and reads the delivered offset, then
    // writes two new ones.
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto* left = dialog->findChild<QLineEdit*>("portraitLeft");
        shown = left->text();
        left->setText("25");
        dialog->findChild<QLineEdit*>("landscapeTop")->setText("7");
        qobject_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(app->Frame().RunCommand(ID_PRINT_MARGINS));
    // The offset shows as the delivered stylesheet has it, leading space included; the untouched
    // portraitTop keeps " 0".
    EXPECT_EQ(shown, " 11");
    CStyleMargins m;
    ASSERT_TRUE(ReadStyleMargins(css, m));
    EXPECT_EQ(m.portraitLeft, "25");
    EXPECT_EQ(m.portraitTop, " 0");
    EXPECT_EQ(m.landscapeTop, "7");
    EXPECT_TRUE(prompt.messages.empty());

    // Without the file: the message, then empty values; Cancel writes nothing.
    fs::remove(css);
    // After the file is removed the program shows its message first, then the dialog; rejecting it
    // must not create the file.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    app->Frame().RunCommand(ID_PRINT_MARGINS);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Нет возможности открыть файл \"" + css + "\"");
    EXPECT_FALSE(fs::exists(css));
}

TEST_F(MainFrameTest, PrintFontChosenInTheDialogIsKept) {
    auto app = Start("zorna");
    // A zero-timer script picks a 14-point underlined font and accepts the modal dialog.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QFont font("DejaVu Serif", 14);
        font.setUnderline(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    ASSERT_TRUE(app->Frame().RunCommand(ID_PRINT_FONT));
    const CPrintFont& kept = app->State().printFont;
    EXPECT_EQ(kept.faceName, "DejaVu Serif");
    // 14 points at 96 dots per inch is 18.67 pixels, kept as -19; the underline is dropped.
    EXPECT_EQ(kept.height, -19) << "14 points at 96 dots per inch";
    EXPECT_EQ(kept.underline, 0);
    EXPECT_EQ(CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "lfFaceName"),
              "DejaVu Serif");
    EXPECT_EQ(CTablePrinter::DefaultFont().family(), "DejaVu Serif");
    EXPECT_EQ(CTablePrinter::DefaultFont().pointSize(), 14);
    // The next start reads it back.
    auto again = Start("zorna");
    EXPECT_EQ(again->State().printFont.height, -19);
}

TEST_F(MainFrameTest, DroppedFileIsOpened) {
    // savePath is set before Start, because the chooser reads it at call time and SaveAs here
    // writes there.
    savePath = temp.file("dropped.vek");
    auto app = Start("zorna");
    app->Doc().Books().SetProperty(CVariant("x"), "_Dropped");
    ASSERT_TRUE(app->Doc().SaveAs(savePath));
    // New clears the path, so the drop that follows has to open the file again to bring back its
    // marker.
    ASSERT_TRUE(app->Frame().RunCommand(ID_FILE_NEW));
    EXPECT_TRUE(app->Doc().PathName().empty());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(savePath))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event goes first, then the drop, the order a real drag brings them, both to the
    // central widget.
    QApplication::sendEvent(app->Frame().centralWidget(), &enter);
    QApplication::sendEvent(app->Frame().centralWidget(), &drop);
    EXPECT_EQ(app->Doc().PathName(), savePath);
    EXPECT_EQ(VarToString(app->Doc().Books().GetProperty("_Dropped")), "x");
    // An opened dropped file becomes the first recent file.
    EXPECT_EQ(app->Recent().Files().front(), savePath);
}

TEST_F(MainFrameTest, DynamicMenusFollowTheListsAndPickTheCurrentEntry) {
    auto app = Start("zorna");
    CMainFrame& f = app->Frame();
    CVariantTree& books = app->Doc().Books();
    // Two journals are added after the template's "Журнал", so their indexes are 1 and 2.
    for (const char* name : {"Банк", "Касса"}) {
        const int pos = books.GetCount(schema::kJournalList);
        books.AppendItem(schema::kJournalList);
        books.SetField(CVariant(name), schema::kJournalList, pos, schema::kJournal);
    }
    CVariantTree& pages = app->Doc().Catalogue();
    // Adds an entry at the end of a catalogue list; a menu count of zero or more is stored in
    // kMenu, and a negative one stores none.
    auto add = [&](std::string_view list, std::string_view field, const char* name, int menu = -1) {
        const int pos = pages.GetCount(list);
        pages.AppendItem(list);
        pages.SetField(CVariant(name), list, pos, field);
        if (menu >= 0)
            pages.SetField(CVariant(menu), list, pos, schema::kMenu);
    };
    add(schema::kDocList, schema::kDoc, "Счета");
    add(schema::kDataList, schema::kData, "Организация");
    // kMenu is how many entries that follow fold into this one as a folder. The report indexes are
    // Баланс 0, empty 1, Налоги 2, НДС 3, Прибыль 4, Касса 5, so Налоги with 2 holds НДС and
    // Прибыль, and the empty name shows as a separator.
    add(schema::kAccList, schema::kAcc, "Баланс", 0);
    add(schema::kAccList, schema::kAcc, "", 0);
    add(schema::kAccList, schema::kAcc, "Налоги", 2);
    add(schema::kAccList, schema::kAcc, "НДС", 0);
    add(schema::kAccList, schema::kAcc, "Прибыль", 0);
    add(schema::kAccList, schema::kAcc, "Касса", 0);
    f.RebuildDynamicMenus();

    QMenu* source = f.TopMenu("Исходные данные");
    ASSERT_TRUE(source);
    EXPECT_EQ(Texts(source),
              (QStringList{"Журнал", "Банк", "Касса", "-", "Счета", "-", "Организация", "-",
                           "План счетов", "Дата начального состояния счетов...",
                           "Начальное состояние счетов"}));
    QMenu* reports = f.TopMenu("Отчёты");
    EXPECT_EQ(Texts(reports), (QStringList{"Отчётный период по умолчанию...", "Калькулятор...",
                                           "Оборотно-сальдовая ведомость и карточки счетов", "-",
                                           "Баланс", "-", "Налоги", "Касса"}));
    // Index 6 of Reports is Налоги: three fixed entries, the separator, Баланс, the empty entry's
    // separator, then the folder.
    QMenu* folder = reports->actions().at(6)->menu();
    ASSERT_TRUE(folder);
    EXPECT_EQ(Texts(folder), (QStringList{"НДС", "Прибыль"}));
    // The command id is the start of the range plus the report's place in the list: Прибыль is
    // index 4, so kReportFirst + 4.
    EXPECT_EQ(folder->actions().at(1)->data().toInt(), kReportFirst + 4);

    // The third journal: start of the range plus 2.
    ASSERT_TRUE(f.RunCommand(kJournalFirst + 2));
    EXPECT_EQ(app->State().currentJournal, 2);
    EXPECT_EQ(f.ActiveKind(), kJournalView);
    EXPECT_TRUE(f.Router().Query(kJournalFirst + 2).checked());
    EXPECT_FALSE(f.Router().Query(kJournalFirst).checked());
    // A report inside a folder.
    ASSERT_TRUE(f.RunCommand(kReportFirst + 4));
    EXPECT_EQ(app->State().currentReport, 4);
    EXPECT_EQ(f.ActiveKind(), kAccView);
    EXPECT_TRUE(f.Router().Query(ID_TO_REPORT).enabled());
    // Its folder carries the mark at the top level as well.
    EXPECT_TRUE(reports->actions().at(6)->isChecked());
    EXPECT_TRUE(reports->actions().at(6)->menu()->actions().at(1)->isChecked());
    EXPECT_FALSE(reports->actions().at(4)->isChecked());
    // A name with "&" shows its letter; a folder in a folder is a submenu in it.
    pages.SetField(CVariant("Доходы & расходы"), schema::kAccList, 4, schema::kAcc);
    pages.SetField(CVariant(1), schema::kAccList, 3, schema::kMenu);
    f.RebuildDynamicMenus();
    QMenu* inner = reports->actions().at(6)->menu()->actions().at(0)->menu();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->title(), "НДС");
    // The "&" shows doubled in the action text, so it is shown and not taken as a mnemonic.
    EXPECT_EQ(Texts(inner), QStringList{"Доходы && расходы"});
    EXPECT_EQ(Texts(reports).mid(6), (QStringList{"Налоги", "Касса"}));
    // A folder that claims more entries than there are holds the rest.
    pages.SetField(CVariant(std::numeric_limits<int32_t>::max()), schema::kAccList, 2,
                   schema::kMenu);
    f.RebuildDynamicMenus();
    EXPECT_EQ(Texts(reports).mid(4), (QStringList{"Баланс", "-", "Налоги"}));
    EXPECT_EQ(Texts(reports->actions().at(6)->menu()), (QStringList{"НДС", "Касса"}));
    // The menus are made again from the lists when they show.
    books.RemoveItem(schema::kJournalList, 1);
    emit source->aboutToShow();
    EXPECT_EQ(Texts(source).mid(0, 3), (QStringList{"Журнал", "Касса", "-"}));
}

TEST_F(MainFrameTest, SecondEditionListsDocumentJournalsAndReportsFlat) {
    auto app = Start("vedomir");
    CMainFrame& f = app->Frame();
    CVariantTree& pages = app->Doc().Catalogue();
    // The first entry appended to each list is taken to sit at index 0.
    pages.AppendItem(schema::kDocList);
    pages.SetField(CVariant("Накладные"), schema::kDocList, 0, schema::kDoc);
    pages.AppendItem(schema::kAccList);
    pages.SetField(CVariant("Папка"), schema::kAccList, 0, schema::kAcc);
    pages.SetField(CVariant(1), schema::kAccList, 0, schema::kMenu);
    pages.AppendItem(schema::kAccList);
    pages.SetField(CVariant("Отчёт"), schema::kAccList, 1, schema::kAcc);
    f.RebuildDynamicMenus();
    // The second edition lists document journals in a menu of their own, each entry followed by a
    // separator.
    EXPECT_EQ(Texts(f.TopMenu("Журналы документов")), (QStringList{"Накладные", "-"}));
    // A folder has no pages to show: the flat list leaves it out.
    EXPECT_EQ(Texts(f.TopMenu("Отчёты")),
              (QStringList{"Отчётный период по умолчанию...", "Калькулятор...", "-", "Отчёт"}));
    // The first document journal opens the document view.
    ASSERT_TRUE(f.RunCommand(kDocJournalFirst));
    EXPECT_EQ(f.ActiveKind(), kDocView);
    // The first edition's hidden modes are not there.
    EXPECT_FALSE(f.RunCommand(ID_PAUSE_MODE));
    EXPECT_FALSE(f.RunCommand(ID_DEVELOPER_MODE));
}

TEST_F(MainFrameTest, StatusBarShowsTheDatesAndTheClock) {
    auto app = Start("zorna");
    CVariantTree& books = app->Doc().Books();
    // kDate0 and kDate1 get the same date, so pane 1 shows it whichever of the two it reads.
    books.SetProperty(CVariant::Date(MakeDate(2026, 1, 1)), schema::kDate0);
    books.SetProperty(CVariant::Date(MakeDate(2026, 1, 1)), schema::kDate1);
    books.SetProperty(CVariant::Date(MakeDate(2026, 3, 31)), schema::kDate2);
    // The panes are refreshed by hand after the books change.
    app->Frame().UpdateStatusPanes();
    EXPECT_EQ(Pane(*app, 1), " 01.01.2026");
    EXPECT_EQ(Pane(*app, 2), " 01.01.2026 - 31.03.2026");
    const std::string clock = Pane(*app, 3);
    // The clock is seven characters: a space, two digits, a colon, two digits and a space.
    ASSERT_EQ(clock.size(), 7u);
    EXPECT_EQ(clock[0], ' ');
    EXPECT_EQ(clock[3], ':');
    EXPECT_EQ(clock[6], ' ');

    // A second program in the other edition starts while the first is still alive; its period is
    // in pane 1 and its clock in pane 2.
    auto second = Start("vedomir");
    second->Doc().Books().SetProperty(CVariant::Date(MakeDate(2026, 4, 1)), schema::kDate1);
    second->Doc().Books().SetProperty(CVariant::Date(MakeDate(2026, 6, 30)), schema::kDate2);
    second->Frame().UpdateStatusPanes();
    EXPECT_EQ(Pane(*second, 1), " 01.04.2026 - 30.06.2026");
    EXPECT_EQ(Pane(*second, 2).size(), 7u);
}

TEST_F(MainFrameTest, HiddenModesAndSwitches) {
    auto app = Start("zorna");
    CMainFrame& f = app->Frame();
    // Pause is a toggle: the first press sets it with an Exclamation message, the second clears it
    // with its own message.
    ASSERT_TRUE(f.RunCommand(ID_PAUSE_MODE));
    ASSERT_TRUE(f.RunCommand(ID_PAUSE_MODE));
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Режим \"Пауза\" установлен");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(prompt.messages[1].text, "Режим \"Пауза\" отменён");
    EXPECT_FALSE(app->State().pauseMode);

    // Developer mode: No changes nothing; Yes adds the three lists once.
    QMenu* settings = f.TopMenu("Настройка");
    // Three answers for three presses: No leaves the Settings menu at its three items, Yes turns
    // developer mode on, and the second Yes leaves the mode on without adding the lists again.
    prompt.answers = {MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes};
    f.RunCommand(ID_DEVELOPER_MODE);
    EXPECT_FALSE(app->State().developerMode);
    EXPECT_EQ(Texts(settings).size(), 3);
    f.RunCommand(ID_DEVELOPER_MODE);
    f.RunCommand(ID_DEVELOPER_MODE);
    EXPECT_TRUE(app->State().developerMode);
    EXPECT_EQ(prompt.messages.back().text, "Вы являетесь разработчиком программы Зорна?");
    EXPECT_EQ(prompt.messages.back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(Texts(settings),
              (QStringList{"Список журналов операций", "Список журналов &документов",
                           "Список &реквизитов", "Список от&чётов", "-", "Типы операций"}));

    prompt.messages.clear();
    // The processor command shows one Information message that begins with "Процессор ".
    ASSERT_TRUE(f.RunCommand(ID_PROCESSOR));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text.rfind("Процессор ", 0), 0u);
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);

    // The check mark follows the state: unchecked before the command, checked after it sets
    // sourceAccess.
    EXPECT_FALSE(f.Router().Query(ID_SOURCE_ACCESS).checked());
    f.RunCommand(ID_SOURCE_ACCESS);
    EXPECT_TRUE(app->State().sourceAccess);
    EXPECT_TRUE(f.Router().Query(ID_SOURCE_ACCESS).checked());
    EXPECT_FALSE(f.Router().Query(ID_SHOW_TAX_INFO).checked());
    // The tax-info item starts unchecked; running it leaves hideTaxInfo cleared.
    f.RunCommand(ID_SHOW_TAX_INFO);
    EXPECT_FALSE(app->State().hideTaxInfo);

    // Help without its file says which file is missing.
    prompt.messages.clear();
    // The help file is not among the delivered files, so the message names it.
    f.RunCommand(ID_HELP_INDEX);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.messages[0].text.find("Справка Зорна.htm"), std::string::npos);
}

TEST_F(MainFrameTest, PagesRegisterThemselvesAndMarkTheBooksChanged) {
    auto app = Start("zorna");
    CMainFrame& f = app->Frame();
    // No page is registered at start, so the page window is 0.
    EXPECT_EQ(f.PageWindow(), 0u);
    // The message id is looked up by name, so the frame and the test get the same id; the frame
    // keeps the sent value as its page window and returns 0.
    EXPECT_EQ(SendWindowMessage(f.Handle(), RegisterWindowMessage("WM_VEKPAGE_REGISTER"), 258), 0);
    EXPECT_EQ(f.PageWindow(), 258u);
    SendWindowMessage(f.Handle(), RegisterWindowMessage("WM_VEKPAGE_REGISTER"), 301);
    EXPECT_EQ(f.PageWindow(), 301u) << "every registration replaces the last";
    EXPECT_FALSE(app->Doc().IsModified());
    // A modify message from the page marks the books changed, which enables Save.
    SendWindowMessage(f.Handle(), RegisterWindowMessage("WM_VEKPAGE_MODIFY"));
    EXPECT_TRUE(app->Doc().IsModified());
    EXPECT_TRUE(f.Router().Query(ID_FILE_SAVE).enabled());
}

TEST_F(MainFrameTest, LeavingAReportTakesThePageDataFirst) {
    auto app = Start("zorna");
    CMainFrame& f = app->Frame();
    app->Doc().Books().SetProperty(CVariant::Date(MakeDate(2026, 1, 1)), schema::kDate1);
    // A page that, asked to store, returns changed books (and a date of its own).
    const std::string exchange = app->Doc().ExchangePath();
    const uint32_t store = RegisterWindowMessage("WM_VEK_STORE");
    int stores = 0;
    // The window answers only the store message: it counts it, then writes two 32-bit values and a
    // stored tree whose date differs from the program's.
    const WindowHandle page = CreateWindowHandle([&](uint32_t message, uintptr_t, intptr_t) {
        if (message != store)
            return intptr_t{0};
        ++stores;
        CVariantTree books;
        books.SetProperty(CVariant("со страницы"), "_FromPage");
        books.SetProperty(CVariant::Date(MakeDate(2030, 5, 5)), schema::kDate1);
        CByteWriter out;
        out.u32(1);
        out.u32(1);
        books.Store(out);
        std::ofstream(exchange, std::ios::binary | std::ios::trunc) << out.buffer();
        return intptr_t{0};
    });
    SendWindowMessage(f.Handle(), RegisterWindowMessage("WM_VEKPAGE_REGISTER"), page);

    ASSERT_TRUE(f.RunCommand(kReportFirst)); // no report listed: a page view all the same
    // Clears the changed mark, so the check after leaving shows that taking the page's data set it
    // again.
    app->Doc().SetModifiedFlag(false);
    EXPECT_EQ(stores, 0) << "entering a page view takes nothing";
    ASSERT_TRUE(f.RunCommand(ID_PLAN));
    // Leaving the page view sends the store message exactly once, and the books come back from the
    // exchange file.
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(f.ActiveKind(), kPlanView);
    const CVariantTree& books = app->Doc().Books();
    EXPECT_EQ(VarToString(books.GetProperty("_FromPage")), "со страницы");
    // The page's date is not taken; kDate1 stays 1 January 2026.
    EXPECT_EQ(VarToDate(books.GetProperty(schema::kDate1)), MakeDate(2026, 1, 1))
        << "the program keeps its own dates";
    EXPECT_TRUE(app->Doc().IsModified());
    // After the page data is taken the books are changed and need recalculating.
    EXPECT_TRUE(app->Doc().NeedsRecalc());
    // Leaving a view without a page asks nothing of the page.
    ASSERT_TRUE(f.RunCommand(ID_TO_JOURNAL));
    EXPECT_EQ(stores, 1);
    DestroyWindowHandle(page);
}

TEST_F(MainFrameTest, SaveQuitRestartAndReopenFromRecentFiles) {
    savePath = temp.file("books.vek");
    {
        auto app = Start("zorna");
        CMainFrame& f = app->Frame();
        EXPECT_FALSE(f.Router().Query(ID_FILE_SAVE).enabled()) << "nothing changed yet";
        app->Doc().Books().SetProperty(CVariant("отметка"), "_Mark");
        app->Doc().MarkChanged();
        EXPECT_TRUE(f.Router().Query(ID_FILE_SAVE).enabled());

        // "Создать" over changed books: Cancel keeps them.
        prompt.answers = {MsgAnswer::Cancel};
        f.RunCommand(ID_FILE_NEW);
        EXPECT_EQ(prompt.messages.back().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(VarToString(app->Doc().Books().GetProperty("_Mark")), "отметка");

        // Untitled books ask the chooser for a path, and the title then shows the file name.
        ASSERT_TRUE(f.RunCommand(ID_FILE_SAVE)); // untitled: asks for the path
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("books.vek - Зорна 2005"));
        std::ifstream in(savePath, std::ios::binary);
        std::string head(10, '\0');
        // Only the first ten bytes of the saved file are checked.
        in.read(head.data(), 10);
        EXPECT_EQ(head, std::string("\x09Zorna 3.0"));
        EXPECT_TRUE(f.close()) << "nothing left to save";
    }
    // The program starts again: the file is first in the recent list.
    auto app = Start("zorna");
    CMainFrame& f = app->Frame();
    QMenu* file = f.TopMenu("Файл");
    // The recent entries are made when the menu shows; the first reads "&1 " plus the path.
    emit file->aboutToShow();
    EXPECT_TRUE(Texts(file).contains(QString("&1 ") + QString::fromStdString(savePath)));
    ASSERT_TRUE(f.RunCommand(ID_FILE_MRU_FILE1));
    EXPECT_EQ(app->Doc().PathName(), savePath);
    EXPECT_EQ(VarToString(app->Doc().Books().GetProperty("_Mark")), "отметка");

    // A recent file that is gone leaves the list.
    fs::remove(savePath);
    prompt.messages.clear();
    // A recent file that is gone gives one message and drops out of the list the next time the
    // menu shows.
    f.RunCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(prompt.messages.size(), 1u);
    emit file->aboutToShow();
    EXPECT_FALSE(Texts(file).contains(QString("&1 ") + QString::fromStdString(savePath)));

    // Closing with changes: Cancel keeps the window; No lets it go.
    app->Doc().MarkChanged();
    // With changed books, Cancel keeps the window open and No closes it without saving.
    prompt.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(f.close());
    prompt.answers = {MsgAnswer::No};
    EXPECT_TRUE(f.close());
}

TEST_F(MainFrameTest, DosFileOnTheCommandLineAsksBeforeConversion) {
    const std::string dosPath = temp.file("old.dat");
    {
        // The closing brace flushes and closes the file before the program opens it.
        std::ofstream out(dosPath, std::ios::binary);
        out << dos::Sample().Bytes();
    }
    auto app = Start("zorna", dosPath);
    ASSERT_TRUE(started);
    CMainFrame& f = app->Frame();
    EXPECT_EQ(VarToString(app->Doc().Books().GetField(schema::kJournalList, 0, schema::kJournal)),
              "Основной журнал");
    // Converted books keep the old file's name in the title.
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("old.dat - Зорна 2005"));

    // "Сохранить" of converted books, changed or not (they are not yet in the
    // new format): OK/Cancel with the conversion lines.
    EXPECT_TRUE(f.Router().Query(ID_FILE_SAVE).enabled());
    app->Doc().MarkChanged();
    prompt.messages.clear();
    prompt.answers = {MsgAnswer::Cancel};
    EXPECT_TRUE(f.Router().Query(ID_FILE_SAVE).enabled());
    f.RunCommand(ID_FILE_SAVE);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_NE(prompt.messages[0].text.find("При выборе \"OK\""), std::string::npos);

    // Saved under a new name: later saves ask nothing extra.
    savePath = temp.file("new.vek");
    // Save As writes the new format under savePath, so later saves ask nothing extra.
    ASSERT_TRUE(f.RunCommand(ID_FILE_SAVE_AS));
    prompt.messages.clear();
    app->Doc().MarkChanged();
    ASSERT_TRUE(f.RunCommand(ID_FILE_SAVE));
    EXPECT_TRUE(prompt.messages.empty());

    // A file that cannot be opened ends the start-up.
    auto failed = Start("zorna", temp.file("missing.vek"));
    EXPECT_FALSE(started);
}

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
    // Every field is checked, including those the parser fills in before it fails; the error text
    // must be empty exactly when parsing succeeds.
    for (const Case& c : cases) {
        CStartOptions o;
        std::string error;
        EXPECT_EQ(ParseCommandLine(c.args, o, error), c.ok) << error;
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
    CStartOptions o;
    o.edition = "vedomir";
    o.help = true;
    // The real delivered folder is used, and it holds no help file for this edition.
    o.deliveredDir = VEK_PROGRAMDIR_BUILD;
    CVekApp app(o, &prompt, TestViews());
    // The folder made for the fresh account holds standard, and the one Stop message names the
    // help file inside it.
    EXPECT_FALSE(app.ShowHelpOnly()); // no help file is delivered yet
    ASSERT_EQ(prompt.messages.size(), 1u);
    const std::string folder = ReadProgramDir(false);
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::exists(folder + "/standard"));
    EXPECT_EQ(prompt.messages[0].text,
              "Нет возможности открыть файл \"" + folder + "/Справка Ведомир.htm\"");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
}
