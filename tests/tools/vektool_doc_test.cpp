#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_folder.h"
#include "tests/store/books_fixture.h"
#include "tests/store/dos_fixture.h"
#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The books of a ".vek" file, or an empty store when it is not one.
CVariantTree ReadBooks(const std::string& path) {
    std::string bytes;
    CVariantTree t;
    StoreFileInfo info;
    if (!ReadWholeFile(path, bytes) || !LoadAnyStoreFile(bytes, t, info) ||
        info.kind != StoreFileKind::Books)
        t.RemoveAll();
    return t;
}

} // namespace

TEST(VektoolDoc, ImportDosWritesTheBooks) {
    CTempFolder tmp;
    const std::string dosFile = tmp.file("OLD.DAT");
    const std::string bytes = dos::Sample().Bytes();
    Write(dosFile, bytes);
    RunResult r = RunTool("import-dos " + dosFile + " " + tmp.file("new.vek"));
    ASSERT_EQ(r.status, 0) << r.out;
    CVariantTree books = ReadBooks(tmp.file("new.vek"));
    EXPECT_EQ(books.GetCount(schema::kPlan), 5);
    EXPECT_EQ(books.GetField(schema::kJournalList, 1, schema::kJournal).str(), "Касса");

    Write(dosFile, bytes.substr(0, bytes.size() - 1));
    r = RunTool("import-dos " + dosFile + " " + tmp.file("cut.vek"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("damaged"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(tmp.file("cut.vek")));

    EXPECT_EQ(RunTool("import-dos " + tmp.file("new.vek") + " " + tmp.file("x.vek")).status, 1);
    EXPECT_EQ(RunTool("import-dos " + dosFile).status, 2);
}

TEST(VektoolDoc, NewBooksFromTheProgramFolder) {
    CTempFolder tmp;
    CBooksBuilder standard;
    standard.Account(50, 0, "Касса");
    CByteWriter w;
    w.ansiString("template");
    standard.books.Store(w);
    Write(tmp.file("standard"), w.buffer());

    RunResult r = RunTool("new " + tmp.file("a.vek") + " " + tmp.path());
    ASSERT_EQ(r.status, 0) << r.out;
    CVariantTree books = ReadBooks(tmp.file("a.vek"));
    EXPECT_EQ(books.GetField(schema::kPlan, 0, schema::kName).str(), "Касса");

    // Without a template nothing is written.
    std::filesystem::remove(tmp.file("standard"));
    r = RunTool("new " + tmp.file("b.vek") + " " + tmp.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Нет возможности открыть файл \"" + tmp.file("standard") + "\""),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(std::filesystem::exists(tmp.file("b.vek")));
}
