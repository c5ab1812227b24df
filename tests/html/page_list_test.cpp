// The rules of the three lists of pages over a real program folder: the
// files an entry owns, the catalogue written back, the messages word for
// word, the documents of a deleted document journal and the clipboard block.
#include "document/vek_doc.h"
#include "html/page_entry_block.h"
#include "html/page_list.h"
#include "html/page_text.h"
#include "store/bytes.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include <utime.h>

namespace fs = std::filesystem;

namespace {

// Each test gets a temporary program folder with an empty catalogue in htmlist, a CVekDoc over it,
// and developer mode on. Lists built by List read and write that catalogue and the page files
// beside it.
class PageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.programDir = temp.path();
        CByteWriter empty;
        CVariantTree().Store(empty);
        // htmlist holds a stored empty CVariantTree and is written before the document is made.
        ASSERT_TRUE(WriteFileAtomically(temp.file("htmlist"), empty.buffer()));
        doc = std::make_unique<CVekDoc>(app, prompt);
        // Developer mode matters for reports: without it CanAdd refuses them, as a test below
        // shows.
        app.developerMode = true;
        // No messages come from making the document, so each test counts only its own.
        ASSERT_TRUE(prompt.messages.empty());
    }

    // A fresh list per call, built over the document's current catalogue.
    CPageList List(PageListKind kind) { return CPageList(kind, *doc, app, prompt); }
    // Checks the form as the dialog's OK does, then adds it at `row`.
    int Add(PageListKind kind, const std::string& name, int menu = 0, int row = 1000) {
        CPageList list = List(kind);
        CPageEntryForm form{-1, name, menu};
        // Returns -1 when Check refuses, else the row the entry took; the default row 1000 lies
        // past the end and appends.
        return list.Check(form) ? list.Add(form, row) : -1;
    }
    std::string File(const std::string& name) const { return temp.file(name); }
    // Pages written with "\n" read back with "\r\n", as the expectations below show, so
    // comparisons use that form.
    std::string Text(const std::string& name) const {
        std::string text;
        EXPECT_TRUE(ReadTextFile(File(name), text)) << name;
        return text;
    }
    void Write(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(WriteTextFile(File(name), text));
    }
    // The names of a list as the catalogue file on disk holds them.
    std::vector<std::string> StoredNames(PageListKind kind) const {
        // The catalogue is read from disk rather than from the document, so each check also proves
        // the change was written.
        std::string bytes;
        CVariantTree stored;
        EXPECT_TRUE(ReadWholeFile(File("htmlist"), bytes));
        CByteReader reader(bytes);
        EXPECT_TRUE(stored.Load(reader));
        return CPageCatalogue(kind, stored, app.programDir).Names();
    }
    // Returns the texts and empties the prompt, so later checks see only new messages.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& m : prompt.messages)
            texts.push_back(m.text);
        prompt.messages.clear();
        return texts;
    }

    CTempFolder temp;
    CAppState app;
    CScriptedPrompt prompt;
    std::unique_ptr<CVekDoc> doc;
};

using Names = std::vector<std::string>;

