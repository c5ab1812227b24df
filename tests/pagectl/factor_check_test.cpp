#include "pagectl/factor_check.h"

#include "../store/books_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(FactorCheck, ComplaintsByTheFormOfTheFactor) {
    const std::string huge(400, '9');
    const struct {
        std::string factor;
        int error;
    } cases[] = {
        {"1", 0},       {"18,5", 0},     {"50 %", 0},      {"1/3", 0},       {"", 0},
        {"abc", 0},     {huge + "%", 1}, {huge + "/3", 2}, {"1/" + huge, 3}, {"2/0", 4},
        {"2/ 0,00", 4}, {"2/abc", 4},    {huge, 5},        {huge + ",5", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FactorStringError(c.factor), c.error) << c.factor;
}

TEST(FactorCheck, EachFaultyPostingTypeIsReportedOnce) {
    CBooksBuilder b;
    const int a = b.Account(60, 0, "Поставщики"), c = b.Account(51, 0, "Банк");
    const int j1 = b.Journal("Банк"), j2 = b.Journal("Касса");
    const int t1 = b.OperType(j1, "Оплата"), t2 = b.OperType(j2, "Выдача");
    b.Posting(j1, t1, a, c, "1");
    b.Posting(j1, t1, a, c, "5/0");
    b.Posting(j2, t2, a, c, std::string(400, '1'));
    b.Operation(j1, t1, Currency::FromUnits(10));
    b.Operation(j1, t1, Currency::FromUnits(20));
    CScriptedPrompt prompt;
    ReportFactorErrors(b.books, prompt);
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Ошибка #4 в функции FactorString()");
    EXPECT_EQ(prompt.messages[1].text, "Ошибка #5 в функции FactorString()");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
}

} // namespace
