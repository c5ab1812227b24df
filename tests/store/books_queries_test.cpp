#include "store/books_queries.h"
#include "tests/store/books_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct UsedBooks : CBooksBuilder {
    int a50 = Account(50, 0, "Касса");
    int a51 = Account(51, 0, "Расчётные счета");
    int a60 = Account(60, 0, "Поставщики");
    int a62 = Account(62, 0, "Покупатели");
    int a90 = Account(90, 0, "Продажи");
    int ivanov = Analytic(a62, "Иванов", "ООО Иванов");
    int petrov = Analytic(a62, "Петров", "ИП Петров");
    int sidorov = Analytic(a62, "Сидоров", "ИП Сидоров");
    int free = Analytic(a62, "Свободный", "Нигде не использован");
    int j1 = Journal("Основной");
    int j2 = Journal("Второй");
    int pay = OperType(j1, "Оплата");
    int refund = OperType(j2, "Возврат");
    int sale = OperType(j2, "Продажа");
    UsedBooks() {
        Posting(j1, pay, a60, a51);
        Posting(j2, refund, a50, a62, "1", 0, sidorov);
        Posting(j2, sale, a62, a90);
        Operation(j2, sale, Currency::FromUnits(100), {{a62, petrov}});
        Balance(a50, Currency::FromUnits(5), {});
        Balance(a62, Currency::FromUnits(7), {}, ivanov);
    }
};

} // namespace

TEST(BooksQueries, FindTheFirstUseAndSayWhere) {
    UsedBooks b;
    CScriptedPrompt prompt;
    CBooksQueries q(b.books, false, prompt);
    const struct {
        const char* what;
        std::function<bool(bool)> query;
        const char* message; // nullptr: free
    } cases[] = {
        {"account in balances", [&](bool r) { return q.AccountFreeInBalances(b.a50, r); },
         "Счёт 50 - \"Касса\" использован при определении начального состояния счетов"},
        {"free account in balances", [&](bool r) { return q.AccountFreeInBalances(b.a90, r); },
         nullptr},
        {"analytic in balances",
         [&](bool r) { return q.AnalyticFreeInBalances(b.a62, b.ivanov, r); },
         "Счёт 62-Иванов - \"ООО Иванов\" использован при определении начального состояния "
         "счетов"},
        {"other analytic in balances",
         [&](bool r) { return q.AnalyticFreeInBalances(b.a62, b.petrov, r); }, nullptr},
        {"analytic chosen in an operation",
         [&](bool r) { return q.FreeInOperations(b.a62, b.petrov, r); },
         "Счёт 62-Петров - \"ИП Петров\" использован в журнале операций \"Второй\""},
        {"account chosen in an operation", [&](bool r) { return q.FreeInOperations(b.a62, -1, r); },
         "Счёт 62 - \"Покупатели\" использован в журнале операций \"Второй\""},
        {"analytic not chosen", [&](bool r) { return q.FreeInOperations(b.a62, b.ivanov, r); },
         nullptr},
        {"credit account of the second journal",
         [&](bool r) { return q.AccountFreeInPostingTypes(b.a90, r); },
         "Счёт 90 - \"Продажи\" использован при определении типа операции \"Продажа\" в журнале "
         "операций \"Второй\""},
        {"first use wins", [&](bool r) { return q.AccountFreeInPostingTypes(b.a62, r); },
         "Счёт 62 - \"Покупатели\" использован при определении типа операции \"Возврат\" в "
         "журнале операций \"Второй\""},
        {"fixed analytic of a posting type",
         [&](bool r) { return q.AnalyticFreeInPostingTypes(b.a62, b.sidorov, r); },
         "Счёт 62-Сидоров - \"ИП Сидоров\" использован при определении типа операции "
         "\"Возврат\" в журнале операций \"Второй\""},
        {"free analytic", [&](bool r) { return q.AnalyticFreeInPostingTypes(b.a62, b.free, r); },
         nullptr},
        {"analytic of the wrong account",
         [&](bool r) { return q.AnalyticFreeInPostingTypes(b.a50, b.sidorov, r); }, nullptr},
        {"operation type with operations", [&](bool r) { return q.OperTypeFree(1, 1, r); },
         "Тип операций \"Продажа\" использован в текущем журнале операций"},
        {"operation type without", [&](bool r) { return q.OperTypeFree(1, 0, r); }, nullptr},
        {"journal without operations", [&](bool r) { return q.OperTypeFree(0, 0, r); }, nullptr},
    };
    for (const auto& c : cases) {
        prompt.messages.clear();
        EXPECT_EQ(c.query(false), c.message == nullptr) << c.what;
        EXPECT_TRUE(prompt.messages.empty()) << c.what << ": silent without the report flag";
        EXPECT_EQ(c.query(true), c.message == nullptr) << c.what;
        if (c.message) {
            ASSERT_EQ(prompt.messages.size(), 1u) << c.what;
            EXPECT_EQ(prompt.messages[0].text, c.message);
            EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
        } else {
            EXPECT_TRUE(prompt.messages.empty()) << c.what;
        }
    }
}

TEST(BooksQueries, CodesTakeTheThreeDigitWidth) {
    UsedBooks b;
    CScriptedPrompt prompt;
    CBooksQueries(b.books, true, prompt).AccountFreeInBalances(b.a50, true);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text.rfind("Счёт 050 - ", 0), 0u);
}
