#include "store/format.h"
#include "store/trim.h"

#include <gtest/gtest.h>

TEST(AccountCodes, Formats) {
    struct Case {
        int number, sub;
        const char* shortName;
        bool three;
        const char* code;
    } cases[] = {
        {60, 0, "", false, "60"},
        {60, 0, "", true, "060"},
        {60, 1, "", false, "60-01"},
        {60, 1, "", true, "060-01"},
        {-1, 0, "", false, "yy-yy"},
        {-2, 0, "", true, "xx-xx"},
        {41, 0, "ТоварА", false, "41-ТоварА"},
        {41, 2, "ТоварА", false, "41-02-ТоварА"},
        {41, 2, "ТоварА", true, "041-02-ТоварА"},
        {5, 123, "", false, "05-123"},
    };
    for (auto c : cases)
        EXPECT_EQ(AccountCode(c.number, c.sub, c.shortName, c.three), c.code) << c.code;
}

TEST(AccountCodes, ParsesTypedCodes) {
    struct Case {
        const char* text;
        int number, sub;
        const char* shortName;
    } cases[] = {
        {"60-01-Иванов", 60, 1, "Иванов"},
        {"60-Иванов", 60, 0, "Иванов"},
        {"60", 60, 0, ""},
        {" 6a0-0x1", 60, 1, ""},
        {"-01", 0, 1, ""},
        {"", 0, 0, ""},
        {"41-02-", 41, 2, ""},
    };
    for (auto c : cases) {
        EXPECT_EQ(CodeNumber(c.text), c.number) << c.text;
        EXPECT_EQ(CodeSubaccount(c.text), c.sub) << c.text;
        EXPECT_EQ(CodeShortName(c.text), c.shortName) << c.text;
    }
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly("0123"));
    EXPECT_FALSE(IsDigitsOnly("12a"));
}

TEST(Money, ParseAndFormat) {
    struct Case {
        const char* text;
        int64_t raw;
        const char* normal;
    } cases[] = {
        {"1 234,567", 12345700, "1 234,57"},
        {"12.995", 130000, "13,00"},
        {"-5", -50000, "-5,00"},
        {"abc", 0, ""},
        {"", 0, ""},
        {"  7=5 ", 75000, "7,50"},
        {"1000000", 10000000000, "1 000 000,00"},
        {",5", 5000, "0,50"},
        {"99,999", 1000000, "100,00"},
        {"-0,07", -700, "-0,07"},
        {"1.234.56", 12345600, "1 234,56"},
    };
    for (auto c : cases) {
        EXPECT_EQ(ParseMoney(c.text).raw, c.raw) << c.text;
        EXPECT_EQ(NormalizeMoney(c.text), c.normal) << c.text;
    }
}

TEST(Money, TypedAmountIsANumberOrRefused) {
    struct Case {
        const char* text;
        bool ok;
        int64_t raw;
    } cases[] = {
        {"", true, 0},
        {"  ", true, 0},
        {"1 234,50", true, 12345000}, // as the money text writes it
        {"1\u00a0234.5", true, 12345000},
        {"-12,3", true, -123000},
        {"12.995", true, 130000}, // kopecks, as the list shows them
        {"abc", false, 0},
        {"12,3,4", false, 0},
        {"1-50", false, 0},
        {"99999999999999999999", false, 0},
        // What is checked is what is stored: no second reading of the text.
        {"1e3", false, 0},
        {"2,5e1", false, 0},
        {"1E+300", false, 0},
        {"+5", false, 0},
        {"0x10", false, 0},
        {"-", false, 0},
        {",", false, 0},
        {",5", true, 5000},
        {"922 337 203 685 477,57", true, 9223372036854775700},
        {"922337203685477,585", false, 0}, // rounds to kopecks beyond the range
        {"-922337203685477,58", true, -9223372036854775800},
    };
    for (auto c : cases) {
        Currency v = Currency::FromUnits(7);
        EXPECT_EQ(ParseAmount(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v.raw, c.raw) << c.text;
        }
    }
}

