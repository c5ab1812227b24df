#include "store/variant.h"

#include <gtest/gtest.h>

TEST(Dates, EpochAndKnownDays) {
    EXPECT_EQ(MakeDate(1899, 12, 30), 0);
    EXPECT_EQ(MakeDate(1900, 1, 1), 2);
    EXPECT_EQ(MakeDate(2001, 1, 1), 36892);
    EXPECT_EQ(MakeDate(2024, 2, 29), 45351);
    EXPECT_EQ(MakeDate(2023, 2, 29), 0); // no such day
}

TEST(Dates, DecodeHandlesTimeAndDaysBeforeEpoch) {
    DateParts p;
    ASSERT_TRUE(DecodeDate(36892.75, p));
    EXPECT_EQ(p.year, 2001);
    EXPECT_EQ(p.month, 1);
    EXPECT_EQ(p.day, 1);
    EXPECT_EQ(p.hour, 18);
    EXPECT_EQ(p.dayOfWeek, 2); // a Monday
    ASSERT_TRUE(DecodeDate(-1.25, p));
    EXPECT_EQ(p.year, 1899);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_FALSE(DecodeDate(1e9, p));
}

TEST(Dates, VarToDateDropsTimeAndFallsBack) {
    EXPECT_EQ(VarToDate(CVariant::Date(45351.9)), 45351);
    EXPECT_EQ(VarToDate(CVariant::Date(-1.25)), -1);
    EXPECT_EQ(VarToDate(CVariant(5)), 36892);
    EXPECT_EQ(VarToDate(CVariant::Null()), 36892);
}

TEST(VariantHelpers, TypedReadersFallBack) {
    EXPECT_EQ(VarToInt(CVariant(7)), 7);
    EXPECT_EQ(VarToInt(CVariant::Short(7)), 0); // no conversion
    EXPECT_EQ(VarToInt(CVariant("7")), 0);
    EXPECT_EQ(VarToString(CVariant("Касса")), "Касса");
    EXPECT_EQ(VarToString(CVariant(1)), "");
    EXPECT_EQ(VarToCurrency(CVariant(Currency{15000})).raw, 15000);
    EXPECT_EQ(VarToCurrency(CVariant(3)).raw, 0);
}

TEST(CurrencyConversion, RoundsToFourDecimals) {
    struct Case {
        double in;
        int64_t raw;
    } cases[] = {
        {1.5, 15000},          {0.123456, 1235}, {-0.123449, -1234},
        {1234.5678, 12345678}, {1e300, 0},       {-0.0, 0},
    };
    for (auto c : cases)
        EXPECT_EQ(DoubleToCurrency(c.in).raw, c.raw) << c.in;
    EXPECT_DOUBLE_EQ(CurrencyToDouble(Currency{-12345}), -1.2345);
}

TEST(CurrencyConversion, ParseTextForms) {
    struct Case {
        const char* text;
        bool ok;
        int64_t raw;
    } cases[] = {
        {"12,5", true, 125000},
        {" -3.25 ", true, -32500},
        {"0,00005", true, 0},
        {"0,00015", true, 2},
        {"abc", false, 0},
        {"", false, 0},
        {"922337203685477,5807", true, INT64_MAX},
        {"922337203685478", false, 0},
        {"-922337203685477,5808", true, INT64_MIN},
    };
    for (auto c : cases) {
        Currency v{99};
        EXPECT_EQ(ParseCurrency(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v.raw, c.raw) << c.text;
        }
    }
}

TEST(IntegerConversion, ParseRoundsHalfToEven) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {{"42", true, 42},         {" -7 ", true, -7},
                 {"2,5", true, 2},         {"3.5", true, 4},
                 {"1e3", true, 1000},      {"x", false, 0},
                 {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN}};
    for (auto c : cases) {
        int32_t v = 99;
        EXPECT_EQ(ParseInt32(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}
