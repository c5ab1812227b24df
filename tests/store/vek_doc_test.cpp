#include "document/vek_doc.h"
#include "store/books.h"
#include "store/codepage.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/env_for.h"
#include "tests/store/books_fixture.h"
#include "tests/store/dos_fixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Entries(const CVariantTree& t) {
    std::map<std::string, std::string> m;
    t.ForEach([&](std::string_view k, const CVariant& v) {
        CByteWriter w;
        w.variant(v);
        m[std::string(k)] = w.buffer();
    });
    return m;
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string StoreBytes(const CVariantTree& t, const char* leading) {
    CByteWriter w;
    if (leading)
        w.ansiString(leading);
    t.Store(w);
    return w.buffer();
}

struct TestHost : IDocHost {
    bool sourceEditor = false;
    std::vector<std::string> lines;
    std::string savePath;
    std::vector<std::string> calls;

    bool SourceEditorActive() override { return sourceEditor; }
    std::vector<std::string> SourceEditorLines() override { return lines; }
    void TakePageData() override { calls.push_back("page"); }
    std::string AskSavePath(const std::string& title) override {
        calls.push_back("ask path " + title);
        return savePath;
    }
    void ShowFirstView() override { calls.push_back("first view"); }
    // The indicator the document asks for while it reads: each step heard,
    // and "stop" at the step `stopAt` (never when negative).
    struct Indicator : IProgress {
        TestHost& host;
        explicit Indicator(TestHost& h) : host(h) {}
        bool Step(int64_t done, int64_t total) override {
            host.steps.emplace_back(done, total);
            return static_cast<int>(host.steps.size()) != host.stopAt + 1;
        }
    };
    std::unique_ptr<IProgress> Progress(const std::string& caption) override {
        calls.push_back(caption);
        return std::make_unique<Indicator>(*this);
    }
    std::vector<std::pair<int64_t, int64_t>> steps;
    int stopAt = -1;
};

// A program folder with a catalogue and a template, in a fresh temporary folder.
class DocTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vekdoc-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        app.programDir = dir;
        CVariantTree catalogue;
        catalogue.AppendItem(schema::kDocList);
        catalogue.SetField(CVariant("Счета"), schema::kDocList, 0, schema::kDoc);
        WriteFile(dir + "/htmlist", StoreBytes(catalogue, nullptr));
        CBooksBuilder standard;
        standard.Account(50, 0, "Касса");
        standard.Account(101, 0, "Трёхзначный");
        standard.Journal("Основной");
        WriteFile(dir + "/standard", StoreBytes(standard.books, "Шаблон"));
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const char* name) const { return dir + "/" + name; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& m : prompt.messages)
            t.push_back(m.text);
        return t;
    }

    std::string dir;
    CAppState app;
    CScriptedPrompt prompt;
    TestHost host;
};

const std::string kDosLines =
    "\n\nЭтот файл имеет формат программы Зорна версии 2.4 для DOS. При выборе \"%s\" этот "
    "фармат будет изменён на формат программы Зорна версии 3.0 для Windows.\n\nРекомендуется "
    "выбрать \"Отмена\" и после этого сохранить данные в новом файле командой \"Сохранить "
    "как...\" из меню \"Файл\".";

} // namespace

TEST_F(DocTest, ExchangeFileLivesAsLongAsTheDocument) {
    std::string exchange;
    {
        CVekDoc doc(app, prompt);
        exchange = doc.ExchangePath();
        EXPECT_EQ(fs::path(exchange).parent_path(), fs::temp_directory_path());
        EXPECT_EQ(fs::path(exchange).filename().string().substr(0, 3), "Vek");
        EXPECT_EQ(ReadFile(exchange), std::string(8, '\0'));
        EXPECT_EQ(doc.Catalogue().GetField(schema::kDocList, 0, schema::kDoc).str(), "Счета");
        EXPECT_TRUE(prompt.messages.empty());
        CVekDoc other(app, prompt);
        EXPECT_NE(other.ExchangePath(), exchange);
    }
    EXPECT_FALSE(fs::exists(exchange));
}

// The exchange path reaches the page in Windows-1251: a temporary folder that
// code page cannot spell gives way to one it can.
TEST_F(DocTest, ExchangeFileGoesWhereThePageCanReadItsPath) {
    for (const char* name : {"一時", "Προσωρινά"}) {
        const fs::path dir = fs::temp_directory_path() / name;
        fs::create_directories(dir);
        {
            CEnvFor tmp("TMPDIR", dir.string());
            CVekDoc doc(app, prompt);
            const std::string exchange = doc.ExchangePath();
            EXPECT_EQ(AnsiSafe(exchange), exchange) << name;
            EXPECT_EQ(ReadFile(exchange), std::string(8, '\0'));
            EXPECT_TRUE(prompt.messages.empty());
        }
        fs::remove_all(dir);
    }
}