TEST_F(PageListTest, AddMakesTheMissingFilesFromTheTemplatesAndWritesTheCatalogue) {
    // For one list kind, the files an entry owns, each with the template it is made from.
    struct Case {
        PageListKind kind;
        std::vector<std::pair<const char*, PageTemplateKind>> files;
    } cases[] = {
        {PageListKind::Reports,
         {{".3.htm", PageTemplateKind::ReportDialogPage},
          {".4.htm", PageTemplateKind::ReportPage}}},
        {PageListKind::DataSets, {{".2.htm", PageTemplateKind::DataSetPage}}},
        {PageListKind::DocJournals,
         {{".1.htm", PageTemplateKind::DocumentPage},
          {".1.txt", PageTemplateKind::JournalDescription}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PageListTraits(c.kind).format);
        // An existing last file is the user's own work and stays.
        const std::string kept = std::string("Баланс") + c.files.back().first;
        Write(kept, "своя страница\n");
        ASSERT_EQ(Add(c.kind, "Баланс"), 0);
        // Row 0 puts Касса before Баланс.
        ASSERT_EQ(Add(c.kind, "Касса", 0, 0), 0); // before the selected entry
        EXPECT_EQ(StoredNames(c.kind), (Names{"Касса", "Баланс"}));
        for (const auto& [suffix, templateKind] : c.files) {
            EXPECT_EQ(Text(std::string("Касса") + suffix), PageTemplateText(templateKind, "Касса"));
            // Баланс's last file was written by hand, so only its other files are compared with
            // the template.
            if (suffix != c.files.back().first) {
                EXPECT_EQ(Text(std::string("Баланс") + suffix),
                          PageTemplateText(templateKind, "Баланс"));
            }
        }
        EXPECT_EQ(Text(kept), "своя страница\r\n");
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PageListTest, SeparatorsAndFoldersOwnNoFiles) {
    // The current report is 3 beforehand; after the add at row 0 it is expected to be 0.
    app.currentReport = 3;
    // In reports, a name with a nonzero count makes a folder, an empty name makes a separator with
    // its count dropped to 0, and a name with count 0 makes a report. Only the report gets files.
    ASSERT_EQ(Add(PageListKind::Reports, "Налоги", 2), 0);
    EXPECT_EQ(app.currentReport, 0);
    ASSERT_EQ(Add(PageListKind::Reports, "", 0), 1);
    ASSERT_EQ(Add(PageListKind::Reports, "", 4), 2); // a separator holds nothing
    ASSERT_EQ(Add(PageListKind::Reports, "НДС"), 3);
    CPageList reports = List(PageListKind::Reports);
    EXPECT_EQ(reports.KindAt(0), PageEntryKind::Folder);
    EXPECT_EQ(reports.MenuAt(0), 2);
    EXPECT_EQ(reports.KindAt(1), PageEntryKind::Separator);
    EXPECT_EQ(reports.MenuAt(2), 0);
    EXPECT_EQ(reports.KindAt(3), PageEntryKind::Report);
    EXPECT_FALSE(fs::exists(File("Налоги.3.htm")));
    // The empty name of a separator yields no file named by the suffix alone.
    EXPECT_FALSE(fs::exists(File(".3.htm")));
    EXPECT_TRUE(fs::exists(File("НДС.4.htm")));
    // A separator cannot be changed, copied or cut; a folder cannot be
    // copied or cut.
    EXPECT_FALSE(reports.CanChange(1));
    EXPECT_FALSE(reports.CanCopy(1));
    EXPECT_FALSE(reports.CanCut(1));
    EXPECT_TRUE(reports.CanChange(0));
    EXPECT_FALSE(reports.CanCopy(0));
    EXPECT_TRUE(reports.CanCut(3));
    // Reports are added only in developer mode.
    app.developerMode = false;
    EXPECT_FALSE(reports.CanAdd());
    // Data sets can still be added outside developer mode.
    EXPECT_TRUE(List(PageListKind::DataSets).CanAdd());
}

// Each case checks a form against the lists made above. Item -1 is a new entry; any other item is
// the entry being changed, so its own name passes.
TEST_F(PageListTest, TheNameDialogsChecksAndTheirMessages) {
    Add(PageListKind::Reports, "Баланс");
    Add(PageListKind::Reports, "");
    Add(PageListKind::DataSets, "Фирма");
    Add(PageListKind::DataSets, "Банк");
    Add(PageListKind::DocJournals, "Счета");
    Add(PageListKind::DocJournals, "Акты");
    struct Case {
        PageListKind kind;
        int item;
        const char* name;
        const char* message; // "" when the form passes
    } cases[] = {
        {PageListKind::Reports, -1, "", ""},
        {PageListKind::Reports, -1, "Баланс", "Отчёт \"Баланс\" уже существует"},
        {PageListKind::Reports, 0, "Баланс", ""},
        {PageListKind::Reports, 1, "Баланс", "Отчёт \"Баланс\" уже существует"},
        {PageListKind::Reports, 0, "", "Введите имя отчёта"}, // would make it a separator
        {PageListKind::DataSets, -1, "", "Введите имя реквизитов"},
        {PageListKind::DataSets, -1, "Банк", "Реквизиты \"Банк\" уже существуют"},
        {PageListKind::DataSets, 0, "Банк", "Реквизиты исходные данные \"Банк\" уже существуют"},
        {PageListKind::DataSets, 1, "Банк", ""},
        {PageListKind::DocJournals, -1, "", "Введите имя журнала документов"},
        {PageListKind::DocJournals, -1, "Счета", "Журнал документов \"Счета\" уже существует"},
        {PageListKind::DocJournals, 1, "Счета", "Журнал документов \"Счета\" уже существует"},
        {PageListKind::DocJournals, -1, "счета", ""},
    };
    // "счета", differing from Счета only by its first letter's case, is accepted, so the duplicate
    // check tells the two apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.item));
        CPageList list = List(c.kind);
        // `!*c.message` is true for the empty message, that is, when the form must pass; otherwise
        // that message alone is expected.
        EXPECT_EQ(list.Check({c.item, c.name, 0}), !*c.message);
        const Names messages = Messages();
        EXPECT_EQ(messages, *c.message ? Names{c.message} : Names{});
    }
}

// Characters not allowed in file names become spaces, whitespace runs collapse and the ends are
// trimmed. "../../etc/passwd" thus keeps no slash, and a name of separators alone becomes empty.
TEST_F(PageListTest, NamesAreFileNameStems) {
    const std::pair<const char*, const char*> cases[] = {
        {"Акт/сверки:расчётов", "Акт сверки расчётов"},
        {"  \t Баланс  \r\n за  год ", "Баланс за год"},
        {"a\\b*c?d\"e<f>g|h", "a b c d e f g h"},
        {"../../etc/passwd", ".. .. etc passwd"},
        {"Отчёт 😀 года", "Отчёт года"}, // beyond Windows-1251
        {" / : ", ""},
    };
    for (const auto& [typed, name] : cases)
        EXPECT_EQ(CPageList::NormaliseName(typed), name) << typed;
}

TEST_F(PageListTest, ChangeRenamesTheFilesAndKeepsTheKindOfAnEntry) {
    Add(PageListKind::Reports, "Налоги", 2);
    Add(PageListKind::Reports, "Баланс");
    Write("Баланс.4.htm", "изменённый отчёт\n");
    CPageList reports = List(PageListKind::Reports);
    // A report stays a report: the count 5 is dropped.
    ASSERT_EQ(reports.Change({1, "Итоги", 5}), 1);
    EXPECT_EQ(reports.MenuAt(1), 0);
    // The files move with their contents: the edited .4.htm keeps its text, and .3.htm still holds
    // the template made for Баланс.
    EXPECT_FALSE(fs::exists(File("Баланс.3.htm")));
    EXPECT_FALSE(fs::exists(File("Баланс.4.htm")));
    EXPECT_EQ(Text("Итоги.4.htm"), "изменённый отчёт\r\n");
    EXPECT_EQ(Text("Итоги.3.htm"), PageTemplateText(PageTemplateKind::ReportDialogPage, "Баланс"));
    // A folder stays a folder: the count 0 keeps the old one, another count is taken.
    ASSERT_EQ(reports.Change({0, "Налоги", 0}), 0);
    EXPECT_EQ(reports.MenuAt(0), 2);
    ASSERT_EQ(reports.Change({0, "Все налоги", 3}), 0);
    EXPECT_EQ(reports.MenuAt(0), 3);
    EXPECT_EQ(StoredNames(PageListKind::Reports), (Names{"Все налоги", "Итоги"}));

    // A rename onto files that are there already would lose them.
    Add(PageListKind::DataSets, "Фирма");
    Write("Банк.2.htm", "чужая страница\n");
    CPageList sets = List(PageListKind::DataSets);
    // Renaming Фирма to Банк would land on an existing Банк.2.htm, so Check refuses and that file
    // keeps its text.
    EXPECT_FALSE(sets.Check({0, "Банк", 0}));
    EXPECT_EQ(Messages(), Names{"Файл \"" + File("Банк.2.htm") + "\" уже существует"});
    EXPECT_EQ(Text("Банк.2.htm"), "чужая страница\r\n");
    // A journal takes both its files along.
    Add(PageListKind::DocJournals, "Счета");
    // Renaming a journal moves both its .1.htm and its .1.txt.
    ASSERT_EQ(List(PageListKind::DocJournals).Change({0, "Счета-фактуры", 0}), 0);
    EXPECT_TRUE(fs::exists(File("Счета-фактуры.1.htm")));
    EXPECT_TRUE(fs::exists(File("Счета-фактуры.1.txt")));
    EXPECT_FALSE(fs::exists(File("Счета.1.txt")));
}

TEST_F(PageListTest, DeleteAsksWordForWordAndRemovesTheEntryWithItsFiles) {
    Add(PageListKind::Reports, "Налоги", 1);
    Add(PageListKind::Reports, "НДС");
    Add(PageListKind::Reports, "");
    Add(PageListKind::Reports, "Баланс");
    Add(PageListKind::DataSets, "Фирма");
    Add(PageListKind::DataSets, "Банк");
    Add(PageListKind::DocJournals, "Счета");
    Add(PageListKind::DocJournals, "Акты");
    struct Case {
        PageListKind kind;
        int pos;
        bool cut;
        std::string question;
    } cases[] = {
        {PageListKind::Reports, 2, false, "Удалить разделитель?"},
        {PageListKind::Reports, 0, false, "Удалить папку \"Налоги\""},
        {PageListKind::Reports, 1, true, "Удалить отчёт \"НДС\""},
        {PageListKind::DataSets, 0, false,
         "При удалении реквизитов будет безвозвратно удален файл \"Фирма.2.htm\".\n\nУдалить "
         "реквизиты \"Фирма\""},
        {PageListKind::DataSets, 0, true, "Удалить реквизиты  \"Фирма\""},
        {PageListKind::DocJournals, 1, false,
         "При удалении журнала документов будут безвозвратно удалены все документы этого "
         "журнала, а так же файлы \"Акты.1.htm\" и \"Акты.1.txt\".\n\nУдалить журнал документов "
         "\"Акты\"?"},
        {PageListKind::DocJournals, 1, true,
         "При удалении журнала документов будут безвозвратно удалены все документы этого "
         "журнала. В буфер обмена скопировано только наименование журнала и файлы "
         "\"Акты.1.htm\" и \"Акты.1.txt\".\n\nУдалить журнал документов \"Акты\"?"},
    };
    // Each case answers No. Delete then returns false, and the question is checked word for word
    // with its icon and buttons. The cut questions are worded differently.
    for (const Case& c : cases) {
        prompt.answers = {MsgAnswer::No};
        EXPECT_FALSE(List(c.kind).Delete(c.pos, c.cut));
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, c.question);
        EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNo);
        // Empties the prompt before the next case.
        Messages();
    }
    // After all the No answers the catalogue is as it was.
    EXPECT_EQ(StoredNames(PageListKind::Reports), (Names{"Налоги", "НДС", "", "Баланс"}));

    // Yes: the folder goes and its report stays at the top level.
    ASSERT_TRUE(List(PageListKind::Reports).Delete(0));
    EXPECT_EQ(StoredNames(PageListKind::Reports), (Names{"НДС", "", "Баланс"}));
    EXPECT_EQ(List(PageListKind::Reports).KindAt(0), PageEntryKind::Report);
    // Deleting Баланс, now at row 2, removes both its files.
    ASSERT_TRUE(List(PageListKind::Reports).Delete(2));
    EXPECT_FALSE(fs::exists(File("Баланс.3.htm")));
    EXPECT_FALSE(fs::exists(File("Баланс.4.htm")));
    // Deleting Банк leaves Фирма's file alone.
    ASSERT_TRUE(List(PageListKind::DataSets).Delete(1));
    EXPECT_FALSE(fs::exists(File("Банк.2.htm")));
    EXPECT_TRUE(fs::exists(File("Фирма.2.htm")));
    EXPECT_EQ(StoredNames(PageListKind::DataSets), (Names{"Фирма"}));
    // The last entry cannot be deleted.
    EXPECT_FALSE(List(PageListKind::DataSets).CanDelete(0));
    EXPECT_TRUE(List(PageListKind::Reports).CanDelete(0));
}

