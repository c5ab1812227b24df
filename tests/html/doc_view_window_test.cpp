// The table of a document journal in the real main window of the second
// edition, driven as its user drives it: the first screen without any
// journal and the journal made from it, documents added with Insert and
// their dialog, moved among one date, copied with Ctrl+C into another
// journal of the same type code and pasted there with new numbers, found
// with Ctrl+F and F3, and the books read back after saving.
#include "app/main_frame.h"
#include "document/settings.h"
#include "document/vek_doc.h"
#include "html/doc_journal.h"
#include "html/page_list.h"
#include "html/page_text.h"
#include "store/schema.h"
#include "tests/common/main_window.h"
#include "views/html/doc_dialog.h"
#include "views/html/doc_paste_dialog.h"
#include "views/html/doc_view.h"
#include "views/html/page_name_dialog.h"
#include "views/journals/journal_dialogs.h"
#include "widgets/command_ids.h"
#include "widgets/date_picker.h"
#include "widgets/list_view.h"
#include "widgets/name_edit.h"
#include "widgets/table_print.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <deque>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Helpers over MainWindowTest that start the edition with no pages and work the documents table
// through keys and modal dialogs, as a user does; temp, app, prompt, Frame and Doc come from the
// base fixture.
class DocViewWindowTest : public MainWindowTest {
protected:
    // The second edition from an empty catalogue: the build's delivered files
    // without its pages.
    bool StartEmpty() {
        // The delivered files are gathered in a folder of their own under the test's temporary
        // folder.
        const std::string delivered = temp.file("delivered");
        fs::create_directories(delivered);
        // Each listed delivered file except htmlist is copied from the build folder.
        for (const char* name : kDeliveredFiles)
            if (std::string_view(name) != "htmlist")
                fs::copy_file(fs::path(VEK_PROGRAMDIR_BUILD) / name, fs::path(delivered) / name);
        // htmlist is written in its place as exactly four zero bytes.
        std::ofstream(delivered + "/htmlist", std::ios::binary) << std::string(4, '\0');
        // The copied folder is passed to Start as the source of delivered files. The result is
        // returned so each test can stop at once with ASSERT when the window did not start.
        return Start("vedomir", {}, ProgramViews(), delivered);
    }
    // With VEK_KEEP_PNG set (a file name), a picture of the window or of a
    // dialog as a user sees it: NAME-what.png beside it.
    void Keep(const char* what, QWidget* widget = nullptr) {
        // Nothing is grabbed unless the variable is set, so ordinary runs write no pictures.
        const char* keep = std::getenv("VEK_KEEP_PNG");
        if (!keep)
            return;
        // The stem drops the extension: with VEK_KEEP_PNG=out/shot.png and what "table", the
        // picture goes to out/shot-table.png. Without a widget the whole main frame is grabbed.
        const std::string stem = fs::path(keep).replace_extension().string();
        (widget ? widget : &Frame())
            ->grab()
            .save(QString::fromStdString(stem + "-" + what + ".png"));
    }
    // The active view as a CDocView; the tests assert it is not null before relying on it.
    CDocView* View() { return Active<CDocView>(); }
    // The table is found by its object name "documents".
    CListViewBase* Table() { return Find<CListViewBase>("documents"); }
    QStringList Column(int column) {
        QStringList cells;
        CListViewBase* table = Table();
        // Rows 0 to ItemCount-1 are read through the model as display text, so the placeholder row
        // that Insert selects at ItemCount is not included.
        for (int r = 0; r < table->ItemCount(); ++r)
            cells << table->model()->index(r, column).data().toString();
        return cells;
    }
    // Insert on the placeholder or on `row`, with the date and comment
    // typed in; the number the dialog proposed.
    QString Insert(QDate date, const char* comment, int row = -1) {
        CListViewBase* table = Table();
        // Focus comes first so the Insert key reaches the table; with row -1 and two documents,
        // row 2, the placeholder, is selected.
        table->setFocus();
        table->SelectRow(row < 0 ? table->ItemCount() : row);
        QString proposed;
        // The dialog is modal and runs inside Press, so its handler is registered before the key.
        // The number is read before anything is typed, so it is the one the dialog proposed.
        OnNextDialog<CDocDialog>([&](CDocDialog& d) {
            proposed = d.NumberEdit()->text();
            d.DateEdit()->setDate(date);
            d.CommentEdit()->setFocus();
            Type(d.CommentEdit(), comment);
            d.accept();
        });
        Press(table, Qt::Key_Insert);
        // DialogSeen confirms the handler ran, so a key that opened no dialog fails here rather
        // than at later column checks.
        EXPECT_TRUE(DialogSeen());
        return proposed;
    }
    std::string Param(const std::string& id, int key, const char* name) {
        // The books property is named id.key.name; for ("ДОК", 7, "_Date") that is "ДОК.7._Date".
        // The value is turned into text for comparison.
        return VarToString(Doc().Books().GetProperty(id + "." + std::to_string(key) + "." + name));
    }
};

