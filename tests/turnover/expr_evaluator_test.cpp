#include "turnover/expr_evaluator.h"

#include "books_fixture.h"
#include "turnover/turnover.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExprEvaluator, ArithmeticAndItsForms) {
    struct Case {
        const char* expression;
        double value;
    } cases[] = {
        {"2+3*4", 14},         {"8/2/2", 2},      {"2*(3+4)", 14}, {"-2*3", -6},  {"-2+3", 1},
        {"1,5+1", 2.5},        {".5*4", 2},       {"+7", 7},       {"10-4-3", 3}, {"2-3*4+1", -9},
        {"((1+2)*(3+4))", 21}, {"-(2+3)*2", -10}, {"100/8", 12.5}, {"7,", 7},
    };
    CExprEvaluator ev;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        double v = 0;
        ASSERT_TRUE(ev.Evaluate(c.expression, v)) << ev.Error();
        EXPECT_DOUBLE_EQ(v, c.value);
        EXPECT_EQ(ev.Error(), "");
    }
}

TEST(ExprEvaluator, TheErrors) {
    struct Case {
        const char* expression;
        const char* error;
    } cases[] = {
        {"(1+2", "Ошибка #1. Нет закрывающейся скобки в выражении (1+2"},
        {"1+2)", "Ошибка #2. Нет открывающейся скобки в выражении 1+2)"},
        {"2*()", "Ошибка #3. Пустое выражение или пустое выражение в круглых скобках."},
        {"", "Ошибка #3. Пустое выражение или пустое выражение в круглых скобках."},
        {"2*+3", "Ошибка #4. В выражении 2*+3 найдена пустая лексема."},
        {"*3", "Ошибка #4. В выражении *3 найдена пустая лексема."},
        {"1.2.3", "Ошибка #5. 1.2.3 - неправильная запись числа."},
        {"1+2x", "Ошибка #5. 2x - неправильная запись числа."},
        {"abc", "Ошибка #6. abc - неизвестная лексема."},
        {"sbd[\"60\"]", "Ошибка #6. sbd[\"60\"] - неизвестная лексема."},
        {"SBD[\"60\",\"51\"]", "Ошибка #6. SBD[\"60\",\"51\"] - неизвестная лексема."},
        {"_3", "Ошибка #6. _3 - неизвестная лексема."},
        {"2+", "Ошибка #7. В выражении 2+ найдено несоответствие количества знаков и количества "
               "лексем."},
        {"(1+2)*(3-", "Ошибка #1. Нет закрывающейся скобки в выражении (1+2)*(3-"},
        {"5/0", "Ошибка #8. Деление на ноль."},
        {"5/0.0000001", "Ошибка #8. Деление на ноль."},
        {"1+(2/(1-1))", "Ошибка #8. Деление на ноль."},
        {"1e3", "Ошибка #5. 1e3 - неправильная запись числа."},
    };
    CExprEvaluator ev;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        double v = 0;
        EXPECT_FALSE(ev.Evaluate(c.expression, v));
        EXPECT_EQ(ev.Error(), c.error);
    }
}

// Numbers beyond a double are an error, never 0 or "inf"; tiny ones are 0.
TEST(ExprEvaluator, NumbersBeyondADoubleAreAnError) {
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::string big = "1" + std::string(300, '0');
    const struct {
        std::string expression;
        std::string error;
    } cases[] = {
        {huge + "+1", "Ошибка #9. " + huge + " - слишком большое число."},
        {big + "*" + big, "Ошибка #9. " + big + "*" + big + " - слишком большое число."},
        {"(" + big + "*" + big + ")-1",
         "Ошибка #9. " + big + "*" + big + " - слишком большое число."},
    };
    CExprEvaluator ev;
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_FALSE(ev.Evaluate(c.expression, v));
        EXPECT_EQ(ev.Error(), c.error);
    }
    double v = 1;
    EXPECT_TRUE(ev.Evaluate(tiny + "+1", v));
    EXPECT_EQ(v, 1);
}

TEST(ExprEvaluator, CalculatorRemovesBlanksAndFormats) {
    CExprEvaluator ev;
    std::string e = " 1 + 1,5\r\n";
    EXPECT_EQ(ev.Calculate(e), "2.5");
    EXPECT_EQ(e, "1+1,5");
    e = "1 2 + 1"; // two numbers with a blank between read as one
    EXPECT_EQ(ev.Calculate(e), "13");
    e = "2/";
    EXPECT_EQ(ev.Calculate(e), "Ошибка #7. В выражении 2/ найдено несоответствие количества "
                               "знаков и количества лексем.");
    EXPECT_EQ(FormatCalculatorResult(3), "3");
    EXPECT_EQ(FormatCalculatorResult(-0.125), "-0.125");
    EXPECT_EQ(FormatCalculatorResult(1.0 / 3), "0.33333333");
    EXPECT_EQ(FormatCalculatorResult(1234567.5), "1234567.5");
}

TEST(ExprEvaluator, TurnoverFunctions) {
    CBooksFixture f;
    int a60 = f.Account(60), a60_1 = f.Account(60, 1), a51 = f.Account(51);
    int j = f.Journal(), t = f.OperType(j);
    f.Posting(j, t, a60_1, a51);
    f.Period(Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 12, 31));
    f.Begin(a60_1, 12.5, 0);
    f.Operation(j, t, Day(2024, 5, 1), 100);
    (void)a60;
    CVariantTree results;
    CTurnoverEngine engine(f.books, results);
    CExprEvaluator ev(&engine);
    struct Case {
        const char* expression;
        double value;
    } cases[] = {
        {"TSBD[]", 0}, // no sheet computed yet
        {"SBD[\"60-1\"]", 12.5},
        {"SBD(\"60-1\")", 12.5},
        {"SBD(\"60-01\")*2", 25},
        {"TSBD[]+TRD()", 112.5},
        {"SED[\"60\"]-SBD[\"60\"]", 100},
        {"RC[\"51\"]", 100},
        {"SEC(\"51\")/(1+1)", 50},
        {"ST[\"60-1\",\"51\"]", 100},
        {"ST(\"60\",\"51\")+ST[\"51\",\"60\"]", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        double v = 0;
        ASSERT_TRUE(ev.Evaluate(c.expression, v)) << ev.Error();
        EXPECT_DOUBLE_EQ(v, c.value);
    }
}

} // namespace