// Documents of the journal with identifier `id`, each with parameters.
void AddDocuments(CVariantTree& books, const std::string& id, int count) {
    // Appends count documents to the id's document list, numbered "1" upward, each with two page
    // properties under id.key., then adds one journal property id.Параметр.
    const std::string list = schema::Documents(id);
    for (int d = 0; d < count; ++d) {
        const int k = books.AppendItem(list);
        // The number is set at row d, so the list is expected to start empty.
        books.SetField(CVariant(std::to_string(d + 1)), list, d, schema::kDocNum);
        // k is the key the books give the new item; properties are addressed by it, not by the
        // row.
        const std::string prefix = id + "." + std::to_string(k) + ".";
        books.SetProperty(CVariant("100,00"), prefix + "_Sum");
        books.SetProperty(CVariant("из страницы"), prefix + "Своё");
    }
    books.SetProperty(CVariant("журнала"), id + ".Параметр");
}

TEST_F(PageListTest, DeletingADocumentJournalRemovesItsDocumentsFromTheBooks) {
    Add(PageListKind::DocJournals, "Счета");
    Add(PageListKind::DocJournals, "Акты");
    Add(PageListKind::DocJournals, "Накладные");
    // Акты keep their documents under their own identifier; Накладные share
    // the identifier of Счета (both are made from the template).
    std::string text = Text("Акты.1.txt");
    // Акты gets an identifier of its own by replacing the template's ДОК in its description.
    text.replace(text.find("ДОК"), 3, "АКТ");
    Write("Акты.1.txt", text);
    CVariantTree& books = doc->Books();
    AddDocuments(books, "ДОК", 3);
    AddDocuments(books, "АКТ", 2);
    // A property under ДОК whose key belongs to no document.
    books.SetProperty(CVariant("чужое"), "ДОК.10.x"); // no document 10
    // Cleared so that IsModified afterwards shows whether deleting touched the books.
    doc->SetModifiedFlag(false);

    // While Накладные show the documents of ДОК, deleting Счета keeps them.
    ASSERT_TRUE(List(PageListKind::DocJournals).Delete(0));
    EXPECT_EQ(books.GetCount("_D.ДОК"), 3);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(fs::exists(File("Счета.1.htm")));
    EXPECT_FALSE(fs::exists(File("Счета.1.txt")));

    // Row 1 is now Накладные, the last journal using ДОК. Its documents and their properties go,
    // while ДОК.10.x and the journal property stay.
    ASSERT_TRUE(List(PageListKind::DocJournals).Delete(1));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(books.GetCount("_D.ДОК"), 0);
    Names left = books.PropertyNames("ДОК.");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Names{"ДОК.10.x", "ДОК.Параметр"}));
    EXPECT_EQ(books.GetCount("_D.АКТ"), 2);
    // АКТ keeps two documents with two properties each, plus its journal property: five names.
    EXPECT_EQ(books.PropertyNames("АКТ.").size(), 5u);
    EXPECT_EQ(StoredNames(PageListKind::DocJournals), (Names{"Акты"}));
}

