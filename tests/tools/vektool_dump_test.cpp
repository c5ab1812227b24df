#include "store/variant_tree.h"
#include "tests/common/temp_path.h"
#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string TempPath(const char* name) {
    return TestTempPath(name);
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(VektoolDump, PrintsSortedEntriesOfEachFileForm) {
    CVariantTree t;
    t.AppendItem("_Plan");
    t.SetField(CVariant("Касса"), "_Plan", 0, "_Name");
    t.SetField(CVariant(50), "_Plan", 0, "_Count1");
    t.SetProperty(CVariant(Currency{-12345}), "_SBDT");
    CByteWriter store;
    t.Store(store);

    CByteWriter books;
    books.ansiString("Zorna 3.0");
    books.bytes(store.buffer());
    CByteWriter exchange;
    exchange.i32(1);
    exchange.i32(0);
    exchange.bytes(store.buffer());

    struct Case {
        const char* kind;
        std::string bytes;
    } cases[] = {{"books", books.buffer()},
                 {"catalogue", store.buffer()},
                 {"exchange, returned 1, changed 0", exchange.buffer()}};
    for (const auto& c : cases) {
        std::string path = TempPath("vektool_dump_test.bin");
        Write(path, c.bytes);
        RunResult r = RunTool("dump " + path);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(std::string(": ") + c.kind), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("/@F:_Plan:0:_Count1 = i4:50\n/@F:_Plan:0:_Name = str:\"Касса\"\n"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("/@P:_SBDT = cy:-1.2345"), std::string::npos) << r.out;
        std::remove(path.c_str());
    }
}

TEST(VektoolDump, DamagedOrMissingFileFails) {
    std::string path = TempPath("vektool_damaged.bin");
    Write(path, std::string("\x09Zorna 3.0\x05\x00\x00\x00\x03", 15));
    RunResult r = RunTool("dump " + path);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("damaged"), std::string::npos);
    std::remove(path.c_str());
    EXPECT_EQ(RunTool("dump /nonexistent/file.vek").status, 2);
    EXPECT_EQ(RunTool("nosuchcommand").status, 2);
}
