// vektool example: the demo books from the template and a readable source.
#include "store/schema.h"
#include "store/store_file.h"
#include "tests/common/temp_folder.h"
#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const char* kSource = "[Даты] 01.01.2026 | 01.01.2026 | 31.03.2026\n"
                      "[Параметры]\nОрганизация.ИНН | 7701234567\n"
                      "[Остатки]\n51 | 1 000,00 |\n80 | | 1 000,00\n"
                      "[Операции] Журнал\n"
                      "12.01.2026 | Получение наличных в банке | 300,00 | 1 | В кассу\n"
                      "[Документы] ПКО\nДокумент | 12.01.2026 | 1 | Иванов\n"
                      "Строка1 = Бумага \\t пачка \\t 2\n_Sum = 21,01\n";

class Example : public ::testing::Test {
protected:
    RunResult Run(const std::string& source) {
        std::ofstream(temp.file("example.txt"), std::ios::binary) << source;
        return RunTool("example " + std::string(VEK_PROGRAMDIR_BUILD) + "/standard " +
                       temp.file("example.txt") + " " + temp.file("out.vek"));
    }
    CTempFolder temp;
};

TEST_F(Example, TheSourceBecomesBooksWithBalancesOperationsAndDocuments) {
    const RunResult r = Run(kSource);
    ASSERT_EQ(r.status, 0) << r.out;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(temp.file("out.vek"), bytes));
    CVariantTree books;
    StoreFileInfo info;
    ASSERT_TRUE(LoadAnyStoreFile(bytes, books, info));
    EXPECT_EQ(info.kind, StoreFileKind::Books);
    EXPECT_EQ(VarToDate(books.GetProperty(schema::kDate2)), MakeDate(2026, 3, 31));
    EXPECT_EQ(VarToString(books.GetProperty("Организация.ИНН")), "7701234567");
    EXPECT_EQ(books.GetCount(schema::kBegin), 2);
    const std::string ops = schema::Operations(books.GetItemId(schema::kJournalList, 0));
    ASSERT_EQ(books.GetCount(ops), 1);
    EXPECT_EQ(VarToCurrency(books.GetField(ops, 0, schema::kSum)), Currency::FromUnits(300));
    EXPECT_EQ(VarToString(books.GetField(ops, 0, schema::kComment2)), "В кассу");
    ASSERT_EQ(books.GetCount("_D.ПКО"), 1);
    const std::string doc = "ПКО." + std::to_string(books.GetItemId("_D.ПКО", 0)) + ".";
    EXPECT_EQ(VarToString(books.GetProperty(doc + "_AbcDate")), "12 января 2026 г.");
    EXPECT_EQ(VarToString(books.GetProperty(doc + "_AbcSum1")), "Двадцать один рубль 01 копейка");
    EXPECT_EQ(VarToString(books.GetProperty(doc + "Строка1")), "Бумага\tпачка\t2");
}

TEST_F(Example, ASourceThatMakesNoSenseIsRefusedAtItsLine) {
    struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"80 | | 1 000,00", "80 | | 999,00", "do not balance: debit 1 000,00, credit 999,00"},
        {"51 | 1 000,00 |", "51-77 | 1 000,00 |", ":5: no account \"51-77\""},
        {"Получение наличных в банке", "Получение", ":8: no operation type \"Получение\""},
        {"12.01.2026 | Получение", "31.02.2026 | Получение", "no such day 31.02.2026"},
        {"[Операции] Журнал", "[Операции] Банк", "no journal \"Банк\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::string source = kSource;
        source.replace(source.find(c.from), std::string(c.from).size(), c.to);
        const RunResult r = Run(source);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

} // namespace
