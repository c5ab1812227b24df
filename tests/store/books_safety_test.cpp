// What keeps the books from being lost between programs and saves: the
// backups a save keeps and their restoring, and the lock against a second
// program writing the same books.
#include "document/backups.h"
#include "document/vek_doc.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Host : IDocHost {
    std::string savePath;
    int asked = 0;
    std::string AskSavePath(const std::string&) override {
        ++asked;
        return savePath;
    }
};

class BooksSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.programDir = temp.path();
        CVariantTree empty;
        CByteWriter out;
        empty.Store(out);
        ASSERT_TRUE(WriteFileAtomically(temp.file("htmlist"), out.buffer()));
        fs::create_directories(temp.file("books"));
    }
    std::string Books() const { return temp.file("books/учёт.vek"); }
    // Saves books whose one journal is called `name`.
    void Save(CVekDoc& doc, const std::string& name, const std::string& path) {
        doc.Books().RemoveAll();
        doc.Books().AppendItem(schema::kJournalList);
        doc.Books().SetField(CVariant(name), schema::kJournalList, 0, schema::kJournal);
        doc.MarkChanged();
        ASSERT_TRUE(doc.SaveAs(path));
    }
    static std::string Journal(const CVekDoc& doc) {
        return doc.Books().GetField(schema::kJournalList, 0, schema::kJournal).str();
    }
    std::string Journal(const std::string& path) {
        CVekDoc doc(app, prompt);
        EXPECT_TRUE(doc.OpenFile(path, host)) << path;
        return Journal(doc);
    }

    CTempFolder temp;
    CAppState app;
    CScriptedPrompt prompt;
    Host host;
};

TEST_F(BooksSafetyTest, EachSaveKeepsTheVersionItReplacesAndTheOldestBeyondTheCountGo) {
    WriteBackupSettings({3, ""});
    {
        CVekDoc doc(app, prompt);
        for (const char* name : {"первый", "второй", "третий", "четвёртый", "пятый"})
            Save(doc, name, Books());
    }
    std::vector<CBackup> backups = ListBackups(Books(), ReadBackupSettings());
    // Saved within one second the copies still get names of their own and
    // keep their order.
    ASSERT_EQ(backups.size(), 3u);
    std::vector<std::string> kept;
    for (const CBackup& b : backups) {
        EXPECT_EQ(fs::path(b.path).parent_path(), fs::path(Books()).parent_path());
        EXPECT_EQ(b.size, fs::file_size(b.path));
        EXPECT_NEAR(static_cast<double>(b.saved), static_cast<double>(std::time(nullptr)), 60);
        kept.push_back(Journal(b.path));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"четвёртый", "третий", "второй"}));
    EXPECT_EQ(Journal(Books()), "пятый");
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(BooksSafetyTest, BackupsGoToTheFolderTheSettingsNameOrNowhere) {
    WriteBackupSettings({10, temp.file("копии/книг")});
    CVekDoc doc(app, prompt);
    Save(doc, "первый", Books());
    Save(doc, "второй", Books());
    auto backups = ListBackups(Books(), ReadBackupSettings());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(fs::path(backups[0].path).parent_path(), temp.file("копии/книг"));
    EXPECT_TRUE(ListBackups(Books(), {10, ""}).empty());

    WriteBackupSettings({0, ""});
    Save(doc, "третий", Books());
    EXPECT_TRUE(ListBackups(Books(), {10, ""}).empty());

    // A folder that cannot be made: the books are saved all the same, and
    // the user learns that no backup was kept.
    std::ofstream(temp.file("файл")) << "x";
    WriteBackupSettings({10, temp.file("файл/копии")});
    Save(doc, "четвёртый", Books());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_NE(prompt.messages[0].text.find("резервную копию"), std::string::npos);
    doc.NewFile(host);
    EXPECT_EQ(Journal(Books()), "четвёртый");
}

