#include "books_fixture.h"
#include "journals/operation_rows.h"

#include <gtest/gtest.h>

using namespace schema;

namespace {

class OperationRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        a41 = f.Account(41, 0, "Товары");
        f.Analytic(a41, std::string(kOthers));
        item = f.Analytic(a41, "ТоварА");
        a60 = f.Account(60, 0, "Поставщики");
        a19 = f.Account(19, 0, "НДС");
        j = f.Journal("Покупки");
    }
    std::vector<COperationRow> Rows(int rec, bool taxInfo = false) {
        return OperationRows(f.books, 0, rec, false, taxInfo);
    }
    void Set(int rec, std::string_view field, const CVariant& value) {
        f.books.SetField(value, Operations(j), rec, field);
    }

    CBooksFixture f;
    int a41 = 0, item = 0, a60 = 0, a19 = 0, j = 0;
};

TEST_F(OperationRowsTest, OneUnnamedPostingStaysOnTheOperationsRow) {
    const int t = f.OperType(j, "Оприходование");
    f.books.SetField(CVariant(std::string("Накл")), OperTypes(j), 0, kDoc);
    f.Posting(j, t, a41, a60, "1", 0, 0, "");
    f.Operation(j, t, Day(2024, 2, 3), 120, {{a41, item}});
    Set(0, kDoc, CVariant(std::string("17")));
    Set(0, kComment1, CVariant(std::string("от Иванова")));

    const auto rows = Rows(0);
    ASSERT_EQ(rows.size(), 1u);
    const std::string want[kOperationColumns] = {
        "1", "03.02.2024", "Накл", "17", "Оприходование (от Иванова)", "41-ТоварА", "60", "120,00"};
    for (int c = 0; c < kOperationColumns; ++c)
        EXPECT_EQ(rows[0].cells[c], want[c]) << c;
    EXPECT_EQ(OperationCaption(f.books, 0, 0), "Операция 1 в журнале \"Покупки\"");
}

TEST_F(OperationRowsTest, PeriodCommentAndNamedPostingsGetRowsOfTheirOwn) {
    const int t = f.OperType(j, "Аренда");
    f.books.SetField(CVariant(1), OperTypes(j), 0, kPeriod);
    f.Posting(j, t, a41, a60, "1", 0, 0, "Аренда [стр. 4]");
    f.Posting(j, t, a19, a60, "18%", 0, 0, "НДС");
    f.Operation(j, t, Day(2024, 3, 31), 1000);
    Set(0, kDocType, CVariant(std::string("Акт")));
    Set(0, kPeriod, CVariant(std::string("март")));
    Set(0, kYear, CVariant(std::string("2024")));
    Set(0, kComment2, CVariant(std::string("по договору 5")));

    const auto rows = Rows(0);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells[2], "Акт"); // the type has no document of its own
    EXPECT_EQ(rows[0].cells[4], "Аренда март 2024 г.");
    EXPECT_EQ(rows[0].cells[7], "");
    EXPECT_EQ(rows[1].cells[4], "по договору 5");
    EXPECT_EQ(rows[1].cells[7], "1 000,00");
    EXPECT_EQ(rows[2].cells[4], "      Аренда ");
    EXPECT_EQ(rows[2].cells[5], "41-Другие");
    EXPECT_EQ(rows[3].cells[4], "      НДС");
    EXPECT_EQ(rows[3].cells[5], "19");
    EXPECT_EQ(rows[3].cells[7], "180,00");
    EXPECT_EQ(Rows(0, true)[2].cells[4], "      Аренда [стр. 4]");

    Set(0, kComment1, CVariant(std::string("склад")));
    Set(0, kPeriod, CVariant(std::string("")));
    EXPECT_EQ(Rows(0)[0].cells[4], "Аренда ... 2024 г. (склад)");
    EXPECT_TRUE(Rows(1).empty());
    EXPECT_TRUE(OperationRows(f.books, 3, 0, false, false).empty());
}

} // namespace