TEST_F(DocTest, MissingCatalogueIsReportedAndLeftEmpty) {
    fs::remove(Path("htmlist"));
    CVekDoc doc(app, prompt);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"Нет возможности открыть файл \"" + Path("htmlist") + "\""});
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(doc.Catalogue().GetSize(), 0u);
}

// A list whose count claims far more entries than the file holds (found by
// fuzzing: walking it reserved gigabytes).
TEST_F(DocTest, ACatalogueClaimingMoreEntriesThanItHoldsIsRefused) {
    CVariantTree catalogue;
    catalogue.AppendItem(schema::kAccList);
    catalogue.SetField(CVariant("Отчёт"), schema::kAccList, 0, "_Acc");
    catalogue.SetCount(schema::kAccList, 0x10000000);
    WriteFile(dir + "/htmlist", StoreBytes(catalogue, nullptr));
    CVekDoc doc(app, prompt);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Файл \"" + Path("htmlist") +
                                                "\" повреждён или записан не полностью"});
    EXPECT_EQ(doc.Catalogue().GetSize(), 0u);
}

TEST_F(DocTest, NewBooksFromTheTemplate) {
    CVekDoc doc(app, prompt);
    app.dosMode = DosMode::Imported;
    ASSERT_TRUE(doc.NewFile(host));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(doc.Books().GetCount(schema::kPlan), 2);
    EXPECT_TRUE(app.threeDigits);
    EXPECT_EQ(app.dosMode, DosMode::Ordinary);
    EXPECT_TRUE(doc.NeedsRecalc());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Title(), "Безымянный");
    EXPECT_TRUE(app.documentOpened);
    // On this year, whatever year the template was made in.
    const std::time_t now = std::time(nullptr);
    const int year = std::localtime(&now)->tm_year + 1900;
    EXPECT_EQ(VarToDate(doc.Books().GetProperty(schema::kDate0)), MakeDate(year, 1, 1));
    EXPECT_EQ(VarToDate(doc.Books().GetProperty(schema::kDate1)), MakeDate(year, 1, 1));
    EXPECT_EQ(VarToDate(doc.Books().GetProperty(schema::kDate2)), MakeDate(year, 12, 31));
    EXPECT_EQ(host.calls, std::vector<std::string>{"page"}); // nothing open before: no switch
}

TEST_F(DocTest, NewBooksWithoutTemplateHaveOneJournal) {
    for (const char* standard : {"", "\x05Short"}) { // missing, then damaged
        if (*standard)
            WriteFile(Path("standard"), standard);
        else
            fs::remove(Path("standard"));
        prompt.messages.clear();
        app.threeDigits = true;
        CVekDoc doc(app, prompt);
        ASSERT_TRUE(doc.NewFile(host));
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
        EXPECT_NE(prompt.messages[0].text.find(Path("standard")), std::string::npos);
        const CVariantTree& b = doc.Books();
        EXPECT_EQ(b.GetCount(schema::kJournalList), 1);
        EXPECT_EQ(b.GetField(schema::kJournalList, 0, schema::kJournal).str(), "Журнал");
        EXPECT_EQ(b.GetCount(schema::kPlan), 0);
        EXPECT_FALSE(app.threeDigits);
    }
    EXPECT_EQ(prompt.messages[0].text,
              "Файл \"" + Path("standard") + "\" повреждён или записан не полностью");
}

TEST_F(DocTest, SavedBooksOpenEqual) {
    CBooksBuilder b;
    int a = b.Account(62, 0, "Покупатели");
    b.Analytic(a, "Иванов", "ООО «Иванов»");
    int j = b.Journal("Журнал");
    int t = b.OperType(j, "Продажа");
    b.Posting(j, t, a, a, "18%");
    b.Operation(j, t, Currency::FromRaw(123456789), {{a, 1}});
    b.Balance(a, Currency::FromUnits(3), {}, 1);
    b.books.SetProperty(CVariant::Date(38000), schema::kDate1);

    {
        CVekDoc doc(app, prompt);
        doc.NewFile(host);
        doc.Books().RemoveAll();
        b.books.CopyTo(doc.Books());
        doc.MarkChanged();
        ASSERT_TRUE(doc.SaveAs(Path("books.vek")));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(ReadFile(Path("books.vek")).substr(0, 10), "\x09Zorna 3.0");
    }

    CVekDoc again(app, prompt);
    ASSERT_TRUE(again.OpenFile(Path("books.vek"), host));
    EXPECT_EQ(Entries(again.Books()), Entries(b.books));
    EXPECT_EQ(again.PathName(), Path("books.vek"));
    EXPECT_FALSE(again.Queries().FreeInOperations(a, 1, false));
    EXPECT_EQ(again.Title(), "books.vek");
    EXPECT_TRUE(again.NeedsRecalc());
    EXPECT_TRUE(prompt.messages.empty());
    // Saving over it leaves no temporary file behind.
    again.MarkChanged();
    ASSERT_TRUE(again.Save(host));
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_FALSE(IsTempFileName(e.path().filename().string())) << e.path();
}

