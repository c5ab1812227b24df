// The lists of pages in the real main window, driven as a developer drives
// them: developer mode with its keys, the lists from the "Настройка" menu,
// entries made with Insert and their dialog, changed with Space, deleted with
// Delete, copied and pasted with Ctrl+C and Ctrl+V; the "Отчёты" menu, the
// page files and the catalogue file read back with vektool follow.
#include "app/main_frame.h"
#include "document/settings.h"
#include "document/vek_doc.h"
#include "html/page_text.h"
#include "html/templates.h"
#include "store/schema.h"
#include "tests/common/main_window.h"
#include "tests/tools/run_tool.h"
#include "views/html/page_list_view.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"
#include "widgets/table_print.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// "-" for a separator, the submenu's title with its items in brackets for a
// folder, otherwise the item's text.
QStringList Items(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << "-";
        else if (a->menu())
            out << a->text() + "[" + Items(a->menu()).join(",") + "]";
        else
            out << a->text().section('\t', 0, 0);
    }
    return out;
}

class PageListsWindowTest : public MainWindowTest {
protected:
    // The lists are edited from empty: the build's delivered files without
    // its pages, and an empty catalogue.
    bool Start() {
        const std::string delivered = temp.file("delivered");
        fs::create_directories(delivered);
        for (const char* name : kDeliveredFiles)
            if (std::string_view(name) != "htmlist")
                fs::copy_file(fs::path(VEK_PROGRAMDIR_BUILD) / name, fs::path(delivered) / name);
        std::ofstream(delivered + "/htmlist", std::ios::binary) << std::string(4, '\0');
        return MainWindowTest::Start("zorna", {}, ProgramViews(), delivered);
    }
    // With VEK_KEEP_PNG set (a file name), a picture of the window and of the
    // menus as a user sees them: NAME-what.png beside it.
    void Keep(const char* what, QWidget* widget = nullptr) {
        const char* keep = std::getenv("VEK_KEEP_PNG");
        if (!keep)
            return;
        QWidget* shot = widget ? widget : &Frame();
        if (auto* menu = qobject_cast<QMenu*>(shot)) {
            menu->popup(Frame().mapToGlobal(QPoint(200, 40)));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        }
        const std::string stem = fs::path(keep).replace_extension().string();
        shot->grab().save(QString::fromStdString(stem + "-" + what + ".png"));
        if (auto* menu = qobject_cast<QMenu*>(shot))
            menu->hide();
    }

