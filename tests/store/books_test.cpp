#include "document/app_state.h"
#include "store/books.h"
#include "tests/store/books_fixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> ShortNames(const CVariantTree& books, int account) {
    std::vector<std::string> names;
    std::string list = schema::AnalyticList(account);
    names.reserve(books.GetCount(list));
    for (int p = 0; p < books.GetCount(list); ++p)
        names.push_back(books.GetField(list, p, schema::kCount3).str());
    return names;
}

// 50, 60, 60-01, 60-02, 62 (with analytic subaccounts), 90.
struct Chart : CBooksBuilder {
    int a50 = Account(50, 0, "Касса");
    int a60 = Account(60, 0, "Расчёты с поставщиками");
    int a6001 = Account(60, 1, "Расчёты за товары");
    int a6002 = Account(60, 2, "Авансы выданные");
    int a62 = Account(62, 0, "Расчёты с покупателями");
    int a90 = Account(90, 0, "Продажи");
    int ivanov = Analytic(a62, "Иванов", "ООО Иванов и партнёры");
    int petrov = Analytic(a62, "Петров", "ИП Петров");
};

} // namespace

TEST(Books, FindAccountAndAnalytic) {
    Chart c;
    EXPECT_EQ(FindAccount(c.books, 60, 2), c.a6002);
    EXPECT_EQ(FindAccount(c.books, 60, 0), c.a60);
    EXPECT_EQ(FindAccount(c.books, 61, 0), 0);
    EXPECT_EQ(FindAccount(c.books, 61, 0, -1), -1);
    EXPECT_EQ(FindAnalytic(c.books, c.a62, "Петров"), c.petrov);
    EXPECT_EQ(FindAnalytic(c.books, c.a62, "петров"), 0); // exact match only
    EXPECT_EQ(FindAnalytic(c.books, c.a62, "Сидоров", -1), -1);
    EXPECT_EQ(FindAnalytic(c.books, c.a50, "Петров", -1), -1);
    EXPECT_TRUE(HasAnalytics(c.books, c.a62));
    EXPECT_FALSE(HasAnalytics(c.books, c.a60));
}

TEST(Books, SortAnalyticsPutsOthersFirstAndNamesInAnsiOrder) {
    CBooksBuilder b;
    int a = b.Account(41, 0, "Товары");
    b.Analytic(a, "Б", "Бэ");
    b.Analytic(a, "А", "А");
    b.Analytic(a, "Z", "Latin sorts before Cyrillic");
    std::string list = schema::AnalyticList(a);
    b.books.SwapItems(list, 0, 2); // "Другие" out of its place
    EXPECT_EQ(SortAnalytics(b.books, a, "Б"), 3);
    EXPECT_EQ(ShortNames(b.books, a), (std::vector<std::string>{"Другие", "Z", "А", "Б"}));
    EXPECT_EQ(b.books.GetItemId(list, 0), 0);
    EXPECT_EQ(SortAnalytics(b.books, a, "Нет такого"), 0);
    EXPECT_EQ(SortAnalytics(b.books, 99, "А"), 0); // no list at all
}