TEST_F(DocTest, FilesThatAreNotBooksAreRefusedAndTheBooksStay) {
    CBooksBuilder books;
    books.Account(41, 0, "Товары");
    const std::string good = StoreBytes(books.books, "Zorna 3.0");
    WriteFile(Path("template"), StoreBytes(books.books, "Zorna 2.0"));
    WriteFile(Path("cut.vek"), good.substr(0, good.size() - 3));
    WriteFile(Path("empty.vek"), "");
    WriteFile(Path("dos-like.vek"), "Zorna 024 and more");
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"template", "Файл \"%s\" не является базой данных Зорна"},
        {"cut.vek", "Файл \"%s\" повреждён или записан не полностью"},
        {"empty.vek", "Файл \"%s\" повреждён или записан не полностью"},
        {"dos-like.vek", "Файл \"%s\" повреждён или записан не полностью"},
        {"missing.vek", "Нет возможности открыть файл \"%s\""},
    };
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    doc.MarkChanged();
    doc.SetRecalc(false);
    const auto before = Entries(doc.Books());
    for (const auto& c : cases) {
        prompt.messages.clear();
        prompt.answers = {MsgAnswer::No}; // do not save the open books
        EXPECT_FALSE(doc.OpenFile(Path(c.file), host)) << c.file;
        ASSERT_EQ(prompt.messages.size(), 2u) << c.file;
        EXPECT_EQ(prompt.messages[1].text, FormatMessage(c.message, {Path(c.file)}));
        EXPECT_EQ(prompt.messages[1].icon, MsgIcon::Stop);
        EXPECT_EQ(Entries(doc.Books()), before) << c.file;
        EXPECT_EQ(doc.PathName(), "");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_FALSE(doc.NeedsRecalc());
    }
}

TEST_F(DocTest, DosFileOpensAndIsConvertedOnlyWithConsent) {
    const std::string dosPath = Path("BOOKS.DAT");
    const std::string dosBytes = dos::Sample().Bytes();
    WriteFile(dosPath, dosBytes);
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    app.currentJournal = 1;
    ASSERT_TRUE(doc.OpenFile(dosPath, host));
    EXPECT_EQ(app.dosMode, DosMode::Imported);
    EXPECT_EQ(app.currentJournal, 0);
    EXPECT_EQ(doc.PathName(), dosPath);
    EXPECT_EQ(doc.Title(), "BOOKS.DAT");
    EXPECT_EQ(doc.Books().GetCount(schema::kPlan), 5);
    EXPECT_EQ(app.importStore.GetSize(), 0u);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(host.calls.front(), "page");
    EXPECT_TRUE(std::find(host.calls.begin(), host.calls.end(), "first view") != host.calls.end());

    // "Сохранить" asks OK/Cancel with the conversion lines; Cancel writes nothing.
    EXPECT_TRUE(doc.CanSave(host)); // unchanged, but not yet in the new format
    prompt.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(doc.Save(host));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Сохранить изменения в \"" + dosPath + "\"?" + FormatMessage(kDosLines, {"OK"}));
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(ReadFile(dosPath), dosBytes);

    // Closing the changed books asks Yes/No/Cancel with the "Да" lines.
    doc.MarkChanged();
    prompt.messages.clear();
    prompt.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(doc.SaveModified(host));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Сохранить изменения в \"" + dosPath + "\"?" + FormatMessage(kDosLines, {"Да"}));
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);

    // OK rewrites the file in the new format; later saves ask nothing more.
    prompt.messages.clear();
    prompt.answers = {MsgAnswer::Ok};
    ASSERT_TRUE(doc.Save(host));
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(app.dosMode, DosMode::Ordinary);
    EXPECT_EQ(ReadFile(dosPath).substr(0, 10), "\x09Zorna 3.0");
    EXPECT_FALSE(doc.CanSave(host));
    doc.MarkChanged();
    ASSERT_TRUE(doc.Save(host));
    EXPECT_EQ(prompt.messages.size(), 1u);

    CVekDoc reopened(app, prompt);
    ASSERT_TRUE(reopened.OpenFile(dosPath, host));
    EXPECT_EQ(Entries(reopened.Books()), Entries(doc.Books()));
}