    // Developer mode with its keys, then the list from the "Настройка" menu.
    CListViewBase* Open(int command) {
        Press(&Frame(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_TRUE(app->State().developerMode);
        QMenu* settings = Frame().TopMenu("Настройка");
        for (QAction* a : settings->actions())
            if (a->data().toInt() == command)
                a->trigger();
        auto* view = Active<CPageListView>();
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        view->List()->setFocus();
        return view->List();
    }
    // Insert on the row `row` (the placeholder when -1) with the dialog
    // filled in and confirmed.
    void Insert(CListViewBase* list, const char* name, const char* menu = nullptr, int row = -1) {
        list->SelectRow(row < 0 ? list->ItemCount() : row);
        OnNextDialog([&](QDialog& d) {
            auto* edit = d.findChild<QLineEdit*>("name");
            edit->setFocus();
            edit->selectAll();
            Type(edit, name);
            if (menu) {
                auto* count = d.findChild<QLineEdit*>("menu");
                count->setFocus();
                count->selectAll();
                Type(count, menu);
                Keep("report-dialog", &d);
            }
            d.accept();
        });
        Press(list, Qt::Key_Insert);
        EXPECT_TRUE(DialogSeen());
    }
    QStringList Rows(const CListViewBase* list) const {
        QStringList rows;
        for (int r = 0; r < list->ItemCount(); ++r) {
            QString row = list->model()->index(r, 0).data().toString();
            const QString count = list->model()->index(r, 1).data().toString();
            if (!count.isEmpty())
                row += "/" + count;
            rows << row;
        }
        return rows;
    }
    std::string ProgramFile(const std::string& name) const {
        return app->State().ProgramFile(name);
    }
    // The reports of the catalogue file as vektool dump reads it, in the
    // rows' form: the name, and "/K" for a folder.
    QStringList DumpedReports() const {
        const RunResult r = RunTool("dump '" + ProgramFile("htmlist") + "'");
        EXPECT_EQ(r.status, 0) << r.out;
        std::map<int, int> idAt;
        std::map<int, std::string> names;
        std::map<int, int> menus;
        int count = -1;
        std::smatch m;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            static const std::regex id(R"re(^/@I:_AccList:(\d+) = i4:(\d+)$)re");
            static const std::regex name(R"re(^/@F:_AccList:(\d+):_Acc = str:"(.*)"$)re");
            static const std::regex menu(R"re(^/@F:_AccList:(\d+):_Menu = i4:(\d+)$)re");
            static const std::regex total(R"re(^/@QL:_AccList = i4:(\d+)$)re");
            if (std::regex_match(line, m, id))
                idAt[std::stoi(m[1])] = std::stoi(m[2]);
            else if (std::regex_match(line, m, name))
                names[std::stoi(m[1])] = m[2];
            else if (std::regex_match(line, m, menu))
                menus[std::stoi(m[1])] = std::stoi(m[2]);
            else if (std::regex_match(line, m, total))
                count = std::stoi(m[1]);
            else if (line.rfind("/@FI:_AccList:", 0) != 0 && line.rfind('#', 0) != 0)
                ADD_FAILURE() << "not a report entry: " << line;
        }
        QStringList out;
        EXPECT_EQ(count, static_cast<int>(idAt.size()));
        for (const auto& [pos, key] : idAt) {
            QString row = QString::fromStdString(names[key]);
            if (menus[key] > 0)
                row += "/" + QString::number(menus[key]);
            out << row;
        }
        return out;
    }
};

TEST_F(PageListsWindowTest, ReportsFoldersAndSeparatorsReachTheMenuTheFilesAndTheCatalogue) {
    ASSERT_TRUE(Start());
    CListViewBase* list = Open(ID_ACC_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Active<CPageListView>()->CaptionLabel()->text(), "Список отчётов");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Меню");
    Insert(list, "Баланс");
    Insert(list, "Налоги", "2");
    Insert(list, "НДС");
    Insert(list, "Прибыль");
    Insert(list, "");
    EXPECT_EQ(Rows(list), (QStringList{"Баланс", "Налоги/2", "НДС", "Прибыль", ""}));
    EXPECT_EQ(list->CurrentRow(), 4) << "the new entry is selected";
    QMenu* reports = Frame().TopMenu("Отчёты");
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(Items(reports).mid(3), (QStringList{"-", "Баланс", "Налоги[НДС,Прибыль]", "-"}));
    for (const char* file : {"Баланс.3.htm", "Баланс.4.htm", "НДС.3.htm", "Прибыль.4.htm"})
        EXPECT_TRUE(fs::exists(ProgramFile(file))) << file;
    EXPECT_FALSE(fs::exists(ProgramFile("Налоги.3.htm")));
    // НДС as it was delivered: both its files from 03:00.
    std::tm delivered{};
    delivered.tm_year = 104;
    delivered.tm_mday = 1;
    delivered.tm_hour = 3;
    delivered.tm_isdst = -1;
    const std::time_t three = std::mktime(&delivered);
    for (const char* file : {"НДС.3.htm", "НДС.4.htm"})
        fs::last_write_time(ProgramFile(file), std::chrono::file_clock::from_sys(
                                                   std::chrono::system_clock::from_time_t(three)));
    app->State().currentReport = 3;
    Frame().RebuildDynamicMenus();
    Keep("reports");
    Keep("reports-menu", reports);
    Keep("reports-folder", reports->actions().at(5)->menu());
    // The printed list: the caption over the names and the folder counts.
    CPrintTable printed;
    ASSERT_TRUE(Active<CPageListView>()->PrintContent(printed));
    EXPECT_EQ(printed.title, std::vector<std::string>{"Список отчётов"});
    ASSERT_EQ(printed.rows.size(), 5u);
    EXPECT_EQ(printed.rows[1].cells, (std::vector<std::string>{"Налоги", "2"}));
    if (const char* keep = std::getenv("VEK_KEEP_PDF"))
        CTablePrinter(CTablePrinter::DefaultFont()).PrintToPdf(keep, printed);

    // Space renames the report with its two files.
    list->SelectRow(0);
    OnNextDialog([&](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>("name");
        edit->selectAll();
        Type(edit, "Итоговый баланс");
        d.accept();
    });
    Press(list, Qt::Key_Space);
    ASSERT_TRUE(DialogSeen());
    EXPECT_FALSE(fs::exists(ProgramFile("Баланс.3.htm")));
    std::string text;
    ASSERT_TRUE(ReadTextFile(ProgramFile("Итоговый баланс.4.htm"), text));
    EXPECT_EQ(text, PageTemplateText(PageTemplateKind::ReportPage, "Баланс"));
    EXPECT_TRUE(fs::exists(ProgramFile("Итоговый баланс.3.htm")));

    // Delete on the folder (the question answered Yes): its reports stay, at
    // the top level.
    list->SelectRow(1);
    Press(list, Qt::Key_Delete);
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back().text, "Удалить папку \"Налоги\"");
    EXPECT_EQ(Rows(list), (QStringList{"Итоговый баланс", "НДС", "Прибыль", ""}));
    EXPECT_EQ(list->CurrentRow(), 1);
    EXPECT_EQ(Items(reports).mid(3), (QStringList{"-", "Итоговый баланс", "НДС", "Прибыль", "-"}));
    EXPECT_EQ(DumpedReports(), Rows(list));

