#include "store/format.h"
#include "store/prompt.h"
#include "store/typed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TypedText, WhatWindows1251CannotHoldIsRefusedByName) {
    const std::string longName(10000, 'x');
    struct Case {
        std::string text;
        const char* named; // "" when the text may be stored
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"ООО «Ромашка» № 5 — €, ‰", ""},
        {longName, ""},
        {"Касса 😀", "«😀»"},
        {"中文 и 中", "«中», «文»"},
        {"Tab\there", "код 9"},
        {"line\r\nbreak", "код 13, код 10"},
        {std::string("nul\0x", 5), "код 0"},
        {"del\x7f", "код 127"},
        {"\xff broken", "«\xEF\xBF\xBD»"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnstorableCharacters(c.text), c.named) << c.text.substr(0, 40);
        CScriptedPrompt prompt;
        const bool taken = CheckTypedText(c.text, "&Наименование", prompt);
        EXPECT_EQ(taken, std::string(c.named).empty()) << c.text.substr(0, 40);
        if (!taken) {
            ASSERT_EQ(prompt.messages.size(), 1u);
            EXPECT_EQ(prompt.messages[0].text,
                      std::string("Поле \"Наименование\" содержит знаки, которые нельзя записать в "
                                  "книги: ") +
                          c.named + ".\nУдалите или замените их.");
            EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
        } else {
            EXPECT_TRUE(prompt.messages.empty());
        }
    }
    // A page of foreign text is named by its first ten letters.
    EXPECT_EQ(UnstorableCharacters("一二三四五六七八九十百千"),
              "«一», «二», «三», «四», «五», «六», «七», «八», «九», «十»...");
}

TEST(TypedText, AnAmountIsReadWholeAndStoredAsChecked) {
    struct Case {
        const char* text;
        bool taken;
        int64_t raw;       // the amount taken
        const char* shown; // what the field shows once left
    } cases[] = {
        {"", true, 0, ""},
        {"   ", true, 0, ""},
        {"1 234,50", true, 12345000, "1 234,50"},
        {"7=5", true, 75000, "7,50"},
        {"-0,07", true, -700, "-0,07"},
        {"1e3", false, 0, "1e3"},
        {"1E3", false, 0, "1E3"},
        {"0x10", false, 0, "0x10"},
        {"+5", false, 0, "+5"},
        {"12,5 руб.", false, 0, "12,5 руб."},
        {"１２", false, 0, "１２"},
        {"5\x01", false, 0, "5\x01"},
        // The range of currency: its largest amount in kopecks, and past it.
        {"922 337 203 685 477,58", true, 9223372036854775800, "922 337 203 685 477,58"},
        {"922 337 203 685 477,59", false, 0, "922 337 203 685 477,59"},
        {"-922 337 203 685 477,58", true, -9223372036854775800, "-922 337 203 685 477,58"},
        {"99999999999999999999", false, 0, "99999999999999999999"},
    };
    for (const Case& c : cases) {
        CScriptedPrompt prompt;
        Currency amount = Currency::FromRaw(1);
        EXPECT_EQ(CheckTypedAmount(c.text, "&Дебет", amount, prompt), c.taken) << c.text;
        EXPECT_EQ(amount.raw, c.raw) << c.text;
        EXPECT_EQ(MoneyFieldText(c.text), c.shown) << c.text;
        if (c.taken) {
            EXPECT_TRUE(prompt.messages.empty()) << c.text;
            // What the field shows reads back as the amount taken.
            EXPECT_EQ(ParseMoney(MoneyFieldText(c.text)).raw, c.raw) << c.text;
        } else {
            ASSERT_EQ(prompt.messages.size(), 1u) << c.text;
            EXPECT_EQ(prompt.messages[0].text, "Неверная сумма в поле \"Дебет\"");
        }
    }
}

} // namespace