TEST_F(DocTest, DamagedDosFileIsRefusedWhole) {
    const std::string bytes = dos::Sample().Bytes();
    WriteFile(Path("CUT.DAT"), bytes.substr(0, bytes.size() - 10));
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    const auto before = Entries(doc.Books());
    EXPECT_FALSE(doc.OpenFile(Path("CUT.DAT"), host));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text.rfind("Файл \"" + Path("CUT.DAT") +
                                                "\" программы Зорна версии 2.4 для DOS повреждён",
                                            0),
              0u);
    EXPECT_EQ(Entries(doc.Books()), before);
    EXPECT_EQ(app.dosMode, DosMode::Ordinary);
    EXPECT_EQ(app.importStore.GetSize(), 0u);
}

TEST_F(DocTest, SaveBeforeDiscarding) {
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    EXPECT_TRUE(doc.SaveModified(host)); // unchanged: no question
    EXPECT_TRUE(prompt.messages.empty());

    doc.MarkChanged();
    const struct {
        MsgAnswer answer;
        std::string savePath;
        bool goesOn;
        bool saved;
    } cases[] = {
        {MsgAnswer::Cancel, "", false, false},
        {MsgAnswer::No, "", true, false},
        {MsgAnswer::Yes, "", false, false}, // the user cancelled the choice of a path
        {MsgAnswer::Yes, Path("new.vek"), true, true},
    };
    for (const auto& c : cases) {
        prompt.messages.clear();
        host.calls.clear();
        prompt.answers = {c.answer};
        host.savePath = c.savePath;
        EXPECT_EQ(doc.SaveModified(host), c.goesOn);
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "Сохранить изменения в \"Безымянный\"?");
        EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(host.calls.front(), "page"); // the page's data first
        EXPECT_EQ(fs::exists(Path("new.vek")), c.saved);
        EXPECT_EQ(doc.IsModified(), !c.saved);
    }
    EXPECT_EQ(doc.PathName(), Path("new.vek"));
}

TEST_F(DocTest, CancelledOpenKeepsTheBooks) {
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    doc.Books().SetProperty(CVariant(7), "_Mark");
    doc.MarkChanged();
    prompt.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(doc.OpenFile(Path("missing.vek"), host));
    EXPECT_EQ(prompt.messages.size(), 1u); // only the question: the file was never read
    EXPECT_EQ(VarToInt(doc.Books().GetProperty("_Mark")), 7);
    EXPECT_TRUE(doc.IsModified());

    // The open books are asked about before a DOS file is even read, so the
    // question is theirs, without the conversion lines.
    WriteFile(Path("OLD.DAT"), dos::Sample().Bytes());
    prompt.messages.clear();
    prompt.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(doc.OpenFile(Path("OLD.DAT"), host));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Сохранить изменения в \"Безымянный\"?"});
    EXPECT_EQ(app.dosMode, DosMode::Ordinary);
    EXPECT_EQ(app.importStore.GetSize(), 0u);
    EXPECT_EQ(VarToInt(doc.Books().GetProperty("_Mark")), 7);
}

TEST_F(DocTest, FailedSaveIsReportedAndKeepsTheBooksModified) {
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    doc.MarkChanged();
    const std::string bad = Path("no-such-folder/books.vek");
    EXPECT_FALSE(doc.SaveAs(bad));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Нет возможности сохранить файл \"" + bad + "\""});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.PathName(), "");
}

TEST_F(DocTest, SourceEditorTextIsSavedInsteadOfTheBooks) {
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    doc.MarkChanged();
    host.sourceEditor = true;
    host.lines = {"<P>Счёт</P>", ""};
    doc.SetEditedFilePath(Path("1.4.htm"));
    doc.SetSourceModified(true);
    EXPECT_TRUE(doc.CanSave(host));
    ASSERT_TRUE(doc.Save(host));
    EXPECT_EQ(ReadFile(Path("1.4.htm")), Utf8ToAnsi("<P>Счёт</P>") + "\r\n\r\n");
    EXPECT_FALSE(doc.IsSourceModified());
    EXPECT_TRUE(doc.IsModified()); // the books were not saved
    EXPECT_FALSE(doc.CanSave(host));

    // Before discarding: the text question first, then the books' question.
    doc.SetSourceModified(true);
    host.lines = {"новый"};
    prompt.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_TRUE(doc.SaveModified(host));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Текст изменён. Сохранить?",
                                                 "Сохранить изменения в \"Безымянный\"?"}));
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadFile(Path("1.4.htm")), Utf8ToAnsi("новый") + "\r\n");
}

