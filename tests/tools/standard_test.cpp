// The delivered template of new sets of books and the tool that builds it.
#include "store/bytes.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

int RunVektool(const std::string& args, std::string& out) {
    const std::string cmd = std::string(VEKTOOL_PATH) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    out.clear();
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int raw = pclose(p);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Temp(const std::string& name) {
    return TestTempPath(("vek_standard_test_" + name));
}

// The account code of a "_Plan" id, e.g. "60-01".
std::string CodeOf(const CVariantTree& t, int id) {
    const int pos = t.FindItem(schema::kPlan, id);
    return AccountCode(VarToInt(t.GetField(schema::kPlan, pos, schema::kCount1)),
                       VarToInt(t.GetField(schema::kPlan, pos, schema::kCount2)), false);
}

} // namespace

TEST(Standard, DeliveredChartAndJournal) {
    const std::string out = Temp("standard");
    std::string text;
    ASSERT_EQ(RunVektool("standard " VEK_SOURCE_DIR "/app/programdir/standard.txt " + out, text), 0)
        << text;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(out, bytes));
    CByteReader in(bytes);
    in.ansiString(); // the leading string of a template is not read
    CVariantTree t;
    ASSERT_TRUE(t.Load(in));
    EXPECT_EQ(in.remaining(), 0u);

    // Synthetic accounts in ascending order, each subaccount after its account.
    const int n = t.GetCount(schema::kPlan);
    std::map<std::string, std::string> names;
    std::pair<int, int> last{0, 0};
    for (int i = 0; i < n; ++i) {
        const int a = VarToInt(t.GetField(schema::kPlan, i, schema::kCount1));
        const int s = VarToInt(t.GetField(schema::kPlan, i, schema::kCount2));
        EXPECT_LT(last, std::make_pair(a, s));
        if (s) {
            EXPECT_TRUE(names.count(AccountCode(a, 0, false)));
        }
        last = {a, s};
        names[AccountCode(a, s, false)] = VarToString(t.GetField(schema::kPlan, i, schema::kName));
    }
    EXPECT_EQ(names["01"], "Основные средства");
    EXPECT_EQ(names["51"], "Расчётные счета");
    EXPECT_EQ(names["60-02"], "Авансы выданные");
    EXPECT_EQ(names["68-02"], "Налог на добавленную стоимость");
    EXPECT_EQ(names["99"], "Прибыли и убытки");
    EXPECT_TRUE(names.count("76-01"));

    // One journal "Журнал"; the VAT operation posts 19-03 / 60-01 with 20/120.
    ASSERT_EQ(t.GetCount(schema::kJournalList), 1);
    EXPECT_EQ(VarToString(t.GetField(schema::kJournalList, 0, schema::kJournal)), "Журнал");
    const int j = t.GetItemId(schema::kJournalList, 0);
    const std::string types = schema::OperTypes(j);
    bool vat = false;
    for (int i = 0; i < t.GetCount(types); ++i) {
        if (VarToString(t.GetField(types, i, schema::kOper)) != "НДС по приобретённым ценностям")
            continue;
        const std::string cor = schema::PostingTypes(j, t.GetItemId(types, i));
        ASSERT_EQ(t.GetCount(cor), 1);
        EXPECT_EQ(CodeOf(t, VarToInt(t.GetField(cor, 0, schema::kDebit12))), "19-03");
        EXPECT_EQ(CodeOf(t, VarToInt(t.GetField(cor, 0, schema::kCredit12))), "60-01");
        EXPECT_EQ(VarToString(t.GetField(cor, 0, schema::kFactor)), "20/120");
        vat = true;
    }
    EXPECT_TRUE(vat);
    std::filesystem::remove(out);
}

TEST(Standard, RefusesSourcesThatMakeNoSense) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"[Счета]\n60 | Расчёты\n51 | Банк\n", "line 3: account 51 out of order"},
        {"[Счета]\n60-01 | Поставщики\n", "line 2: subaccount 60-01 without its account"},
        {"[Счета]\n60 | А\n60 | Б\n", "line 3: account 60 twice"},
        {"[Счета]\n6x | А\n", "bad account code"},
        {"[Счета]\n51 | Банк\n[Журнал] Ж\nТип | Оплата\nПроводка | П | 60 | 51 | 1\n",
         "line 5: no account \"60\" in the chart"},
        {"[Счета]\n51 | Банк\n[Журнал] Ж\nПроводка | П | 51 | 51 | 1\n",
         "a posting type before its operation type"},
        {"[Счета]\n51 | Банк\n[Журнал] Ж\nТип | Т\nПроводка | П | 51 | 51 | 0\n", "factor \"0\""},
        {"60 | А\n", "text before the first section"},
    };
    const std::string src = Temp("bad.txt"), out = Temp("bad");
    for (const Case& c : cases) {
        std::ofstream(src) << c.source;
        std::filesystem::remove(out);
        std::string text;
        EXPECT_EQ(RunVektool("standard " + src + " " + out, text), 1) << c.source;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        EXPECT_FALSE(std::filesystem::exists(out)) << "nothing written from a bad source";
    }
    std::filesystem::remove(src);
}

TEST(Standard, WithoutJournalsStillHasOneAndCatalogueIsEmpty) {
    const std::string src = Temp("nojournal.txt"), out = Temp("nojournal");
    std::ofstream(src) << "# only a chart\n[Счета]\n50 | Касса\n";
    std::string text;
    ASSERT_EQ(RunVektool("standard " + src + " " + out, text), 0) << text;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(out, bytes));
    CByteReader in(bytes);
    in.ansiString();
    CVariantTree t;
    ASSERT_TRUE(t.Load(in));
    EXPECT_EQ(VarToString(t.GetField(schema::kJournalList, 0, schema::kJournal)), "Журнал");

    ASSERT_EQ(RunVektool("catalogue " + out, text), 0) << text;
    ASSERT_TRUE(ReadWholeFile(out, bytes));
    EXPECT_EQ(bytes, std::string(4, '\0'));
    std::filesystem::remove(src);
    std::filesystem::remove(out);
}