TEST_F(PageListTest, PastingOneCopyThreeTimesGivesThreeNamesWithTheirOwnFiles) {
    Add(PageListKind::Reports, "Баланс");
    Write("Баланс.3.htm", "<HTML>диалог\r\nвторая строка");
    Write("Баланс.4.htm", "<HTML>отчёт\n");
    CPageList reports = List(PageListKind::Reports);
    std::string block;
    ASSERT_TRUE(reports.Copy(0, block));
    CPageEntryBlock entry;
    ASSERT_TRUE(ReadPageEntryBlock(block, 2, entry));
    EXPECT_EQ(entry.name, "Баланс");
    // The block carries the name and the text of each file, with line ends made "\n" and a final
    // "\n" added where it was missing.
    EXPECT_EQ(entry.texts, (Names{"<HTML>диалог\nвторая строка\n", "<HTML>отчёт\n"}));

    // Cutting deletes the entry, so only the block remains to paste from.
    ASSERT_TRUE(reports.Delete(0, true));
    app.currentReport = 2;
    // Each paste of the same block takes the name, adding " 2" or " 3" while the name is taken;
    // the current report 2 is expected to become 0.
    EXPECT_EQ(reports.Paste(block, 0), 0);
    EXPECT_EQ(reports.Paste(block, 1), 1);
    EXPECT_EQ(reports.Paste(block, 2), 2);
    EXPECT_EQ(app.currentReport, 0);
    EXPECT_EQ(StoredNames(PageListKind::Reports), (Names{"Баланс", "Баланс 2", "Баланс 3"}));
    // Every copy gets files of its own, written with CRLF.
    for (const char* name : {"Баланс", "Баланс 2", "Баланс 3"}) {
        EXPECT_EQ(Text(std::string(name) + ".3.htm"), "<HTML>диалог\r\nвторая строка\r\n");
        EXPECT_EQ(Text(std::string(name) + ".4.htm"), "<HTML>отчёт\r\n");
    }
}

