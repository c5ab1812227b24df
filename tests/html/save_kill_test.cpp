// Saves killed at many moments: a child process writes the books, the
// catalogue or a page over the old one and is killed with SIGKILL after a
// growing delay. Each time the file on disk must be the old one or the new
// one, byte for byte, and once the program starts (or opens the books) again
// no unfinished new file may be left beside it.
//
// VEK_KILL_POINTS sets the number of kill points per file (16 by default).
#include "document/backups.h"
#include "document/vek_doc.h"
#include "html/page_text.h"
#include "store/safe_file.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_folder.h"
#include "tools/books_generator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Writer {
    std::string path;
    std::function<bool(int version)> write; // writes version 0 or 1 of the file
    std::function<void()> nextStart;        // what the next program does first
};

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

int KillPoints() {
    const char* env = std::getenv("VEK_KILL_POINTS");
    int n = env ? std::atoi(env) : 16;
    return n > 0 ? n : 16;
}

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.programDir = temp.file("program");
        fs::create_directories(app.programDir);
        fs::create_directories(temp.file("books"));
        CVariantTree empty;
        CByteWriter out;
        empty.Store(out);
        ASSERT_TRUE(WriteFileAtomically(app.ProgramFile("htmlist"), out.buffer()));
        // The exchange files of the killed programs stay out of the system's
        // folder, the backups out of the folder of the books.
        fs::create_directories(temp.file("tmp"));
        const char* tmp = std::getenv("TMPDIR");
        oldTmp = tmp ? tmp : "";
        ::setenv("TMPDIR", temp.file("tmp").c_str(), 1);
        WriteBackupSettings({CBackupSettings::kDefaultKeep, temp.file("backups")});
        doc = std::make_unique<CVekDoc>(app, prompt);
    }
    void TearDown() override {
        doc.reset();
        if (oldTmp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", oldTmp.c_str(), 1);
    }

    // Runs the kill points over one file and checks each outcome.
    void Run(const Writer& w) {
        const std::string folder = fs::path(w.path).parent_path().string();
        ASSERT_TRUE(w.write(1));
        const std::string newer = Bytes(w.path);
        auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(w.write(0));
        const auto span = (std::chrono::steady_clock::now() - started) * 5 / 4;
        const std::string older = Bytes(w.path);
        ASSERT_NE(older, newer);
        const std::set<std::string> names = Names(folder);

        const int points = KillPoints();
        int keptOld = 0, gotNew = 0, leftTemp = 0;
        for (int i = 0; i <= points; ++i) {
            const std::string before = Bytes(w.path);
            const int version = before == older ? 1 : 0;
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                char go = 1;
                bool ok = ::write(ready[1], &go, 1) == 1 && w.write(version);
                ::_exit(ok ? 0 : 1);
            }
            ::close(ready[1]);
            char go = 0;
            ASSERT_EQ(::read(ready[0], &go, 1), 1);
            ::close(ready[0]);
            // The last point lets the save finish.
            if (i < points) {
                std::this_thread::sleep_for(span * i / points);
                ::kill(child, SIGKILL);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (i == points) {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            }

            const std::string after = Bytes(w.path);
            const std::string expectedNew = version == 1 ? newer : older;
            ASSERT_TRUE(after == before || after == expectedNew)
                << "kill point " << i << ": " << after.size() << " bytes, neither the old "
                << before.size() << " nor the new " << expectedNew.size();
            (after == before ? keptOld : gotNew)++;
            if (Names(folder) != names)
                ++leftTemp;
            w.nextStart();
            EXPECT_EQ(Names(folder), names) << "kill point " << i;
        }
        // How the kills fell, for the reader of the log.
        std::printf("%s: %d kill points, old file kept %d, new file in place %d, "
                    "unfinished new file cleared %d\n",
                    fs::path(w.path).filename().c_str(), points, keptOld, gotNew, leftTemp);
        EXPECT_GT(gotNew, 0);
    }

    CTempFolder temp;
    std::string oldTmp;
    CAppState app;
    CScriptedPrompt prompt;
    std::unique_ptr<CVekDoc> doc;
};

TEST_F(SaveKillTest, TheBooksAreTheOldOrTheNewAfterAKillAtAnyMoment) {
    CVariantTree versions[2];
    for (int v = 0; v < 2; ++v) {
        CGeneratorSettings settings;
        settings.operations = 1500 + v;
        GenerateBooks(settings, versions[v]);
    }
    const std::string path = temp.file("books/книга.vek");
    struct NoViews : IDocHost {
    } host;
    doc.reset();
    Run({path,
         [&](int v) {
             CVekDoc program(app, prompt);
             program.Books() = versions[v];
             return program.SaveAs(path);
         },
         [&] {
             // The next program opens the books again; the lock the killed
             // one left is taken over after asking.
             CVekDoc next(app, prompt);
             ASSERT_TRUE(next.OpenFile(path, host));
             EXPECT_FALSE(next.IsReadOnly());
         }});
    for (const auto& m : prompt.messages)
        EXPECT_EQ(m.buttons, MsgButtons::YesNoCancel) << m.text;
}

TEST_F(SaveKillTest, TheCatalogueAndPagesAreTheOldOrTheNewAfterAKillAtAnyMoment) {
    auto fillCatalogue = [&](int v) {
        CVariantTree& c = doc->Catalogue();
        c.RemoveAll();
        for (int i = 0; i < 800 + v; ++i) {
            c.AppendItem(schema::kDocList);
            c.SetField(CVariant("Документ " + std::to_string(i)), schema::kDocList, i,
                       schema::kDoc);
        }
    };
    auto startAgain = [&] { CVekDoc next(app, prompt); };
    Run({app.ProgramFile("htmlist"),
         [&](int v) {
             fillCatalogue(v);
             return doc->WriteCatalogue();
         },
         startAgain});

    std::string page = "<HTML><BODY>\n";
    for (int i = 0; i < 10000; ++i)
        page += "<P>Строка " + std::to_string(i) + "</P>\n";
    Run({app.ProgramFile("Счёт.htm"),
         [&](int v) {
             return WriteTextFile(app.ProgramFile("Счёт.htm"), page + (v ? "</BODY>\n" : ""));
         },
         startAgain});
    EXPECT_TRUE(prompt.messages.empty());
}

} // namespace
