#include "pagectl/posting_table.h"

#include "store/schema.h"

#include "../store/books_fixture.h"

#include <gtest/gtest.h>

namespace {

Currency Rub(int64_t r) {
    return Currency::FromUnits(r);
}

// Two journals; the first has an operation type made for a period with two
// posting types (one at 50%), the second a plain type with an analytic side.
struct CPostingBooks : CBooksBuilder {
    int a60, a51, a41, a41a;
    int j1, j2, t1, t2;
    CPostingBooks() {
        a60 = Account(60, 0, "Поставщики");
        a51 = Account(51, 0, "Банк");
        a41 = Account(41, 0, "Товары");
        a41a = Analytic(a41, "ТоварА", "Товар А");
        j1 = Journal("Банк");
        j2 = Journal("Склад");
        t1 = OperType(j1, "Оплата");
        books.SetFieldById(CVariant("ПП"), schema::OperTypes(j1), t1, schema::kDoc);
        books.SetFieldById(CVariant(1), schema::OperTypes(j1), t1, schema::kPeriod);
        Posting(j1, t1, a60, a51);
        Posting(j1, t1, a60, a51, "50%");
        books.SetField(CVariant("НДС [рег. 7]"), schema::PostingTypes(j1, t1), 1, schema::kCor);
        t2 = OperType(j2, "Приход");
        Posting(j2, t2, a41, a60);
        Op(j1, t1, 200, MakeDate(2004, 3, 10), "1", "Первая");
        Op(j2, t2, 30, MakeDate(2004, 2, 1), "7", "Склад", {{a41, a41a}});
        Op(j1, t1, 100, MakeDate(2004, 2, 1), "2", "Вторая");
        books.SetField(CVariant("Март"), schema::Operations(j1), 0, schema::kPeriod);
        books.SetField(CVariant("2004"), schema::Operations(j1), 0, schema::kYear);
        books.SetField(CVariant::Double(2.5), schema::Operations(j1), 0, schema::kAmount);
        books.SetField(CVariant("Накладная"), schema::Operations(j2), 0, schema::kDocType);
    }
    void Op(int j, int t, int64_t sum, double date, const char* doc, const char* comment,
            const std::vector<std::pair<int, int>>& choices = {}) {
        Operation(j, t, Rub(sum), choices);
        std::string list = schema::Operations(j);
        int pos = books.GetCount(list) - 1;
        books.SetField(CVariant::Date(date), list, pos, schema::kDate);
        books.SetField(CVariant(doc), list, pos, schema::kDoc);
        books.SetField(CVariant(comment), list, pos, schema::kComment2);
    }
};

TEST(PostingTable, OneRowPerPostingSortedByDate) {
    CPostingBooks b;
    CVariantTree results;
    AmountStyle style;
    // A stale table is replaced, not extended.
    results.AppendItems(kPostingTable, 9);
    MakePostingTable(b.books, results, style);
    ASSERT_EQ(PostingTableCount(results), 5);

    auto row = [&](int r) {
        std::vector<std::string> f;
        for (const char* name : {"Date", "DocType", "DocNum", "Comment", "Period", "Year",
                                 "OperType", "TType", "Debit", "Credit", "Sum", "Amount"})
            f.push_back(PostingTableField(b.books, results, r, name));
        return f;
    };
    using V = std::vector<std::string>;
    // 1 February: journal order first (the second journal's operation after the
    // first journal's), then the posting types in order.
    EXPECT_EQ(row(0), (V{"01.02.2004", "ПП", "2", "Вторая", "", "", "Оплата   г.", "Проводка", "60",
                         "51", "100,00", "0.000000"}));
    EXPECT_EQ(row(1), (V{"01.02.2004", "ПП", "2", "Вторая", "", "", "Оплата   г.", "НДС [рег. 7]",
                         "60", "51", "50,00", "0.000000"}));
    EXPECT_EQ(row(2), (V{"01.02.2004", "Накладная", "7", "Склад", "", "", "Приход", "Проводка",
                         "41-ТоварА", "60", "30,00", "0.000000"}));
    EXPECT_EQ(row(3), (V{"10.03.2004", "ПП", "1", "Первая", "Март", "2004", "Оплата Март 2004 г.",
                         "Проводка", "60", "51", "200,00", "2.500000"}));
    EXPECT_EQ(row(4)[10], "100,00");
    // Other names reach the posting type the row came from.
    EXPECT_EQ(PostingTableField(b.books, results, 1, "_Factor"), "50%");
    EXPECT_EQ(PostingTableField(b.books, results, 1, "_Debit12"), ""); // not a text
    EXPECT_EQ(PostingTableField(b.books, results, 5, "Date"), "");
    EXPECT_EQ(PostingTableField(b.books, results, -1, "_Factor"), "");

    // Sums follow the amount style of the moment the table is made.
    SetCYToStr(style, 2, "-", ",");
    MakePostingTable(b.books, results, style);
    EXPECT_EQ(PostingTableField(b.books, results, 3, "Sum"), "-");
}

TEST(PostingTable, ScriptsAnnotatePostingTypesButNotTheirPostings) {
    CPostingBooks b;
    CVariantTree results;
    MakePostingTable(b.books, results, AmountStyle{});
    const std::string table = schema::PostingTypes(b.j1, b.t1);

    EXPECT_TRUE(SetPostingTypeField(b.books, results, "строка 5", 1, "Mark"));
    EXPECT_EQ(b.books.GetField(table, 1, "Mark"), CVariant("строка 5"));
    EXPECT_EQ(PostingTableField(b.books, results, 1, "Mark"), "строка 5");
    // Row 4 is the same posting type of another operation.
    EXPECT_EQ(PostingTableField(b.books, results, 4, "Mark"), "строка 5");
    EXPECT_FALSE(SetPostingTypeField(b.books, results, "строка 5", 4, "Mark"));

    for (const char* name :
         {"_Cor", "_Debit12", "_Debit3", "_Credit12", "_Credit3", "_Factor", ""}) {
        EXPECT_FALSE(SetPostingTypeField(b.books, results, "7", 1, name)) << name;
    }
    EXPECT_EQ(b.books.GetField(table, 1, schema::kFactor), CVariant("50%"));
    EXPECT_FALSE(SetPostingTypeField(b.books, results, "x", 9, "Mark"));
    // Setting "" where nothing is stored changes nothing.
    EXPECT_FALSE(SetPostingTypeField(b.books, results, "", 0, "Other"));
}

TEST(PostingTable, CheckList) {
    CCheckList list;
    EXPECT_EQ(list.First(), -1);
    EXPECT_EQ(list.Next(), -1);
    list.Add(4);
    list.Add(2);
    EXPECT_EQ(list.First(), 4);
    EXPECT_EQ(list.Next(), 2);
    EXPECT_EQ(list.Next(), -1);
    EXPECT_EQ(list.Next(), -1);
    EXPECT_EQ(list.First(), 4);
    list.Clear();
    EXPECT_EQ(list.First(), -1);
}

} // namespace
