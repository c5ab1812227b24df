#include "store/dos_import.h"
#include "store/format.h"
#include "store/schema.h"
#include "tests/store/dos_fixture.h"

#include <gtest/gtest.h>

namespace {

std::string Str(const CVariantTree& t, std::string_view list, int pos, std::string_view field) {
    return t.GetField(list, pos, field).str();
}
int Int(const CVariantTree& t, std::string_view list, int pos, std::string_view field) {
    return VarToInt(t.GetField(list, pos, field));
}
std::string Date(const CVariant& v) {
    DateParts p;
    if (v.type() != VT_DATE || !DecodeDate(v.date(), p))
        return "none";
    return std::to_string(p.day) + "." + std::to_string(p.month) + "." + std::to_string(p.year);
}
std::string Money(const CVariant& v) {
    EXPECT_EQ(v.type(), VT_CY);
    return FormatMoney(v.cy());
}

} // namespace

TEST(DosImport, Signatures) {
    using namespace std::string_literals;
    const struct {
        std::string head;
        bool dos;
    } cases[] = {
        {"Zorna 024 2000\0rest"s, true}, {"Zorna 024 1998\0"s, true},
        {"Zorna 024\0"s, true},          {"vek\0"s, true},
        {"Zorna 024 xyz\0"s, false}, // the zero byte must follow the signature
        {"Zorna 0241\0"s, false},        {"vek"s, false},
        {"\x09Zorna 3.0"s, false},       {""s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDosFile(c.head), c.dos) << c.head;
}

TEST(DosImport, FactorsAsTheBooksHoldThem) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{1.5, "1,5"},   {2, "2"},         {0, "0"},
                 {0.18, "0,18"}, {-0.25, "-0,25"}, {1.0 / 3, "0,3333333333"},
                 {100, "100"},   {1e-12, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(DosFactorText(c.value), c.text) << c.value;
}

TEST(DosImport, EverySection) {
    CVariantTree t;
    std::string error;
    ASSERT_TRUE(ImportDosFile(dos::Sample().Bytes(), t, error)) << error;

    ASSERT_EQ(t.GetCount(schema::kJournalList), 2);
    EXPECT_EQ(Str(t, schema::kJournalList, 0, schema::kJournal), "Основной журнал");
    EXPECT_EQ(Str(t, schema::kJournalList, 1, schema::kJournal), "Касса");

    EXPECT_EQ(Date(t.GetProperty(schema::kDate0)), "1.1.1999");
    EXPECT_EQ(Date(t.GetProperty(schema::kDate1)), "1.1.2005");
    EXPECT_EQ(Date(t.GetProperty(schema::kDate2)), "31.3.2005");

    ASSERT_EQ(t.GetCount(schema::kPlan), 5);
    const int numbers[] = {-2, -1, 50, 51, 60};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(Int(t, schema::kPlan, p, schema::kCount1), numbers[p]);
    EXPECT_EQ(Int(t, schema::kPlan, 4, schema::kCount2), 1);
    EXPECT_EQ(Str(t, schema::kPlan, 3, schema::kName), "Расчётный счёт");
    EXPECT_EQ(Str(t, schema::kPlan, 4, schema::kName), "Поставщики +-|");

    ASSERT_EQ(t.GetCount(schema::kBegin), 2);
    EXPECT_EQ(Int(t, schema::kBegin, 1, schema::kCount12), 4);
    EXPECT_EQ(Money(t.GetField(schema::BeginLines(0), 0, schema::kDebit)), "1 500,25");
    EXPECT_EQ(Money(t.GetField(schema::BeginLines(0), 0, schema::kCredit)), "");
    EXPECT_EQ(Money(t.GetField(schema::BeginLines(1), 0, schema::kCredit)), "100,00");

    const std::string ops0 = schema::Operations(0);
    ASSERT_EQ(t.GetCount(ops0), 2);
    EXPECT_EQ(Date(t.GetField(ops0, 0, schema::kDate)), "15.2.2005");
    EXPECT_EQ(Money(t.GetField(ops0, 0, schema::kSum)), "1 200,50");
    EXPECT_EQ(Int(t, ops0, 1, schema::kOper), 1);
    EXPECT_EQ(Str(t, ops0, 0, schema::kDoc), "12345678");
    EXPECT_EQ(Str(t, ops0, 0, schema::kComment2), "Оплата по счёту 5");
    EXPECT_EQ(Date(t.GetField(schema::Operations(1), 0, schema::kDate)), "1.3.1999");

    ASSERT_EQ(t.GetCount(schema::OperTypes(0)), 2);
    EXPECT_EQ(Str(t, schema::OperTypes(0), 0, schema::kOper), "Оплата поставщику");
    const std::string cor = schema::PostingTypes(0, 0);
    ASSERT_EQ(t.GetCount(cor), 2);
    EXPECT_EQ(Int(t, cor, 0, schema::kDebit12), 4);
    EXPECT_EQ(Int(t, cor, 0, schema::kCredit12), 3);
    EXPECT_EQ(Str(t, cor, 0, schema::kFactor), "1,5");
    EXPECT_EQ(Str(t, cor, 1, schema::kFactor), "2");
    EXPECT_EQ(t.GetCount(schema::PostingTypes(0, 1)), 0);
    EXPECT_EQ(Str(t, schema::PostingTypes(1, 0), 0, schema::kFactor), "0,18");

    // Every list is built with identifiers equal to positions.
    for (std::string list : {std::string(schema::kPlan), std::string(schema::kBegin), ops0,
                             schema::OperTypes(0), cor, std::string(schema::kJournalList)})
        for (int p = 0; p < t.GetCount(list); ++p)
            EXPECT_EQ(t.GetItemId(list, p), p) << list;
}

TEST(DosImport, TextsFillingTheirFieldsStopAtTheirLength) {
    dos::File f = dos::Sample();
    f.journals[0].operations[0].comment = std::string(42, 'x');
    f.journals[0].types[0].name = std::string(42, 'y') + "";
    CVariantTree t;
    std::string error;
    ASSERT_TRUE(ImportDosFile(f.Bytes(), t, error)) << error;
    EXPECT_EQ(Str(t, schema::Operations(0), 0, schema::kComment2), std::string(42, 'x'));
    EXPECT_EQ(Str(t, schema::OperTypes(0), 0, schema::kOper), std::string(42, 'y'));
}

TEST(DosImport, EveryCutIsRefusedAndLeavesNothing) {
    const std::string bytes = dos::Sample().Bytes();
    for (size_t n = 0; n < bytes.size(); ++n) {
        CVariantTree t;
        t.SetProperty(CVariant(1), "_Old");
        std::string error;
        ASSERT_FALSE(ImportDosFile(std::string_view(bytes).substr(0, n), t, error)) << n;
        EXPECT_EQ(t.GetSize(), 0u) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    CVariantTree t;
    std::string error;
    EXPECT_TRUE(ImportDosFile(bytes + "trailing bytes", t, error)) << error;
}

TEST(DosImport, CountsBeyondTheirSectionsAreRefused) {
    using dos::File;
    using dos::Record;
    const auto chartCount = [] {
        File f = dos::Sample();
        std::string bytes = f.Bytes();
        // The chart's count sits after the header, the journal and date sections.
        size_t at = 256 + 4 + 2 + 48 * f.journals.size() + 4 + 18 + 4;
        bytes[at] = 6; // five records are there
        return bytes;
    };
    const auto tooManyPostings = [] {
        File f = dos::Sample();
        std::string bytes = f.Bytes();
        // The last record of the file is the operation type "Выдача".
        bytes[bytes.size() - 108 + 46] = 6;
        return bytes;
    };
    const auto shortDates = [] {
        File f;
        std::string bytes = f.Bytes();
        std::string cut = bytes.substr(0, 256) + File::Section(File::Records({})) +
                          File::Section(std::string(17, '\1')) + bytes.substr(256 + 6 + 4 + 18);
        return cut;
    };
    for (const std::string& bytes : {chartCount(), tooManyPostings(), shortDates()}) {
        CVariantTree t;
        std::string error;
        EXPECT_FALSE(ImportDosFile(bytes, t, error));
        EXPECT_EQ(t.GetSize(), 0u);
        EXPECT_FALSE(error.empty());
    }
}

TEST(DosImport, AnEmptyFileHasNoLists) {
    dos::File f;
    f.dates[0][0] = 0; // no day: no date
    CVariantTree t;
    std::string error;
    ASSERT_TRUE(ImportDosFile(f.Bytes(), t, error)) << error;
    EXPECT_TRUE(t.GetProperty(schema::kDate0).isNull());
    EXPECT_EQ(Date(t.GetProperty(schema::kDate1)), "1.1.2005");
    EXPECT_EQ(t.GetCount(schema::kJournalList), 0);
    EXPECT_EQ(t.GetCount(schema::kPlan), 0);
}