    // A name is made a file-name stem as its field loses the focus.
    list->SelectRow(list->ItemCount());
    QString shown;
    OnNextDialog([&](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>("name");
        edit->setFocus();
        Type(edit, "Акт/сверки:  расчётов");
        Press(edit, Qt::Key_Tab);
        shown = edit->text();
        d.accept();
    });
    Press(list, Qt::Key_Insert);
    EXPECT_EQ(shown, "Акт сверки расчётов");
    EXPECT_EQ(Rows(list).last(), "Акт сверки расчётов");
}

TEST_F(PageListsWindowTest, OneCopyPastedThreeTimesGivesThreeReportsWithTheirOwnFiles) {
    ASSERT_TRUE(Start());
    CListViewBase* list = Open(ID_ACC_LIST);
    ASSERT_NE(list, nullptr);
    Insert(list, "Касса");
    ASSERT_TRUE(WriteTextFile(ProgramFile("Касса.3.htm"), "<HTML>диалог кассы\n"));
    ASSERT_TRUE(WriteTextFile(ProgramFile("Касса.4.htm"), "<HTML>отчёт кассы\n"));
    list->SelectRow(0);
    Press(list, Qt::Key_C, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
        list->SelectRow(list->ItemCount());
        Press(list, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(Rows(list), (QStringList{"Касса", "Касса 2", "Касса 3", "Касса 4"}));
    for (const char* name : {"Касса 2", "Касса 3", "Касса 4"}) {
        std::string dialog, page;
        ASSERT_TRUE(ReadTextFile(ProgramFile(std::string(name) + ".3.htm"), dialog));
        ASSERT_TRUE(ReadTextFile(ProgramFile(std::string(name) + ".4.htm"), page));
        EXPECT_EQ(dialog, "<HTML>диалог кассы\r\n");
        EXPECT_EQ(page, "<HTML>отчёт кассы\r\n");
    }
    EXPECT_EQ(Items(Frame().TopMenu("Отчёты")).mid(4),
              (QStringList{"Касса", "Касса 2", "Касса 3", "Касса 4"}));
}

TEST_F(PageListsWindowTest, DeletingADocumentJournalTakesItsDocumentsOutOfTheSavedBooks) {
    ASSERT_TRUE(Start());
    CListViewBase* list = Open(ID_DOC_LIST);
    ASSERT_NE(list, nullptr);
    Insert(list, "Счета");
    Insert(list, "Акты");
    // Акты get an identifier of their own; Счета keep the template's ДОК.
    std::string description;
    ASSERT_TRUE(ReadTextFile(ProgramFile("Акты.1.txt"), description));
    description.replace(description.find("ДОК"), 3, "АКТ");
    ASSERT_TRUE(WriteTextFile(ProgramFile("Акты.1.txt"), description));
    // Two documents, as the document table would enter them.
    CVariantTree& books = Doc().Books();
    for (int d = 0; d < 2; ++d) {
        const int k = books.AppendItem("_D.ДОК");
        books.SetField(CVariant(std::to_string(d + 7)), "_D.ДОК", d, schema::kDocNum);
        books.SetProperty(CVariant("1 000,00"), "ДОК." + std::to_string(k) + "._Sum");
    }
    savePath = temp.file("книги.vek");
    ASSERT_TRUE(Frame().RunCommand(ID_FILE_SAVE_AS));
    EXPECT_NE(RunTool("dump '" + savePath + "'").out.find("ДОК.1._Sum"), std::string::npos);

    list->SelectRow(0);
    Press(list, Qt::Key_Delete);
    EXPECT_EQ(prompt.messages.back().text,
              "При удалении журнала документов будут безвозвратно удалены все документы этого "
              "журнала, а так же файлы \"Счета.1.htm\" и \"Счета.1.txt\".\n\nУдалить журнал "
              "документов \"Счета\"?");
    EXPECT_EQ(Rows(list), QStringList{"Акты"});
    EXPECT_FALSE(fs::exists(ProgramFile("Счета.1.htm")));
    EXPECT_FALSE(fs::exists(ProgramFile("Счета.1.txt")));
    ASSERT_TRUE(Frame().RunCommand(ID_FILE_SAVE));
    const RunResult dump = RunTool("dump '" + savePath + "'");
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out.find("ДОК"), std::string::npos) << dump.out;
    Keep("docjournals");
    // A data set: the menu "Исходные данные" shows all three lists.
    Frame().TopMenu("Настройка")->actions().at(2)->trigger();
    CListViewBase* sets = Active<CPageListView>()->List();
    Insert(sets, "Организация");
    Insert(sets, "Банк & касса");
    Keep("datasets");
    Keep("source-menu", Frame().TopMenu("Исходные данные"));
    // The menus of the lists follow.
    EXPECT_EQ(Items(Frame().TopMenu("Исходные данные")).mid(0, 3),
              (QStringList{"Журнал", "-", "Акты"}));
    EXPECT_EQ(Items(Frame().TopMenu("Исходные данные")).mid(3, 3),
              (QStringList{"-", "Организация", "Банк && касса"}));
}

} // namespace