TEST_F(PageListTest, ACatalogueWrittenElsewhereReachesNoFilesOutsideItsEntries) {
    // A page beside the program folder, and a catalogue whose entries name it.
    const fs::path outside = fs::path(temp.path()) / "outside";
    fs::create_directory(outside);
    // The program folder lies one level below the outside folder, which holds a page of its own.
    app.programDir = (outside / "program").string();
    fs::create_directory(app.programDir);
    std::ofstream((outside / "чужой.3.htm").string()) << "x";
    CVariantTree& pages = doc->Catalogue();
    for (const char* name : {"../чужой", "Папка"}) {
        const int pos = pages.GetCount(schema::kAccList);
        // Entries are appended to the catalogue directly, without CPageList's checks.
        pages.AppendItem(schema::kAccList);
        pages.SetField(CVariant(name), schema::kAccList, pos, schema::kAcc);
    }
    // The second entry gets the largest int32 count, which makes it a folder.
    pages.SetField(CVariant(std::numeric_limits<int32_t>::max()), schema::kAccList, 1,
                   schema::kMenu);
    CPageList reports = List(PageListKind::Reports);
    // "../чужой" points outside the program folder. The entry owns no files and cannot be copied,
    // and deleting it leaves the outside page in place.
    EXPECT_TRUE(reports.FilesAt(0).empty());
    EXPECT_FALSE(reports.CanCopy(0));
    ASSERT_TRUE(reports.Delete(0));
    EXPECT_TRUE(fs::exists(outside / "чужой.3.htm"));
    // After the delete, the folder moves up to row 0.
    EXPECT_EQ(reports.KindAt(0), PageEntryKind::Folder);
}