TEST_F(DocTest, SourceTextWithCharactersOutsideTheCodePageIsSavedOnlyWhenTheAuthorAgrees) {
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    host.sourceEditor = true;
    const std::string path = Path("1.4.htm");
    doc.SetEditedFilePath(path);
    WriteFile(path, "old\r\n");

    // The signs of the books' own texts fit and ask nothing.
    host.lines = {"Счёт № 5 — 100 € «итог»"};
    doc.SetSourceModified(true);
    ASSERT_TRUE(doc.Save(host));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(ReadFile(path), Utf8ToAnsi(host.lines[0]) + "\r\n");

    // A check mark and a Chinese sign repeated: each named once, the line of
    // the first counted from 0 as the line indicator counts.
    host.lines = {"<P>ok</P>", "<P>✓ 中 ✓</P>", "<P>中</P>"};
    doc.SetSourceModified(true);
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(doc.Save(host));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "В тексте есть знаки, которых нет в кодировке Windows-1251: \"✓\", \"中\" (первый "
              "из них в строке 1). В файле они будут заменены знаком \"?\".\n\nВсё равно "
              "сохранить?");
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadFile(path), Utf8ToAnsi("Счёт № 5 — 100 € «итог»") + "\r\n");
    EXPECT_TRUE(doc.IsSourceModified());

    // Leaving: "No" to the signs keeps the author in the editor.
    prompt.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_FALSE(doc.SaveModified(host));
    EXPECT_TRUE(doc.IsSourceModified());

    prompt.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(doc.Save(host));
    EXPECT_EQ(ReadFile(path), "<P>ok</P>\r\n<P>? ? ?</P>\r\n<P>?</P>\r\n");
    EXPECT_FALSE(doc.IsSourceModified());
}

TEST_F(DocTest, AnotherOpenShowsTheFirstViewAndTheFirstJournal) {
    CVekDoc doc(app, prompt);
    ASSERT_TRUE(doc.NewFile(host));
    app.currentJournal = 3;
    app.currentDocJournal = 2;
    ASSERT_TRUE(doc.NewFile(host));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"page", "first view", "page"}));
    EXPECT_EQ(app.currentJournal, 0);
    EXPECT_EQ(app.currentDocJournal, 2);
    app.firstEdition = false;
    ASSERT_TRUE(doc.NewFile(host));
    EXPECT_EQ(app.currentDocJournal, 0);
}

TEST_F(DocTest, ReadingLargeBooksReportsItsProgressAndMayStopWithoutAChange) {
    {
        CVekDoc doc(app, prompt);
        doc.NewFile(host);
        doc.Books().AppendItems("_J.0", 20000);
        doc.MarkChanged();
        ASSERT_TRUE(doc.SaveAs(Path("large.vek")));
    }
    {
        CVekDoc reread(app, prompt);
        ASSERT_TRUE(reread.OpenFile(Path("large.vek"), host));
    }
    // Read whole: steps from the start through the entries, in order.
    ASSERT_GE(host.steps.size(), 2u);
    const int64_t entries = host.steps.front().second;
    EXPECT_GE(entries, 20000);
    EXPECT_EQ(host.steps.front().first, 0);
    for (size_t i = 1; i < host.steps.size(); ++i) {
        EXPECT_GT(host.steps[i].first, host.steps[i - 1].first);
        EXPECT_LT(host.steps[i].first, entries);
        EXPECT_EQ(host.steps[i].second, entries);
    }
    EXPECT_EQ(host.calls.back(), "Открытие книг large.vek");

    // Stopped halfway: the books open before stay, and nothing is said.
    CVekDoc doc(app, prompt);
    doc.NewFile(host);
    const auto before = Entries(doc.Books());
    host.steps.clear();
    host.stopAt = 1;
    prompt.messages.clear();
    EXPECT_FALSE(doc.OpenFile(Path("large.vek"), host));
    EXPECT_EQ(host.steps.size(), 2u);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(Entries(doc.Books()), before);
    EXPECT_EQ(doc.PathName(), "");
}
