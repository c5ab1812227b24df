#include "store/bytes.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_folder.h"
#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(VektoolLists, PrintsEveryEntryWithItsKindCountAndFiles) {
    CTempFolder temp;
    CVariantTree catalogue;
    auto add = [&](std::string_view list, std::string_view field, const char* name, int menu) {
        const int pos = catalogue.GetCount(list);
        catalogue.AppendItem(list);
        catalogue.SetField(CVariant(name), list, pos, field);
        if (menu >= 0)
            catalogue.SetField(CVariant(menu), list, pos, schema::kMenu);
    };
    add(schema::kAccList, schema::kAcc, "Налоги", 1);
    add(schema::kAccList, schema::kAcc, "НДС", 0);
    add(schema::kAccList, schema::kAcc, "", 0);
    add(schema::kDataList, schema::kData, "Фирма", -1);
    add(schema::kDocList, schema::kDoc, "Счета", -1);
    CByteWriter out;
    catalogue.Store(out);
    ASSERT_TRUE(WriteFileAtomically(temp.file("htmlist"), out.buffer()));
    for (const char* file : {"НДС.3.htm", "Фирма.2.htm", "Счета.1.txt"})
        std::ofstream(temp.file(file)) << "x";

    const RunResult r = RunTool("lists " + temp.path());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "reports\t0\tfolder\tНалоги\t1\n"
              "reports\t1\treport\tНДС\t0\tНДС.3.htm\tpresent\tНДС.4.htm\tmissing\n"
              "reports\t2\tseparator\t\t0\n"
              "datasets\t0\tentry\tФирма\t0\tФирма.2.htm\tpresent\n"
              "docjournals\t0\tentry\tСчета\t0\tСчета.1.htm\tmissing\tСчета.1.txt\tpresent\n");

    // A folder without a catalogue, a damaged catalogue, a wrong call.
    EXPECT_EQ(RunTool("lists " + temp.file("nothing")).status, 1);
    std::ofstream(temp.file("htmlist"), std::ios::trunc) << "\x05";
    EXPECT_EQ(RunTool("lists " + temp.path()).status, 1);
    EXPECT_EQ(RunTool("lists a b").status, 2);
}

} // namespace