TEST_F(PageListTest, FiveHundredEntriesAreTheMost) {
    // With 499 data sets there is room for one more. At 500 neither add nor paste is allowed, even
    // for a list made before the last append.
    doc->Catalogue().AppendItems(schema::kDataList, 499);
    CPageList sets = List(PageListKind::DataSets);
    EXPECT_TRUE(sets.CanAdd());
    EXPECT_TRUE(sets.CanPaste());
    doc->Catalogue().AppendItems(schema::kDataList, 1);
    EXPECT_FALSE(sets.CanAdd());
    EXPECT_FALSE(sets.CanPaste());
}

TEST_F(PageListTest, ABlockFromOutsideIsCheckedBeforeAnythingChanges) {
    Add(PageListKind::DataSets, "Фирма");
    CPageList sets = List(PageListKind::DataSets);
    std::string block;
    ASSERT_TRUE(sets.Copy(0, block));
    // Cut short anywhere, the block changes nothing and says so.
    for (size_t size = 0; size < block.size(); ++size) {
        EXPECT_EQ(sets.Paste(block.substr(0, size), 0), -1);
        EXPECT_EQ(Messages(), Names{"Нет возможности получить данные из буфера обмена"});
    }
    EXPECT_EQ(StoredNames(PageListKind::DataSets), (Names{"Фирма"}));
    // A name that would leave the program folder is made a name first; a
    // name of nothing but separators is refused.
    const std::string outside = WritePageEntryBlock({"../../вне", {"страница\n"}});
    // The pasted name is normalised before any file is made, so the page lands in the program
    // folder and not two levels up.
    ASSERT_EQ(sets.Paste(outside, 1), 1);
    EXPECT_EQ(sets.NameAt(1), ".. .. вне");
    EXPECT_EQ(Text(".. .. вне.2.htm"), "страница\r\n");
    EXPECT_FALSE(fs::exists(fs::path(temp.path()).parent_path().parent_path() / "вне.2.htm"));
    // "//" normalises to nothing, so this paste is refused.
    EXPECT_EQ(sets.Paste(WritePageEntryBlock({"//", {"x\n"}}), 0), -1);
    EXPECT_EQ(Messages(), Names{"Нет возможности получить данные из буфера обмена"});
    EXPECT_EQ(sets.Count(), 2);
}

TEST_F(PageListTest, CopyStopsAtAFileThatCannotBeRead) {
    Add(PageListKind::DocJournals, "Счета");
    fs::remove(File("Счета.1.txt"));
    std::string block = "прежнее";
    // Copy fails at the missing description, names its path, and leaves the block as it was.
    EXPECT_FALSE(List(PageListKind::DocJournals).Copy(0, block));
    EXPECT_EQ(Messages(), Names{"Нет возможности открыть файл \"" + File("Счета.1.txt") + "\""});
    EXPECT_EQ(block, "прежнее");
}

