/*
 * Tests the amount-to-text helpers. AbcSum spells a typed amount in Russian words, AbcNumber
 * spells a small number in a case and gender, and CYToStr and RoundCY format and round under an
 * AmountStyle that SetCYToStr sets. Sum and StrToCY convert typed text, and the month and date
 * helpers name months and dates. Currency is a raw integer of ten-thousandths, so the largest
 * amount is 922 337 203 685 477,5807, shown as ,58.
 */
#include "pagectl/amount_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

// One ruble is 10000 raw and one kopeck is 100. The kopecks take the sign of the rubles, so
// Cy(-1234567, 89) is -1234567,89. With zero rubles the kopecks stay positive, since -0 is 0.
Currency Cy(int64_t rubles, int kopecks = 0) {
    return Currency::FromRaw(rubles * 10000 + int64_t{rubles < 0 ? -kopecks : kopecks} * 100);
}

// Zero and non-numbers give empty text, and a trailing '=' drops the kopecks phrase. The number
// words agree with the noun, as in "одна тысяча" against "один миллион". ",585" at the top of the
// range fails because 477,5850 is above the largest raw 477,5807.
TEST(AmountText, AbcSumWritesEveryGrammaticalClass) {
    const struct {
        const char* in;
        const char* words;
    } cases[] = {
        {"1 234,56", "Одна тысяча двести тридцать четыре рубля 56 копеек"},
        {"21,01", "Двадцать один рубль 01 копейка"},
        {"0,15", "Ноль рублей 15 копеек"},
        {"0", ""},
        {"0=", ""},
        {"abc", ""},
        {"2 000 000=", "Два миллиона рублей"},
        {"1", "Один рубль 00 копеек"},
        {"2", "Два рубля 00 копеек"},
        {"4,02", "Четыре рубля 02 копейки"},
        {"5,05", "Пять рублей 05 копеек"},
        {"11,11", "Одиннадцать рублей 11 копеек"},
        {"12,12", "Двенадцать рублей 12 копеек"},
        {"14,14", "Четырнадцать рублей 14 копеек"},
        {"20,20", "Двадцать рублей 20 копеек"},
        {"22,22", "Двадцать два рубля 22 копейки"},
        {"101,10", "Сто один рубль 10 копеек"},
        {"111,21", "Сто одиннадцать рублей 21 копейка"},
        {"212", "Двести двенадцать рублей 00 копеек"},
        {"1000=", "Одна тысяча рублей"},
        {"2000=", "Две тысячи рублей"},
        {"5000=", "Пять тысяч рублей"},
        {"11000=", "Одиннадцать тысяч рублей"},
        {"21 000=", "Двадцать одна тысяча рублей"},
        {"22 000=", "Двадцать две тысячи рублей"},
        {"111 000=", "Сто одиннадцать тысяч рублей"},
        {"3 004,13", "Три тысячи четыре рубля 13 копеек"},
        {"1 000 001=", "Один миллион один рубль"},
        {"1 001 000=", "Один миллион одна тысяча рублей"},
        {"40 000 000,03", "Сорок миллионов рублей 03 копейки"},
        {"3 000 000 000=", "Три миллиарда рублей"},
        {"21 000 000 000=", "Двадцать один миллиард рублей"},
        {"5 000 000 000 000=", "Пять триллионов рублей"},
        {"922 337 203 685 477,58",
         "Девятьсот двадцать два триллиона триста тридцать семь миллиардов двести три "
         "миллиона шестьсот восемьдесят пять тысяч четыреста семьдесят семь рублей 58 "
         "копеек"},
        {"12.995", "Тринадцать рублей 00 копеек"}, // kopecks rounded on the third digit
        {"-5", "Минус пять рублей 00 копеек"},
        // Texts that are no amount, or one beyond the range, are an error,
        // never the words of some other amount or nothing at all.
        {"1E+300", "Ошибочная денежная сумма"},
        {"1E-05", "Ошибочная денежная сумма"},
        {"12 руб. 50", "Ошибочная денежная сумма"},
        {"1 000 000 000 000 000", "Ошибочная денежная сумма"},
        {"99999999999999999999=", "Ошибочная денежная сумма"},
        {"922 337 203 685 477,585", "Ошибочная денежная сумма"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbcSum(c.in), c.words) << c.in;
}

// Only 1 to 999 are spelled out. 0 gives "нет", while 1000 and negatives come back as digits. Case
// 1 and case 2 give forms such as "один" and "одного", and gender 2 gives "одна" and "две".
TEST(AmountText, AbcNumberInCasesAndGenders) {
    const struct {
        int n, grammaticalCase, gender;
        const char* words;
    } cases[] = {
        {2, 1, 2, "две"},
        {2, 2, 1, "двух"},
        {1000, 1, 1, "1000"},
        {-5, 1, 1, "-5"},
        {0, 1, 1, "нет"},
        {1, 1, 1, "один"},
        {1, 1, 2, "одна"},
        {1, 2, 1, "одного"},
        {1, 2, 2, "одной"},
        {12, 1, 1, "двенадцать"},
        {21, 2, 2, "двадцати одной"},
        {70, 1, 2, "семьдесят"},
        {111, 1, 1, "сто одиннадцать"},
        {340, 2, 1, "трёхсот сорока"},
        {415, 2, 1, "четырехсот пятнадцати"},
        {999, 2, 1, "девятисот девяноста девяти"},
        {100, 2, 2, "ста"},
        {203, 1, 1, "двести три"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbcNumber(c.n, c.grammaticalCase, c.gender), c.words) << c.n;
}

// Scale 0 shows kopecks, and scales 1, 2 and 3 show rubles, thousands and millions, rounding
// halves away from zero. Cy(0, 50) gives 1, Cy(-1234567, 89) gives -1 234 568, and -0,40 gives 0
// with no minus. At scale 3 INT64_MIN is -922 337 203,685 million, which shows as -922 337 204.
TEST(AmountText, CYToStrInEveryScale) {
    AmountStyle style;
    const struct {
        Currency amount;
        int scale;
        const char* text;
    } cases[] = {
        {Cy(1234567, 89), 0, "1 234 567,89"},
        {Cy(1234567, 89), 1, "1 234 568"},
        {Cy(1234567, 89), 2, "1 235"},
        {Cy(1234567, 89), 3, "1"},
        {Cy(0), 0, "0,00"},
        {Cy(0), 1, "0"},
        {Cy(0), 2, "0"},
        {Cy(0), 3, "0"},
        {Cy(0, 50), 0, "0,50"},
        {Cy(0, 50), 1, "1"},
        {Cy(0, 49), 1, "0"},
        {Cy(-1234567, 89), 1, "-1 234 568"},
        {Cy(-1234567, 89), 0, "-1 234 567,89"},
        {Cy(-0, 40), 1, "0"},
        {Cy(999999, 50), 1, "1 000 000"},
        {Cy(499, 99), 2, "0"},
        {Cy(500), 2, "1"},
        {Cy(1499999), 3, "1"},
        {Cy(1500000), 3, "2"},
        {Currency::FromRaw(INT64_MAX), 0, "922 337 203 685 477,58"},
        {Currency::FromRaw(INT64_MAX), 1, "922 337 203 685 478"},
        {Currency::FromRaw(INT64_MIN), 3, "-922 337 204"},
    };
    for (const auto& c : cases) {
        style.scale = c.scale;
        EXPECT_EQ(CYToStr(c.amount, style), c.text) << c.scale << " " << c.text;
    }
}

// SetCYToStr takes the scale, the text shown for a zero result and the kopeck delimiter. An empty
// delimiter, a digit or one starting with a space falls back to ','. A longer one keeps its first
// character, even a multi-byte one. An unknown scale such as 7 becomes 0.
TEST(AmountText, StyleSettingsAndRounding) {
    AmountStyle style;
    SetCYToStr(style, 0, "", ".");
    EXPECT_EQ(CYToStr(Cy(1234567, 89), style), "1 234 567.89");
    SetCYToStr(style, 1, "-", "");
    EXPECT_EQ(style.delimiter, ",");
    EXPECT_EQ(CYToStr(Cy(0, 10), style), "-");
    for (const char* d : {"5", " x"}) {
        SetCYToStr(style, 0, "", d);
        EXPECT_EQ(style.delimiter, ",") << d;
    }
    SetCYToStr(style, 0, "", "—x");
    EXPECT_EQ(CYToStr(Cy(3, 5), style), "3—05");
    SetCYToStr(style, 7, "", ",");
    EXPECT_EQ(style.scale, 0);

    // Rounding is off until switched on.
    SetCYToStr(style, 2, "-", "/");
    EXPECT_EQ(RoundCY(Cy(1234567, 89), style), Cy(1234567, 89));
    style.rounding = true;
    // At scale 2, 1 234 567,89 rounds to whole thousands, giving 1 235 000. 499 rounds to 0, and
    // at scale 3, 2 500 000 rounds half up to 3 000 000.
    EXPECT_EQ(RoundCY(Cy(1234567, 89), style), Cy(1235000));
    EXPECT_EQ(RoundCY(Cy(-1234567, 89), style), Cy(-1235000));
    EXPECT_EQ(RoundCY(Cy(499), style), Cy(0));
    SetCYToStr(style, 3, "", ",");
    EXPECT_EQ(RoundCY(Cy(2500000), style), Cy(3000000));
    SetCYToStr(style, 0, "", "/");
    EXPECT_EQ(RoundCY(Cy(12, 34), style), Cy(12, 34));
    SetCYToStr(style, 1, "", ",");
    EXPECT_EQ(RoundCY(Cy(12, 50), style), Cy(13));
}

TEST(AmountText, SumAndStrToCY) {
    // A second argument of 1 groups digits with spaces, and a dash always goes before the kopecks.
    // Kopecks are cut to two digits, and zero gives the empty text.
    EXPECT_EQ(Sum("1234,56", 1), "1 234-56");
    EXPECT_EQ(Sum("1234,56", 0), "1234-56");
    EXPECT_EQ(Sum("1234=", 1), "1 234=");
    EXPECT_EQ(Sum("1 234 567,891", 1), "1 234 567-89");
    EXPECT_EQ(Sum("-7,5", 1), "-7-50");
    EXPECT_EQ(Sum("", 1), "");
    EXPECT_EQ(Sum("0,00", 1), "");
    EXPECT_EQ(StrToCY("1 234,567"), Cy(1234, 57));
    // Non-numbers and a lone minus convert to 0, but exponents, hex and amounts beyond the range
    // throw. Sum shows asterisks in their place, keeping its layout.
    EXPECT_EQ(StrToCY("abc"), Cy(0));
    EXPECT_EQ(StrToCY("-"), Cy(0));
    EXPECT_EQ(Sum("1e3", 1), "***-**");
    EXPECT_EQ(Sum("1 000 000 000 000 000=", 0), "***=");
    for (const char* bad : {"99999999999999999999", "1E+300", "2,5e1", "0x10"})
        EXPECT_THROW(StrToCY(bad), std::overflow_error) << bad;
}

TEST(AmountText, RoundingBeyondTheRangeIsAFailure) {
    const Currency largest = Currency::FromRaw(INT64_MAX);
    AmountStyle style;
    EXPECT_EQ(RoundCY(largest, style), largest); // rounding off: unchanged
    style.rounding = true;
    // Rubles and millions round up past the largest amount; kopecks and
    // thousands stay inside.
    for (int scale : {1, 3}) {
        SetCYToStr(style, scale, "", ",");
        EXPECT_THROW(RoundCY(largest, style), std::overflow_error) << scale;
    }
    SetCYToStr(style, 0, "", ",");
    EXPECT_EQ(RoundCY(largest, style), Cy(922337203685477, 58));
    SetCYToStr(style, 2, "", ",");
    EXPECT_EQ(RoundCY(largest, style), Cy(922337203685000));
}

TEST(AmountText, MonthsAndDates) {
    EXPECT_EQ(GetAbcMonth(1), "январь");
    EXPECT_EQ(GetAbcMonth(12), "декабрь");
    EXPECT_EQ(GetAbcMonth2(5), "мая");
    for (int bad : {0, 13, -1}) {
        EXPECT_EQ(GetAbcMonth(bad), "");
        EXPECT_EQ(GetAbcMonth2(bad), "");
        EXPECT_EQ(GetLastDay(bad, 2004), "");
    }
    EXPECT_EQ(GetLastDay(2, 2003), "28.02.2003");
    EXPECT_EQ(GetLastDay(2, 2004), "29.02.2004");
    EXPECT_EQ(GetLastDay(2, 1900), "29.02.1900");
    EXPECT_EQ(GetLastDay(11, 2004), "30.11.2004");
    EXPECT_EQ(AbcDate(MakeDate(2004, 1, 5)), "05 январь 2004 г.");
    EXPECT_EQ(AbcDate(MakeDate(2010, 12, 25) + 0.75), "25 декабрь 2010 г.");
}

} // namespace