TEST_F(BooksSafetyTest, ARestoredBackupOpensAsNewBooksAndLeavesTheFileAlone) {
    CVekDoc doc(app, prompt);
    Save(doc, "вчера", Books());
    Save(doc, "сегодня", Books());
    const std::string before = [&] {
        std::string b;
        ReadWholeFile(Books(), b);
        return b;
    }();
    auto backups = ListBackups(Books(), ReadBackupSettings());
    ASSERT_EQ(backups.size(), 1u);
    ASSERT_TRUE(doc.RestoreBackup(backups[0].path, host));
    EXPECT_EQ(Journal(doc), "вчера");
    EXPECT_EQ(doc.PathName(), "");
    EXPECT_TRUE(doc.IsModified());
    std::string after;
    ReadWholeFile(Books(), after);
    EXPECT_EQ(after, before);
    // Saving them asks where, like any new books.
    host.savePath = temp.file("books/восстановлено.vek");
    ASSERT_TRUE(doc.Save(host));
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(Journal(host.savePath), "вчера");
}

TEST_F(BooksSafetyTest, BooksAnotherProgramHasOpenAreOfferedReadOnly) {
    CVekDoc first(app, prompt);
    Save(first, "общий", Books());

    // The second program is told who has them and may cancel.
    CVekDoc second(app, prompt);
    prompt.answers = {MsgAnswer::No};
    EXPECT_FALSE(second.OpenFile(Books(), host));
    ASSERT_EQ(prompt.messages.size(), 1u);
    const std::string& text = prompt.messages[0].text;
    EXPECT_EQ(text.find("Книги \"" + Books() + "\" уже открыты другой программой"), 0u) << text;
    EXPECT_NE(text.find("процесс " + std::to_string(::getpid()) + ", с "), std::string::npos);
    EXPECT_NE(text.find(CLockOwner::ThisProgram().user), std::string::npos);

    // Read-only: "Сохранить" asks for another file, and the file itself is
    // refused.
    ASSERT_TRUE(second.OpenFile(Books(), host));
    EXPECT_TRUE(second.IsReadOnly());
    second.MarkChanged();
    host.savePath = Books();
    prompt.messages.clear();
    EXPECT_FALSE(second.Save(host));
    EXPECT_EQ(host.asked, 1);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(prompt.messages[0].text.find("Файл \"" + Books() + "\" открыт другой программой"),
              0u);
    host.savePath = temp.file("books/копия.vek");
    ASSERT_TRUE(second.Save(host));
    EXPECT_FALSE(second.IsReadOnly());
    EXPECT_EQ(second.PathName(), host.savePath);

    // Once the first program closes them they open for writing.
    first.NewFile(host);
    CVekDoc third(app, prompt);
    prompt.messages.clear();
    ASSERT_TRUE(third.OpenFile(Books(), host));
    EXPECT_FALSE(third.IsReadOnly());
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(BooksSafetyTest, ALockLeftByAProgramThatDiedIsTakenOverAfterAsking) {
    {
        CVekDoc doc(app, prompt);
        Save(doc, "общий", Books());
    }
    // A program that died keeps no flock on the lock file it leaves.
    CLockOwner dead{"бухгалтер", "касса", 4242, 1700000000};
    std::ofstream(CBooksLock::LockPath(Books())) << dead.Text();

    struct Case {
        MsgAnswer answer;
        bool opened, readOnly;
    };
    for (Case c : {Case{MsgAnswer::Cancel, false, false}, Case{MsgAnswer::No, true, true},
                   Case{MsgAnswer::Yes, true, false}}) {
        CVekDoc doc(app, prompt);
        prompt.messages.clear();
        prompt.answers = {c.answer};
        EXPECT_EQ(doc.OpenFile(Books(), host), c.opened);
        EXPECT_EQ(doc.IsReadOnly(), c.readOnly);
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_NE(prompt.messages[0].text.find(
                      "пользователь бухгалтер, компьютер касса, процесс 4242, с "),
                  std::string::npos)
            << prompt.messages[0].text;
        // Until it is taken over the old lock stays for the next program.
        EXPECT_EQ(fs::exists(CBooksLock::LockPath(Books())), true);
    }
    // Taken over and closed: the lock is gone.
    EXPECT_FALSE(fs::exists(CBooksLock::LockPath(Books())));
}

} // namespace