TEST_F(PageListTest, MovingSwapsNeighboursAndTheCurrentEntryFollows) {
    for (const char* name : {"А", "Б", "В"})
        Add(PageListKind::DataSets, name);
    for (const char* name : {"Отчёт 1", "Отчёт 2"})
        Add(PageListKind::Reports, name);
    CPageList sets = List(PageListKind::DataSets);
    app.currentDataSet = 1;
    // The first row cannot move up, the last cannot move down, and row 3, the placeholder, cannot
    // move at all.
    EXPECT_FALSE(sets.CanMoveUp(0));
    EXPECT_FALSE(sets.CanMoveDown(2));
    EXPECT_FALSE(sets.CanMoveUp(3)); // the placeholder
    // Move(1, true) swaps rows 1 and 0, and the current data set follows from 1 to 0.
    ASSERT_TRUE(sets.Move(1, true));
    EXPECT_EQ(StoredNames(PageListKind::DataSets), (Names{"Б", "А", "В"}));
    EXPECT_EQ(app.currentDataSet, 0);
    // Move(1, false) swaps rows 1 and 2; the current entry at 0 stays.
    ASSERT_TRUE(sets.Move(1, false));
    EXPECT_EQ(sets.Names(), (Names{"Б", "В", "А"}));
    EXPECT_EQ(app.currentDataSet, 0);
    // Deleting an entry before the current one keeps the current one current.
    app.currentDataSet = 2;
    // Deleting row 0 shifts the current entry from 2 to 1, still pointing at А.
    ASSERT_TRUE(sets.Delete(0));
    EXPECT_EQ(app.currentDataSet, 1);
    EXPECT_EQ(sets.NameAt(app.currentDataSet), "А");

    app.currentReport = 1;
    // Reports follow the same rule with their own current index.
    ASSERT_TRUE(List(PageListKind::Reports).Move(1, true));
    EXPECT_EQ(app.currentReport, 0);
}

TEST_F(PageListTest, AFailedWriteKeepsTheWholeOldCatalogue) {
    Add(PageListKind::DataSets, "Фирма");
    std::string before;
    ASSERT_TRUE(ReadWholeFile(File("htmlist"), before));
    // A folder in the way of the new file's rename.
    fs::rename(File("htmlist"), File("htmlist.saved"));
    fs::create_directory(File("htmlist"));
    fs::create_directory(File("htmlist") + "/x");
    // Add still returns row 1 but reports the failed save with the path.
    EXPECT_EQ(Add(PageListKind::DataSets, "Банк"), 1);
    EXPECT_EQ(Messages(), Names{"Нет возможности сохранить файл \"" + File("htmlist") + "\""});
    // No temporary file is left beside it.
    int files = 0;
    // Only htmlist and htmlist.saved begin with that name, so the write left no temporary file
    // behind.
    for (const auto& e : fs::directory_iterator(temp.path()))
        files += e.path().filename().string().find("htmlist") == 0;
    EXPECT_EQ(files, 2);
    std::string after;
    ASSERT_TRUE(ReadWholeFile(File("htmlist.saved"), after));
    // The moved-aside catalogue is byte for byte what it was before.
    EXPECT_EQ(after, before);
}

TEST_F(PageListTest, AReportWithBothFilesFromThreeOClockIsAsDelivered) {
    Add(PageListKind::Reports, "Баланс");
    CPageList reports = List(PageListKind::Reports);
    // Freshly made files do not count as delivered.
    EXPECT_FALSE(reports.AsDelivered(0));
    std::tm local{};
    local.tm_year = 2004 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 15;
    local.tm_hour = 3;
    // tm_isdst -1 lets mktime decide on daylight saving, so the local hour stays three.
    local.tm_isdst = -1;
    const std::time_t three = std::mktime(&local);
    const utimbuf times{three, three};
    // Both files get exactly that time as access and modification time.
    for (const char* name : {"Баланс.3.htm", "Баланс.4.htm"})
        ASSERT_EQ(::utime(File(name).c_str(), &times), 0);
    EXPECT_TRUE(reports.AsDelivered(0));
    const utimbuf later{three + 60, three + 60};
    // One file a minute later is enough to lose the state.
    ASSERT_EQ(::utime(File("Баланс.4.htm").c_str(), &later), 0);
    EXPECT_FALSE(reports.AsDelivered(0));
}

} // namespace