TEST(Dates, DateText) {
    EXPECT_EQ(DateText(MakeDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(DateText(MakeDate(1999, 12, 31) + 0.75), "31.12.1999");
    EXPECT_EQ(DateText(1e9), "");
}

TEST(Money, FormatRoundsOnThirdDecimalAndGroups) {
    struct Case {
        int64_t raw;
        const char* text;
    } cases[] = {
        {0, ""},
        {12345675000, "1 234 567,50"},
        {49, ""},
        {50, "0,01"},
        {999950, "100,00"},
        {-12345, "-1,23"},
        {INT64_MAX, "922 337 203 685 477,58"},
        {INT64_MIN, "-922 337 203 685 477,58"},
    };
    for (auto c : cases)
        EXPECT_EQ(FormatMoney(Currency{c.raw}), c.text) << c.raw;
}

TEST(Factors, NormaliseAndParse) {
    EXPECT_EQ(NormalizeDecimal("0018.500"), "18,5");
    EXPECT_EQ(NormalizeDecimal(".25"), "0,25");
    EXPECT_EQ(NormalizeDecimal("1,2,3"), "1,23");
    EXPECT_EQ(NormalizeDecimal("abc"), "0");
    EXPECT_EQ(NormalizeDecimal("100"), "100");

    struct Case {
        const char* text;
        double value;
        const char* normal;
    } cases[] = {
        {"18 %", 0.18, "18%"}, {"1/3", 1.0 / 3, "1/3"},  {"2/0", 2, "2"}, {"0%", 0, "0"},
        {" 1,5 ", 1.5, "1,5"}, {"0.5/2", 0.25, "0,5/2"}, {"", 0, "0"},
    };
    for (auto c : cases) {
        Factor f = ParseFactor(c.text);
        EXPECT_DOUBLE_EQ(f.value, c.value) << c.text;
        EXPECT_EQ(f.text, c.normal) << c.text;
    }
}

TEST(TextHelpers, NumbersMonthsAndBrackets) {
    EXPECT_EQ(RemoveBracketed("Налог [стр. 5] к уплате"), "Налог  к уплате");
    EXPECT_EQ(RemoveBracketed("Без скобок ["), "Без скобок [");
    EXPECT_EQ(IntOfText(""), 0);
    EXPECT_EQ(IntOfText("12"), 12);
    EXPECT_EQ(IntOfText("x"), 0);
    EXPECT_EQ(IntOfDigits("a1b2"), 12);
    EXPECT_EQ(IntOfDigits("нет"), 0);
    EXPECT_EQ(TextOfInt(-5), "-5");
    EXPECT_EQ(DaysInMonth(2, 1900), 29);
    EXPECT_EQ(DaysInMonth(2, 2023), 28);
    EXPECT_EQ(DaysInMonth(4, 2023), 30);
    EXPECT_EQ(DaysInMonth(13, 2023), 0);
    EXPECT_EQ(MonthName(1), "января");
    EXPECT_EQ(MonthName(12), "декабря");
    EXPECT_EQ(MonthName(0), "");
}

TEST(TextHelpers, CleanUps) {
    EXPECT_EQ(CollapseWhiteSpace("  Расчёты \t с\r\n  поставщиками "), "Расчёты с поставщиками");
    EXPECT_EQ(CollapseSpacesInLines("a  \t b \r\n  c  \r\n"), "a b\r\nc");
    EXPECT_EQ(RemoveWhiteSpace(" 1 2\t3\r\n"), "123");
    EXPECT_EQ(FileNameOfText(" Акт: сверки*?/ 2024 "), "Акт сверки 2024");
}

// Each use trims its own set of blanks; what is not in the set stays.
TEST(Trim, OnlyTheNamedBlanksGo) {
    struct Case {
        std::string_view text, blanks, trimmed;
    } cases[] = {
        {" \t12,50\r\n", blank::kWhite, "12,50"},
        {" \t<P>\r\n", blank::kMarkup, "\t<P>"},
        {"\r\n  x = 1\r\n", blank::kLineEnd, "  x = 1"},
        {"  a b  ", blank::kSpace, "a b"},
        {"\r\n", blank::kSpace, "\r\n"},
        {" \r\n ", blank::kMarkup, ""},
        {"", blank::kWhite, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << c.text;
    // Blanks only: the empty view at the end, still inside the text.
    const std::string_view blanks = "   ";
    EXPECT_EQ(Trim(blanks, blank::kSpace).data(), blanks.data() + blanks.size());
}
