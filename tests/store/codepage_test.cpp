#include "store/codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(Codepage, KnownLetters) {
    EXPECT_EQ(Utf8ToAnsi("Журнал"), "\xC6\xF3\xF0\xED\xE0\xEB");
    EXPECT_EQ(Utf8ToAnsi("Ёё№"), "\xA8\xB8\xB9");
    EXPECT_EQ(AnsiToUtf8("\xC0\xFF"), "Ая");
}

TEST(Codepage, UnmappableBecomesQuestionMark) {
    EXPECT_EQ(Utf8ToAnsi("a中b"), "a?b");
    EXPECT_EQ(Utf8ToAnsi("x\xFFy"), "x?y"); // malformed UTF-8
    EXPECT_EQ(AnsiSafe("Счёт 中"), "Счёт ?");
}

TEST(Codepage, Utf16KeepsSurrogatesAndLoneHalves) {
    std::u16string s = u"A\U0001F600Б";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(s)), s);
    std::u16string lone = {u'x', static_cast<char16_t>(0xD800), u'y'};
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(lone)), lone);
}

TEST(Codepage, CompareUsesWindows1251Order) {
    // "ё" (0xB8) sorts before "а" (0xE0) in the code page, after "я" in Unicode.
    EXPECT_LT(CompareAnsi("ё", "а"), 0);
    EXPECT_LT(CompareAnsi("А", "Б"), 0);
    EXPECT_EQ(CompareAnsi("Иванов", "Иванов"), 0);
    EXPECT_LT(CompareAnsi("Z", "А"), 0);
}