TEST(Books, ThreeDigitsFlagFollowsTheChart) {
    CBooksBuilder b;
    b.Account(-2, 0, "");
    b.Account(99, 0, "");
    bool flag = true;
    EXPECT_TRUE(UpdateThreeDigits(b.books, flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(UpdateThreeDigits(b.books, flag));
    b.Account(100, 0, "");
    EXPECT_TRUE(UpdateThreeDigits(b.books, flag));
    EXPECT_TRUE(flag);
}

TEST(Books, CodesOfAccountsAndAnalytics) {
    Chart c;
    int xx = c.Account(-2, 0, "Особый");
    EXPECT_EQ(AccountCodeOf(c.books, c.a6001, false), "60-01");
    EXPECT_EQ(AccountCodeOf(c.books, c.a50, true), "050");
    EXPECT_EQ(AccountCodeOf(c.books, xx, false), "xx-xx");
    EXPECT_EQ(AccountCodeOf(c.books, c.a62, c.ivanov, false), "62-Иванов");
    EXPECT_EQ(AccountCodeOf(c.books, c.a62, 77, false), "62"); // no such analytic
    EXPECT_EQ(AccountNameOf(c.books, c.a90), "Продажи");
    EXPECT_EQ(AnalyticNameOf(c.books, c.a62, c.petrov), "ИП Петров");
}

TEST(Books, FirstAccountOfChart) {
    Chart c;
    EXPECT_EQ(FirstAccountOfChart(c.books), c.a50);
    CBooksBuilder b;
    EXPECT_EQ(FirstAccountOfChart(b.books), -1);
    // A first-order account with subaccounts takes no entries: its first subaccount.
    b.Account(20, 0, "Основное производство");
    int sub = b.Account(20, 3, "Цех 3");
    EXPECT_EQ(FirstAccountOfChart(b.books), sub);
}

TEST(Books, NearestAccountCode) {
    Chart c;
    const struct {
        const char* typed;
        const char* code;
    } cases[] = {
        {"60-02", "60-02"}, {"50", "50"},    {"60", "60-01"},                    // has subaccounts
        {"55", "60-01"},    {"61", "62"},    {"62-Иванов", "62"},  {"99", "90"}, // the last
        {"", "50"},         {"60-05", "62"}, {"60-01-x", "60-01"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(NearestAccountCode(c.books, k.typed, false), k.code) << k.typed;
    EXPECT_EQ(NearestAccountCode(c.books, "51", true), "060-01");
    EXPECT_EQ(NearestAccountCode(CVariantTree(), "60", false), "");
}

TEST(Books, PostingAccountOfEachSide) {
    Chart c;
    int j0 = c.Journal("Основной");
    int j1 = c.Journal("Второй");
    int sale = c.OperType(j1, "Продажа");
    // 62 (chosen) / 90; 62 fixed to Петров / 50; 50 / 62 (chosen).
    c.Posting(j1, sale, c.a62, c.a90);
    c.Posting(j1, sale, c.a62, c.a50, "1", c.petrov);
    c.Posting(j1, sale, c.a50, c.a62);
    c.Operation(j1, sale, Currency::FromUnits(10), {{c.a50, 5}, {c.a62, c.ivanov}});
    c.Operation(j1, sale, Currency::FromUnits(20)); // no choices: "Другие"
    (void)j0;

    const struct {
        int op, posting;
        PostingSide side;
        const char* code;
    } cases[] = {
        {0, 0, PostingSide::Debit, "62-Иванов"}, {0, 0, PostingSide::Credit, "90"},
        {0, 1, PostingSide::Debit, "62-Петров"}, {0, 2, PostingSide::Credit, "62-Иванов"},
        {0, 2, PostingSide::Debit, "50"},        {1, 0, PostingSide::Debit, "62-Другие"},
        {1, 1, PostingSide::Debit, "62-Петров"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(PostingAccountCode(c.books, j1, k.op, k.posting, k.side, false), k.code)
            << k.op << "/" << k.posting;

    CPostingAccount plain = ResolvePostingAccount(c.books, j1, 0, 0, PostingSide::Credit);
    EXPECT_EQ(plain.account, c.a90);
    EXPECT_EQ(plain.analytic, -1);
    CPostingAccount others = ResolvePostingAccount(c.books, j1, 1, 0, PostingSide::Debit);
    EXPECT_EQ(others.account, c.a62);
    EXPECT_EQ(others.analytic, 0);
}

TEST(AppState, PrintFontFaceNameKeepsThirtyOneCharacters) {
    CPrintFont f;
    f.SetFaceName(std::string(40, 'A'));
    EXPECT_EQ(f.faceName, std::string(31, 'A'));
    std::string cyr;
    for (int i = 0; i < 40; ++i)
        cyr += "Ш";
    f.SetFaceName(cyr);
    EXPECT_EQ(f.faceName.size(), 62u); // 31 two-byte characters
    CAppState app;
    app.programDir = "/opt/vek";
    EXPECT_EQ(app.ProgramFile("standard"), "/opt/vek/standard");
    EXPECT_EQ(app.EditionName(), "Зорна");
}