TEST_F(DocViewWindowTest, TheSecondEditionKeepsItsDocumentsInTheJournalTable) {
    // ASSERT rather than EXPECT, because every later step needs the started window.
    ASSERT_TRUE(StartEmpty());
    // No journal yet: the first screen says so and makes one.
    ASSERT_NE(View(), nullptr);
    // With no journal the view shows its empty panel instead of the table.
    ASSERT_TRUE(View()->NoJournalPanel()->isVisible());
    Keep("no-journal");
    // The name dialog is modal, so its handler is registered before the click that opens it.
    OnNextDialog<CPageNameDialog>([&](CPageNameDialog& d) {
        Type(d.NameEdit(), "Счета");
        d.accept();
    });
    View()->MakeJournalButton()->click();
    ASSERT_TRUE(DialogSeen());
    ASSERT_FALSE(View()->NoJournalPanel()->isVisible());
    EXPECT_EQ(View()->CaptionLabel()->text(), "Счета");
    // The new journal also becomes the first action of the journals menu.
    EXPECT_EQ(Frame().TopMenu("Журналы документов")->actions().value(0)->text(), "Счета");

    // Three documents: numbers 1, 2, 3; the one dated earlier than the others
    // goes first and stays selected.
    EXPECT_EQ(Insert(QDate(2005, 1, 10), "Поставка"), "1");
    EXPECT_EQ(Insert(QDate(2005, 1, 10), "Оплата"), "2");
    // The third document, inserted on row 1, still takes the next number 3, and its earlier date
    // sorts it to row 0; the two sharing the later date keep their insertion order.
    EXPECT_EQ(Insert(QDate(2005, 1, 5), "Аванс", 1), "3");
    EXPECT_EQ(Column(0), QStringList({"05.01.2005", "10.01.2005", "10.01.2005"}));
    EXPECT_EQ(Column(1), QStringList({"3", "1", "2"}));
    EXPECT_EQ(Column(2), QStringList({"Аванс", "Поставка", "Оплата"}));
    EXPECT_EQ(Table()->SelectedRows(), std::vector<int>{0});
    // KeyAt gives the books key of the document in a table row, and that key, not the document
    // number, addresses its page properties.
    const CDocJournal& rules = View()->Rules();
    EXPECT_EQ(Param("ДОК", rules.KeyAt(0), "_Date"), "05.01.2005");
    // The date is stored twice: _Date in figures and _AbcDate in words.
    EXPECT_EQ(Param("ДОК", rules.KeyAt(0), "_AbcDate"), "05 января 2005 г.");
    // What the page writes, the table shows.
    Doc().Books().SetProperty(CVariant("1 200,00"),
                              "ДОК." + std::to_string(rules.KeyAt(1)) + "._Sum");
    // The sums go straight into the books, as a document page would write them; rows 1 and 2 get
    // one each, row 0 none.
    Doc().Books().SetProperty(CVariant("300,00"),
                              "ДОК." + std::to_string(rules.KeyAt(2)) + "._Sum");
    // The view reloads the table from the books, so the row without a sum shows an empty cell.
    View()->OnInitialUpdate();
    EXPECT_EQ(Column(3), QStringList({"", "1 200,00", "300,00"}));

    // Moving: refused across dates, allowed within one.
    Table()->SelectRow(1);
    // UpdateAll runs the command update handlers so the actions reflect the new selection. Row 1's
    // neighbour above has another date, so up is refused while down is allowed.
    Frame().Router().UpdateAll();
    EXPECT_FALSE(Action("editUp")->isEnabled());
    EXPECT_TRUE(Action("editDown")->isEnabled());
    // Keypad plus moves the selected document down one row and the selection follows it to row 2;
    // keypad minus then moves it back.
    Press(Table(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(Column(2), QStringList({"Аванс", "Оплата", "Поставка"}));
    EXPECT_EQ(Table()->SelectedRows(), std::vector<int>{2});
    Press(Table(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(Column(2), QStringList({"Аванс", "Поставка", "Оплата"}));

    // Find with Ctrl+F, again with F3.
    Table()->SelectRow(0);
    QApplication::setActiveWindow(&Frame()); // the dialogs took it
    Press(Table(), Qt::Key_F, Qt::ControlModifier);
    // The find dialog is modeless and is reached through the view after Ctrl+F.
    CJournalFindDialog* find = View()->FindDialog();
    ASSERT_NE(find, nullptr);
    // The search text in capitals matches "Оплата" in row 2, so matching ignores case; the search
    // starts from row 0.
    Type(find->Edit(), "ОПЛ");
    find->FindButton()->click();
    EXPECT_EQ(Table()->CurrentRow(), 2);
    find->close();
    QApplication::setActiveWindow(&Frame());
    Frame().Router().UpdateAll(); // as the idle update does within half a second
    // F3 repeats the last search from row 2. Finding no further row, it reports the quoted text
    // and leaves the current row where it was.
    Press(Table(), Qt::Key_F3);
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back().text, "Строка \"ОПЛ\" не найдена");
    EXPECT_EQ(Table()->CurrentRow(), 2);
    Keep("table");

    // A second journal of the same type code with documents of its own.
    {
        // The second journal is added through CPageList directly, at row 1 after Счета.
        CPageList journals(PageListKind::DocJournals, Doc(), app->State(), prompt);
        CPageEntryForm form{-1, "Архив", 0};
        ASSERT_EQ(journals.Add(form, 1), 1);
        // Its description is then overwritten: type code DOC as in the first journal, its own
        // identifier АРХ so its documents are kept apart, Примечание as the comment caption, and a
        // count of five followed by the parameter names.
        ASSERT_TRUE(WriteTextFile(app->State().ProgramFile("Архив.1.txt"),
                                  "DOC\nАРХ\n4\nПримечание\n5\n_Date\n_AbcDate\n_Sum\n_AbcSum1\n"
                                  "_AbcSum2\n"));
        // The journals menu is rebuilt so the docJournal1 action exists for Trigger.
        Frame().RebuildDynamicMenus();
    }
    // The two documents of 10 January go across with numbers from 10.
    Table()->SelectRows({1, 2});
    // Ctrl+C copies the two selected documents, rows 1 and 2, which share one date.
    Press(Table(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Trigger("docJournal1"));
    ASSERT_EQ(View()->CaptionLabel()->text(), "Архив");
    // The third column's header comes from the caption line of Архив's description.
    EXPECT_EQ(Table()->model()->headerData(2, Qt::Horizontal).toString(), "Примечание");
    EXPECT_EQ(Table()->ItemCount(), 0);
    Table()->setFocus();
    // For the empty journal the paste dialog proposes number 1. The test replaces it with 10, sets
    // a new date and presses the button named "yes".
    OnNextDialog<CDocPasteDialog>([&](CDocPasteDialog& d) {
        EXPECT_EQ(d.NumberEdit()->text(), "1");
        d.DateEdit()->setDate(QDate(2005, 2, 1));
        d.NumberEdit()->selectAll();
        Type(d.NumberEdit(), "10");
        Keep("paste-dialog", &d);
        d.findChild<QPushButton*>("yes")->click();
    });
    // The prompt is scripted, so the answer to the question about sums that follows the dialog is
    // queued before Ctrl+V.
    prompt.answers = {MsgAnswer::Yes};
    Press(Table(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(DialogSeen());
    EXPECT_EQ(prompt.messages.back().text, "Обнулить суммы?");
    EXPECT_EQ(Column(0), QStringList({"01.02.2005", "01.02.2005"}));
    // The pasted documents are numbered on from 10, one each, in the order copied. Because the
    // question about sums got Yes, their sums come over empty.
    EXPECT_EQ(Column(1), QStringList({"10", "11"}));
    EXPECT_EQ(Column(2), QStringList({"Поставка", "Оплата"}));
    EXPECT_EQ(Column(3), QStringList({"", ""}));
    EXPECT_EQ(Table()->SelectedRows(), (std::vector<int>{0, 1}));

    // The first journal kept its own.
    ASSERT_TRUE(Trigger("docJournal0"));
    // The first journal's sums are untouched: only the copies were cleared.
    EXPECT_EQ(Column(3), QStringList({"", "1 200,00", "300,00"}));

    // The saved books carry the dates in figures and in words.
    const std::string path = temp.file("books.vek");
    // The books are saved and read back into a separate document with its own prompt, so messages
    // from reading stay out of the fixture's prompt.
    ASSERT_TRUE(Doc().SaveAs(path));
    CScriptedPrompt quiet;
    CVekDoc reread(app->State(), quiet);
    IDocHost host;
    ASSERT_TRUE(reread.OpenFile(path, host));
    // Item 0 of the ДОК document list is expected to be the earliest document, and its date must
    // survive the save in both forms.
    const int key = reread.Books().GetItemId("_D.ДОК", 0);
    EXPECT_EQ(VarToString(reread.Books().GetProperty("ДОК." + std::to_string(key) + "._Date")),
              "05.01.2005");
    EXPECT_EQ(VarToString(reread.Books().GetProperty("ДОК." + std::to_string(key) + "._AbcDate")),
              "05 января 2005 г.");

    CPrintTable printed;
    // The view, again showing Счета, fills a print table with its title, four columns and one row
    // per document.
    ASSERT_TRUE(View()->PrintContent(printed));
    EXPECT_EQ(printed.title, std::vector<std::string>{"Счета"});
    ASSERT_EQ(printed.columns.size(), 4u);
    EXPECT_EQ(printed.rows.size(), 3u);
    // Only with VEK_KEEP_PDF set is the table also printed to that PDF file.
    if (const char* keep = std::getenv("VEK_KEEP_PDF"))
        CTablePrinter(CTablePrinter::DefaultFont()).PrintToPdf(keep, printed);
}

// The description's third line is 1, as in the one-column case of the description test, and its
// parameter count is 0. Together these give a table of just the comment column, headed by the
// caption line.
TEST_F(DocViewWindowTest, AJournalOfOneColumnShowsItsCommentsAlone) {
    ASSERT_TRUE(StartEmpty());
    {
        CPageList journals(PageListKind::DocJournals, Doc(), app->State(), prompt);
        CPageEntryForm form{-1, "Приказы", 0};
        // Add returns the row the entry took, here 0 on an empty list.
        ASSERT_EQ(journals.Add(form, 0), 0);
        ASSERT_TRUE(WriteTextFile(app->State().ProgramFile("Приказы.1.txt"),
                                  "ORD\nПРК\n1\nСодержание приказа\n0\n"));
        Frame().RebuildDynamicMenus();
    }
    ASSERT_TRUE(Trigger("docJournal0"));
    ASSERT_EQ(Table()->model()->columnCount(), 1);
    EXPECT_EQ(Table()->model()->headerData(0, Qt::Horizontal).toString(), "Содержание приказа");
    // Each comment is inserted on the placeholder row, so the two appear in insertion order.
    for (const char* text : {"О приёме на работу", "Об отпуске"}) {
        Table()->setFocus();
        Table()->SelectRow(Table()->ItemCount());
        OnNextDialog<CDocDialog>([&](CDocDialog& d) {
            // The document dialog of a one-column journal has no date field at all.
            EXPECT_EQ(d.DateEdit(), nullptr);
            Type(d.CommentEdit(), text);
            d.accept();
        });
        Press(Table(), Qt::Key_Insert);
        ASSERT_TRUE(DialogSeen());
    }
    EXPECT_EQ(Column(0), QStringList({"О приёме на работу", "Об отпуске"}));
    Keep("one-column");
    Table()->SelectRow(0);
    // Yes is queued before Delete, which asks before removing the selected row.
    prompt.answers = {MsgAnswer::Yes};
    Press(Table(), Qt::Key_Delete);
    EXPECT_EQ(prompt.messages.back().text, "Удалить выделенные строки?");
    EXPECT_EQ(Column(0), QStringList({"Об отпуске"}));
}

// Table-driven. Each case types a date, a number and a comment into the document dialog, then
// checks whether the document was added and which message came first.
TEST_F(DocViewWindowTest, HostileTypingInTheDocumentDialogsIsRefusedOrAskedAbout) {
    ASSERT_TRUE(StartEmpty());
    {
        CPageList journals(PageListKind::DocJournals, Doc(), app->State(), prompt);
        CPageEntryForm form{-1, "Акты", 0};
        ASSERT_EQ(journals.Add(form, 0), 0);
        ASSERT_TRUE(WriteTextFile(app->State().ProgramFile("Акты.1.txt"),
                                  "ACT\nАКТ\n4\nКомментарий\n1\n_Sum\n"));
        Frame().RebuildDynamicMenus();
    }
    ASSERT_TRUE(Trigger("docJournal0"));
    CVariantTree& books = Doc().Books();
    // The bounds of the reporting period go into the books through the schema keys, and the
    // working date lies between them. Dates outside the bounds lead to a question rather than a
    // refusal.
    books.SetProperty(CVariant::Date(MakeDate(2026, 1, 1)), schema::kDate1);
    books.SetProperty(CVariant::Date(MakeDate(2026, 12, 31)), schema::kDate2);
    Doc().SetWorkingDate(MakeDate(2026, 3, 1));

    // A 10000-character text serves twice. As a date, the message quotes only its first 40
    // characters followed by "...". As a comment, it is stored whole.
    const std::string longText(10000, 'x');
    const std::string outside =
        "Дата 01.01.9999 лежит вне отчётного периода с 01.01.2026 по 31.12.2026.\n"
        "Записать документ с этой датой?";
    // One attempt at the dialog: the typed texts, the scripted answers, whether a row must appear,
    // and the expected first message.
    struct Case {
        std::string date, number, comment;
        std::deque<MsgAnswer> answers;
        bool added;
        std::string message; // the first message, if any
    } cases[] = {
        {"31.02.2026",
         "1",
         "a",
         {},
         false,
         "\"31.02.2026\" - не дата.\nВведите дату в виде ДД.ММ.ГГГГ, например 31.03.2026."},
        {longText,
         "1",
         "a",
         {},
         false,
         "\"" + longText.substr(0, 40) +
             "...\" - не дата.\nВведите дату в виде ДД.ММ.ГГГГ, например 31.03.2026."},
        {"1e3",
         "1",
         "a",
         {},
         false,
         "\"1e3\" - не дата.\nВведите дату в виде ДД.ММ.ГГГГ, например 31.03.2026."},
        {"01.01.9999", "1", "a", {MsgAnswer::No}, false, outside},
        {"01.01.9999", "1", "a", {MsgAnswer::Yes}, true, outside},
        {"15.03.2026",
         "№ 1 😀",
         "a",
         {},
         false,
         "Поле \"№ документа\" содержит знаки, которые нельзя записать в книги: «😀».\n"
         "Удалите или замените их."},
        {"15.03.2026",
         "2",
         "Счёт 株式会社",
         {},
         false,
         "Поле \"Комментарий\" содержит знаки, которые нельзя записать в книги: «株», «式», "
         "«会», «社».\nУдалите или замените их."},
        {"15.03.2026", "   ", longText, {}, true, ""},
    };
    // Messages and answers are reset for each case, so each case sees only its own. before is the
    // row count the case is measured against.
    for (const Case& c : cases) {
        const int before = Table()->ItemCount();
        prompt.messages.clear();
        prompt.answers = c.answers;
        Table()->setFocus();
        Table()->SelectRow(before);
        bool stayed = false;
        OnNextDialog<CDocDialog>([&](CDocDialog& d) {
            // The date goes in as raw text through the picker's line edit, so texts that are no
            // date at all can be tried.
            d.DateEdit()->Edit()->setText(QString::fromStdString(c.date));
            d.NumberEdit()->setText(QString::fromStdString(c.number));
            d.CommentEdit()->setText(QString::fromStdString(c.comment));
            d.accept();
            // accept is called directly. When the dialog's checks refuse, its result is left other
            // than Accepted, and stayed records that.
            stayed = d.result() != QDialog::Accepted;
        });
        Press(Table(), Qt::Key_Insert);
        ASSERT_TRUE(DialogSeen());
        // Failure output shows only the first 20 characters of the date, so the long case stays
        // readable.
        EXPECT_EQ(stayed, !c.added) << c.date.substr(0, 20) << " " << c.number;
        EXPECT_EQ(Table()->ItemCount(), before + (c.added ? 1 : 0)) << c.date.substr(0, 20);
        // A case with no expected message must raise none, as in the last case, whose number is
        // only spaces.
        if (c.message.empty()) {
            EXPECT_TRUE(prompt.messages.empty());
        } else {
            ASSERT_FALSE(prompt.messages.empty()) << c.date.substr(0, 20);
            EXPECT_EQ(prompt.messages[0].text, c.message);
        }
    }
    // Two documents were added. The one dated inside the period sorts first, with the spaces of
    // its number gone and its long comment whole; the far date sorts after it.
    const CDocJournal& rules = View()->Rules();
    ASSERT_EQ(rules.Count(), 2);
    EXPECT_EQ(rules.DateAt(0), MakeDate(2026, 3, 15));
    EXPECT_EQ(rules.NumberAt(0), "");
    EXPECT_EQ(rules.CommentAt(0), longText);
    EXPECT_EQ(rules.DateAt(1), MakeDate(9999, 1, 1));

    // The paste dialog's date: a text that is no date keeps it open, a date
    // far away is asked about and "Нет" pastes nothing.
    Table()->SelectRows({0});
    Press(Table(), Qt::Key_C, Qt::ControlModifier);
    // For each date the first message is checked; the single queued No answers the question about
    // the far date.
    for (const char* date : {"32.01.2026", "01.01.0100"}) {
        prompt.messages.clear();
        prompt.answers = {MsgAnswer::No};
        bool stayed = false;
        OnNextDialog<CDocPasteDialog>([&](CDocPasteDialog& d) {
            d.DateEdit()->Edit()->setText(date);
            d.findChild<QPushButton*>("yes")->click();
            stayed = d.result() != QDialog::Accepted;
            // A refused date leaves the dialog open, so the handler rejects it. The paste then
            // uses the copied date, which lies inside the period.
            if (stayed)
                d.reject(); // "Нет": the copied dates
        });
        Table()->setFocus();
        Press(Table(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(DialogSeen());
        ASSERT_FALSE(prompt.messages.empty());
        if (std::string_view(date) == "32.01.2026") {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(prompt.messages[0].text,
                      "\"32.01.2026\" - не дата.\nВведите дату в виде ДД.ММ.ГГГГ, например "
                      "31.03.2026.");
            // Two documents before, plus one pasted with its copied date, gives three.
            EXPECT_EQ(rules.Count(), 3) << "pasted with its own date";
        } else {
            EXPECT_FALSE(stayed);
            EXPECT_EQ(prompt.messages[0].text,
                      "Дата 01.01.0100 лежит вне отчётного периода с 01.01.2026 по 31.12.2026.\n"
                      "Вставить документы с этой датой?");
            // Three is the count left by the first date; No to the question adds nothing more.
            EXPECT_EQ(rules.Count(), 3) << "nothing pasted";
        }
    }
}

} // namespace
