/*
 * Tests the CPlan rules for the chart of accounts and for analytic subaccounts, with no widgets
 * involved. PlanBooks copies a builder's books into a CVekDoc, sets the three-digit flag from them
 * and puts CPlan over the document. Its Submit plays the edit dialog: it normalises the code
 * unless that field is read-only, normalises the name, then calls Check and Apply in that order.
 * Refusals show up as entries in the scripted prompt's message list and must leave both the chart
 * and the document's modified flag alone. Delete confirmations take their answers from
 * prompt.answers in order. Clipboard blocks are compared with buffers built by CByteWriter.
 */
#include "accounts/plan.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/books.h"
#include "store/bytes.h"
#include "store/schema.h"
#include "tests/store/books_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One open set of books with the chart's rules over it. The document's own
// messages (no catalogue in the test folder) go to a prompt of their own.
struct PlanBooks {
    // Declaration order is construction order: doc needs app and docPrompt, and plan needs doc,
    // app and prompt, so each is declared after what it uses.
    CAppState app;
    CScriptedPrompt docPrompt;
    CVekDoc doc{app, docPrompt};
    CScriptedPrompt prompt;
    CPlan plan{doc, app, prompt};

    // A default builder gives empty books. The three-digit flag is derived from the copied books
    // and must be set before any code is formatted.
    explicit PlanBooks(const CBooksBuilder& b = {}) {
        b.books.CopyTo(doc.Books());
        UpdateThreeDigits(doc.Books(), app.threeDigits);
    }

    // "code name" of every account, in chart order.
    std::vector<std::string> Chart() const {
        // One "code name" string per chart position, so a whole chart can be compared in one
        // assertion.
        std::vector<std::string> rows;
        rows.reserve(plan.AccountCount());
        for (int p = 0; p < plan.AccountCount(); ++p)
            rows.push_back(plan.CodeAt(p) + " " + plan.NameAt(p));
        return rows;
    }
    // account is the account's identifier, not its chart position. Each row is "short name" plus
    // "full name".
    std::vector<std::string> Analytics(int account) const {
        std::vector<std::string> rows;
        rows.reserve(plan.AnalyticCount(account));
        for (int p = 0; p < plan.AnalyticCount(account); ++p)
            rows.push_back(plan.ShortNameAt(account, p) + " " + plan.AnalyticNameAt(account, p));
        return rows;
    }
    // Returns an empty string when nothing was shown, so tests that expect no message can still
    // compare text.
    std::string LastMessage() const {
        return prompt.messages.empty() ? std::string() : prompt.messages.back().text;
    }

    // The dialog as the user fills it: typed texts, rewritten on leaving
    // each field, checked on OK. -1 when refused.
    int Submit(CAccountForm form, const std::string& code, const std::string& name, int row = -1) {
        // Read-only codes, such as special entries and "Другие", keep the code the form came with,
        // and the typed code is ignored.
        if (!form.codeReadOnly)
            form.code = plan.NormaliseCode(form, code);
        form.name = CPlan::NormaliseName(name);
        // Check shows its own refusal through the prompt. Apply is reached only after a pass, and
        // it returns the new chart or list position.
        if (!plan.Check(form))
            return -1;
        return plan.Apply(form, row);
    }
    int AddAccount(const std::string& code, const std::string& name = "Счёт", int row = -1) {
        return Submit(plan.AddAccountForm(), code, name, row);
    }
    int ChangeAccount(int pos, const std::string& code, const std::string& name = "Счёт") {
        return Submit(plan.ChangeAccountForm(pos), code, name);
    }
    int AddAnalytic(int account, const std::string& code, const std::string& name = "",
                    int row = -1) {
        // With no name given, the short name is used as the full name too, which is what the "А А"
        // rows below come from.
        return Submit(plan.AddAnalyticForm(account), code, name.empty() ? code : name, row);
    }
};

// 60 with two subaccounts, 62 with analytic subaccounts, 70 alone.
struct SmallChart : CBooksBuilder {
    // Chart positions are 0: 60, 1: 60-01, 2: 60-02, 3: 62, 4: 70. The builder's analytics for 62
    // begin with "Другие", so Иванов sits at position 1.
    int a60 = Account(60, 0, "Поставщики");
    int a6001 = Account(60, 1, "Расчёты");
    int a6002 = Account(60, 2, "Авансы");
    int a62 = Account(62, 0, "Покупатели");
    int a70 = Account(70, 0, "Оплата труда");
    int ivanov = Analytic(a62, "Иванов", "ООО Иванов");
};

} // namespace

TEST(PlanDialog, CodesAndNamesAreRewrittenWhenTheirFieldIsLeft) {
    PlanBooks b;
    const CAccountForm account = b.plan.AddAccountForm();
    CAccountForm analytic;
    analytic.mode = PlanMode::Analytics;
    // Subaccount numbers are padded to two digits and single account digits gain a zero. Text
    // before the number and any third segment are dropped, so "сч.51-3-x" gives "51-03". Short
    // names lose every whitespace character.
    EXPECT_EQ(b.plan.NormaliseCode(account, "60-1"), "60-01");
    EXPECT_EQ(b.plan.NormaliseCode(account, "6"), "06");
    EXPECT_EQ(b.plan.NormaliseCode(account, "сч.51-3-x"), "51-03");
    EXPECT_EQ(b.plan.NormaliseCode(analytic, " Ива нов\t"), "Иванов");
    EXPECT_EQ(CPlan::NormaliseName("  ООО   \"Иванов\" \r\n"), "ООО \"Иванов\"");
    b.app.threeDigits = true;
    // The flag is read at call time, so the same form now pads accounts to three digits: "60"
    // becomes "060".
    EXPECT_EQ(b.plan.NormaliseCode(account, "60"), "060");
    EXPECT_EQ(account.Title(), "Добавить");
    EXPECT_EQ(analytic.CodeLabel(), "&Субсчёт");
}

TEST(PlanDialog, AccountChecksRefuseInTheirOrderAndChangeNothing) {
    SmallChart chart;
    const struct {
        const char* what;
        std::function<int(PlanBooks&)> act;
        std::string message;
    } cases[] = {
        {"no number", [](PlanBooks& b) { return b.AddAccount(""); }, "Введите номер счёта"},
        {"number too big", [](PlanBooks& b) { return b.AddAccount("1000"); },
         "Номер счёта должен лежать в диапазоне от 1 до 999"},
        {"subaccount only", [](PlanBooks& b) { return b.AddAccount("-5"); },
         "Номер счёта должен лежать в диапазоне от 1 до 999"},
        {"subaccount too big", [](PlanBooks& b) { return b.AddAccount("60-1000"); },
         "Номер субсчёта должен лежать в диапазоне от 0 до 999"},
        {"existing code", [](PlanBooks& b) { return b.AddAccount("60-1"); },
         "Счёт 60-01 уже существует"},
        {"changed onto another", [](PlanBooks& b) { return b.ChangeAccount(4, "60"); },
         "Счёт 60 уже существует"},
        {"first order with subaccounts made a subaccount",
         [](PlanBooks& b) { return b.ChangeAccount(0, "62-5"); },
         "Счёт первого порядка, имеющий субсчета, нельзя изменить на счёт второго порядка"},
        {"subaccount without its account", [](PlanBooks& b) { return b.AddAccount("61-01"); },
         "Предварительно введите соответствующий счёт первого порядка"},
        {"account made a subaccount of itself",
         [](PlanBooks& b) { return b.ChangeAccount(4, "70-01"); },
         "Предварительно введите соответствующий счёт первого порядка"},
        {"subaccount under an account with analytic subaccounts",
         [](PlanBooks& b) { return b.AddAccount("62-01"); },
         "Счёт 62 - \"Покупатели\" имеет аналитические субсчета. Предварительно удалите эти "
         "аналитические субсчета."},
    };
    // Each case runs on fresh books and must produce exactly one message with the Stop icon, with
    // no change to the chart and no modified flag.
    for (const auto& c : cases) {
        PlanBooks b(chart);
        const std::vector<std::string> before = b.Chart();
        EXPECT_EQ(c.act(b), -1) << c.what;
        ASSERT_EQ(b.prompt.messages.size(), 1u) << c.what;
        EXPECT_EQ(b.LastMessage(), c.message) << c.what;
        EXPECT_EQ(b.prompt.messages[0].icon, MsgIcon::Stop);
        EXPECT_EQ(b.Chart(), before) << c.what;
        EXPECT_FALSE(b.doc.IsModified()) << c.what;
    }
}

TEST(PlanDialog, ASubaccountAlreadyUnderAnAccountWithAnalyticsMayStillBeRenamed) {
    // Books made elsewhere may break the rule that an account has either kind.
    CBooksBuilder chart;
    const int a60 = chart.Account(60, 0, "Поставщики");
    chart.Account(60, 1, "Расчёты");
    chart.Analytic(a60, "Иванов", "ООО Иванов");
    PlanBooks b(chart);
    // An existing subaccount under an account that also has analytics can be renamed and even
    // renumbered, staying at position 1. A new subaccount there is refused.
    EXPECT_EQ(b.ChangeAccount(1, "60-01", "Расчёты в рублях"), 1);
    EXPECT_EQ(b.ChangeAccount(1, "60-02", "Расчёты в рублях"), 1);
    EXPECT_TRUE(b.prompt.messages.empty());
    EXPECT_EQ(b.AddAccount("60-03"), -1);
}

TEST(PlanDialog, AddedAndChangedAccountsKeepTheChartOrder) {
    PlanBooks b(SmallChart{});
    // Row 0 is where the dialog was opened, but 61 lands at position 3 in code order, after 60-02.
    EXPECT_EQ(b.AddAccount("61", "Авансы выданные", 0), 3); // typed on the first row
    // 60-03 takes position 3, which pushes 61 to 4 and 62 to 5.
    EXPECT_EQ(b.AddAccount("60-3", "Векселя"), 3);          // from the placeholder
    // 62, now at position 5, becomes 50 and moves to position 0. Its name " Касса " is trimmed.
    EXPECT_EQ(b.ChangeAccount(5, "50", " Касса "), 0);      // 62 becomes 50
    EXPECT_EQ(b.Chart(), (std::vector<std::string>{"50 Касса", "60 Поставщики", "60-01 Расчёты",
                                                   "60-02 Авансы", "60-03 Векселя",
                                                   "61 Авансы выданные", "70 Оплата труда"}));
    EXPECT_TRUE(b.doc.IsModified());
    EXPECT_TRUE(b.doc.NeedsRecalc());
}

TEST(PlanDialog, RenumberingAFirstOrderAccountTakesItsSubaccountsAlong) {
    SmallChart chart;
    PlanBooks b(chart);
    // 60 becomes 63 and takes 60-01 and 60-02 along as 63-01 and 63-02. The block sorts after 62,
    // so 63 lands at position 1.
    EXPECT_EQ(b.ChangeAccount(0, "63"), 1);
    EXPECT_EQ(b.Chart(), (std::vector<std::string>{"62 Покупатели", "63 Счёт", "63-01 Расчёты",
                                                   "63-02 Авансы", "70 Оплата труда"}));
    // The items keep their identifiers, which the rest of the books refer to.
    EXPECT_EQ(b.plan.AccountId(2), chart.a6001);
    // A subaccount renumbered alone leaves its neighbours where they are.
    EXPECT_EQ(b.ChangeAccount(2, "63-7"), 3);
    EXPECT_EQ(b.plan.CodeAt(2), "63-02");
}

TEST(PlanDialog, AnAccountOfThreeDigitsWidensEveryCodeAndDeletingItNarrowsThemAgain) {
    PlanBooks b(SmallChart{});
    // A code of three digits sets the flag, and every code, subaccounts included, is padded to
    // three digits.
    EXPECT_EQ(b.AddAccount("100", "Сто"), 5);
    EXPECT_TRUE(b.app.threeDigits);
    EXPECT_EQ(b.plan.CodeAt(0), "060");
    EXPECT_EQ(b.plan.CodeAt(1), "060-01");
    b.prompt.answers = {MsgAnswer::Yes};
    // DeleteAccount asks first and takes the scripted Yes. With no three-digit account left, the
    // flag clears and codes narrow again.
    EXPECT_TRUE(b.plan.DeleteAccount(5));
    EXPECT_FALSE(b.app.threeDigits);
    EXPECT_EQ(b.plan.CodeAt(0), "60");
}

TEST(PlanDialog, SpecialEntriesOfADosChartKeepTheirCodes) {
    CBooksBuilder chart;
    chart.Account(-2, 0, "Забалансовые");
    chart.Account(60, 0, "Поставщики");
    PlanBooks b(chart);
    // An entry with a negative account number is shown as "xx-xx" and its code cannot be edited.
    CAccountForm form = b.plan.ChangeAccountForm(0);
    EXPECT_TRUE(form.codeReadOnly);
    EXPECT_EQ(form.code, "xx-xx");
    // An empty typed code is ignored because the field is read-only; only the name changes.
    EXPECT_EQ(b.Submit(form, "", "Забалансовые счета"), 0);
    EXPECT_EQ(b.Chart(), (std::vector<std::string>{"xx-xx Забалансовые счета", "60 Поставщики"}));
}

TEST(PlanAnalytics, OthersComeFirstAndTheRestBySortName) {
    SmallChart chart;
    PlanBooks b(chart);
    // The first analytic subaccount of an account with none is always "Другие" with a read-only
    // code, so "ignored" below never becomes a short name.
    const CAccountForm first = b.plan.AddAnalyticForm(chart.a70);
    EXPECT_TRUE(first.codeReadOnly);
    EXPECT_EQ(first.code, "Другие");
    EXPECT_EQ(b.Submit(first, "ignored", "Прочие работники"), 0);
    EXPECT_FALSE(b.plan.AddAnalyticForm(chart.a70).codeReadOnly);
    EXPECT_EQ(b.AddAnalytic(chart.a70, "Б"), 1);
    // Asked for row 0, "А" still lands at 1, because "Другие" stays first and the rest sort by
    // short name.
    EXPECT_EQ(b.AddAnalytic(chart.a70, "А", "", 0), 1); // never before "Другие"
    EXPECT_EQ(b.AddAnalytic(chart.a70, "В"), 3);
    EXPECT_EQ(b.Analytics(chart.a70),
              (std::vector<std::string>{"Другие Прочие работники", "А А", "Б Б", "В В"}));
    EXPECT_TRUE(b.plan.ChangeAnalyticForm(chart.a70, 0).codeReadOnly);
    // Renaming keeps the order.
    EXPECT_EQ(b.Submit(b.plan.ChangeAnalyticForm(chart.a70, 1), "Я", "Я"), 3);
}

TEST(PlanAnalytics, ShortNameChecks) {
    SmallChart chart;
    // With Петров added, 62 has three analytic subaccounts: Другие, Иванов and Петров.
    chart.Analytic(chart.a62, "Петров", "ИП Петров");
    const struct {
        const char* what;
        std::function<int(PlanBooks&)> act;
        std::string message;
    } cases[] = {
        {"empty", [&](PlanBooks& b) { return b.AddAnalytic(chart.a62, " "); },
         "Введите краткое имя (идентификатор) аналитического субсчёта"},
        {"digit first", [&](PlanBooks& b) { return b.AddAnalytic(chart.a62, "1С"); },
         "Краткое имя (идентификатор) аналитического субсчёта не должно начинаться с цифры"},
        {"taken", [&](PlanBooks& b) { return b.AddAnalytic(chart.a62, "Иванов"); },
         "Аналитический субсчёт \"Иванов\" уже существует"},
        {"changed onto another",
         [&](PlanBooks& b) {
             // Position 2 is Петров. Changing its short name onto Иванов is refused like adding
             // one.
             return b.Submit(b.plan.ChangeAnalyticForm(chart.a62, 2), "Иванов", "x");
         },
         "Аналитический субсчёт \"Иванов\" уже существует"},
        {"others typed", [&](PlanBooks& b) { return b.AddAnalytic(chart.a62, "Другие"); },
         "Аналитический субсчёт \"Другие\" уже существует"},
    };
    for (const auto& c : cases) {
        PlanBooks b(chart);
        EXPECT_EQ(c.act(b), -1) << c.what;
        EXPECT_EQ(b.LastMessage(), c.message) << c.what;
        EXPECT_EQ(b.plan.AnalyticCount(chart.a62), 3) << c.what;
    }
    // Its own short name is no conflict.
    PlanBooks b(chart);
    // Иванов at position 1 may keep its own short name while its full name changes.
    EXPECT_EQ(b.Submit(b.plan.ChangeAnalyticForm(chart.a62, 1), "Иванов", "АО Иванов"), 1);
}

TEST(PlanDelete, AccountsAreDeletedOnlyWhenFreeAndConfirmed) {
    SmallChart chart;
    chart.Account(80, 0, "Уставный капитал");
    const int a90 = chart.Account(90, 0, "Продажи");
    const int j = chart.Journal("Основной");
    // 62 is also used in this posting, but its analytic subaccounts are checked first, so that is
    // the refusal shown for 62.
    chart.Posting(j, chart.OperType(j, "Продажа"), chart.a62, a90);
    chart.Balance(chart.a70, Currency::FromUnits(5), {});
    const struct {
        const char* code;
        std::string message;
    } refusals[] = {
        {"62", "Счёт 62 - \"Покупатели\" имеет аналитические субсчета. Предварительно удалите "
               "эти аналитические субсчета."},
        {"60", "Счёт 60 - \"Поставщики\" имеет субсчета. Предварительно удалите эти субсчета."},
        {"70", "Счёт 70 - \"Оплата труда\" использован при определении начального состояния "
               "счетов"},
        {"90", "Счёт 90 - \"Продажи\" использован при определении типа операции \"Продажа\" в "
               "журнале операций \"Основной\""},
    };
    // The chart is 60, 60-01, 60-02, 62, 70, 80, 90, which makes seven accounts. Each refusal
    // comes with one message and no question.
    for (const auto& r : refusals) {
        PlanBooks b(chart);
        int pos = 0;
        while (b.plan.CodeAt(pos) != r.code)
            ++pos;
        EXPECT_FALSE(b.plan.DeleteAccount(pos)) << r.code;
        ASSERT_EQ(b.prompt.messages.size(), 1u) << r.code;
        EXPECT_EQ(b.LastMessage(), r.message);
        EXPECT_EQ(b.plan.AccountCount(), 7);
    }

    PlanBooks b(chart);
    // Answers are taken in order: the first deletion of 80 gets No and changes nothing, and the
    // second gets Yes.
    b.prompt.answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_FALSE(b.plan.DeleteAccount(5)); // 80, answered No
    EXPECT_FALSE(b.doc.IsModified());
    EXPECT_TRUE(b.plan.DeleteAccount(5));
    // messages[0] is the first question. Index 1 checks that the second one has the same text and
    // Yes/No buttons.
    EXPECT_EQ(b.prompt.messages[1].text, "Удалить текущий счёт?");
    EXPECT_EQ(b.prompt.messages[1].buttons, MsgButtons::YesNo);
    // With 80 removed, 90 moves up to position 5.
    EXPECT_EQ(b.plan.CodeAt(5), "90");
    EXPECT_TRUE(b.doc.IsModified());
}

TEST(PlanDelete, OthersGoesLastAndUsedAnalyticsStay) {
    SmallChart chart;
    const int petrov = chart.Analytic(chart.a62, "Петров", "ИП Петров");
    const int j = chart.Journal("Основной");
    chart.Operation(j, chart.OperType(j, "Оплата"), Currency::FromUnits(1), {{chart.a62, petrov}});
    PlanBooks b(chart);

    // "Другие" can only be deleted once it is the last analytic subaccount left.
    EXPECT_FALSE(b.plan.DeleteAnalytic(chart.a62, 0));
    EXPECT_EQ(b.LastMessage(), "Аналитический субсчёт \"Другие\" удаляется в последнюю очередь");
    EXPECT_FALSE(b.plan.DeleteAnalytic(chart.a62, 2));
    EXPECT_EQ(b.LastMessage(),
              "Счёт 62-Петров - \"ИП Петров\" использован в журнале операций \"Основной\"");

    EXPECT_TRUE(b.plan.DeleteAnalytic(chart.a62, 1)); // Иванов, free
    EXPECT_EQ(b.LastMessage(), "Удалить текущий аналитический субсчёт?");
    EXPECT_TRUE(b.doc.NeedsRecalc());
    // Clearing the journal's operations frees Петров, which now sits at position 1 after Иванов
    // was deleted.
    b.doc.Books().SetCount(schema::Operations(j), 0);
    EXPECT_TRUE(b.plan.DeleteAnalytic(chart.a62, 1)); // Петров, no longer used
    EXPECT_TRUE(b.plan.DeleteAnalytic(chart.a62, 0)); // "Другие", now alone
    EXPECT_EQ(b.plan.AnalyticCount(chart.a62), 0);
}

TEST(PlanClipboard, BlocksHaveTheirByteLayout) {
    SmallChart chart;
    PlanBooks b(chart);
    CByteWriter account;
    // An account block holds three 32-bit integers, then the account name. After that comes a
    // short name and full name pair for each analytic subaccount in list order, "Другие" included.
    account.i32(2);
    account.i32(62);
    account.i32(0);
    account.ansiString("Покупатели");
    account.ansiString("Другие");
    account.ansiString("Другие");
    account.ansiString("Иванов");
    account.ansiString("ООО Иванов");
    // Position 3 is 62.
    EXPECT_EQ(b.plan.CopyAccount(3), account.buffer());
    // Windows-1251 bytes with a one-byte length: "Иванов" is 6 bytes.
    EXPECT_EQ(b.plan.CopyAnalytic(chart.a62, 1).substr(0, 2), std::string("\x06\xC8", 2));
    CByteWriter analytic;
    analytic.ansiString("Иванов");
    analytic.ansiString("ООО Иванов");
    // An analytic block is just its short name followed by its full name.
    EXPECT_EQ(b.plan.CopyAnalytic(chart.a62, 1), analytic.buffer());
}

TEST(PlanClipboard, PastedAccountsMergeIntoTheChart) {
    CBooksBuilder source;
    const int s62 = source.Account(62, 0, "Расчёты с покупателями");
    source.Analytic(s62, "Петров", "ИП Петров");
    source.Analytic(s62, "Иванов", "АО Иванов");
    source.Account(10, 0, "Материалы");
    source.Account(10, 1, "Сырьё");
    PlanBooks from(source);
    // Positions in these books follow the order the builder added accounts: 0 is 62, 1 is 10, 2 is
    // 10-01.
    const std::string block62 = from.plan.CopyAccount(0);

    SmallChart chart;
    PlanBooks b(chart);
    // The same code: names updated, missing analytic subaccounts added.
    EXPECT_EQ(b.plan.PasteAccount(block62), 3);
    EXPECT_EQ(b.Chart()[3], "62 Расчёты с покупателями");
    EXPECT_EQ(b.Analytics(chart.a62),
              (std::vector<std::string>{"Другие Другие", "Иванов АО Иванов", "Петров ИП Петров"}));
    EXPECT_EQ(b.plan.AccountCount(), 5);
    // A new account goes into its place in the chart.
    EXPECT_EQ(b.plan.PasteAccount(from.plan.CopyAccount(1)), 0);
    EXPECT_EQ(b.plan.PasteAccount(from.plan.CopyAccount(2)), 1);
    EXPECT_EQ(b.Chart()[0], "10 Материалы");
    EXPECT_EQ(b.Chart()[1], "10-01 Сырьё");
    EXPECT_TRUE(b.doc.IsModified());
}

TEST(PlanClipboard, PasteRefusals) {
    CBooksBuilder source;
    source.Account(61, 0, "Авансы");
    source.Account(61, 1, "Выданные");
    source.Account(62, 0, "Покупатели");
    source.Account(62, 1, "Расчёты");
    const int s60 = source.Account(60, 0, "Поставщики");
    source.Analytic(s60, "Иванов", "ООО Иванов");
    PlanBooks from(source);

    const struct {
        const char* what;
        std::string block;
        std::string message;
    } cases[] = {
        {"subaccount without its account", from.plan.CopyAccount(1),
         "Счёт 61-01 - \"Выданные\" не может быть вставлен из буфера обмена, так как в плане "
         "счетов отсутствует соответствующий счёт первого порядка"},
        {"subaccount under analytic subaccounts", from.plan.CopyAccount(3),
         "Счёт 62-01 - \"Расчёты\" не может быть вставлен из буфера обмена, так как "
         "соответствующий счёт первого порядка уже имеет аналитические субсчета"},
        {"analytic subaccounts onto subaccounts", from.plan.CopyAccount(4),
         "Аналитические субсчета счёта 60 - \"Поставщики\" не могут быть вставлены из буфера "
         "обмена, так как этот счёт уже имеет обычные субсчета"},
        {"cut short", from.plan.CopyAccount(4).substr(0, 20),
         "Нет возможности получить данные из буфера обмена"},
        {"empty", "", "Нет возможности получить данные из буфера обмена"},
    };
    // A truncated or empty block gets the same clipboard message, and nothing is changed.
    for (const auto& c : cases) {
        PlanBooks b(SmallChart{});
        const std::vector<std::string> before = b.Chart();
        EXPECT_EQ(b.plan.PasteAccount(c.block), -1) << c.what;
        EXPECT_EQ(b.LastMessage(), c.message) << c.what;
        EXPECT_EQ(b.Chart(), before) << c.what;
        EXPECT_FALSE(b.doc.IsModified()) << c.what;
    }
}

TEST(PlanClipboard, APastedAnalyticSubaccountStartsTheListWithOthers) {
    SmallChart chart;
    PlanBooks b(chart);
    const std::string ivanov = b.plan.CopyAnalytic(chart.a62, 1);
    // Pasting under 70, which has no analytic subaccounts, first creates "Другие", so Иванов lands
    // at 1.
    EXPECT_EQ(b.plan.PasteAnalytic(chart.a70, ivanov), 1);
    EXPECT_EQ(b.Analytics(chart.a70),
              (std::vector<std::string>{"Другие Другие", "Иванов ООО Иванов"}));
    EXPECT_EQ(b.doc.Books().GetItemId(schema::AnalyticList(chart.a70), 0), 0);

    CByteWriter renamed;
    renamed.ansiString("Иванов");
    renamed.ansiString("АО Иванов");
    // A short name that already exists updates that entry's full name instead of adding a second
    // one.
    EXPECT_EQ(b.plan.PasteAnalytic(chart.a70, renamed.buffer()), 1);
    EXPECT_EQ(b.plan.AnalyticNameAt(chart.a70, 1), "АО Иванов");
    EXPECT_EQ(b.plan.AnalyticCount(chart.a70), 2);

    // A block too short to hold its two strings is refused with the clipboard message.
    EXPECT_EQ(b.plan.PasteAnalytic(chart.a70, std::string("\x02", 1)), -1);
    EXPECT_EQ(b.LastMessage(), "Нет возможности получить данные из буфера обмена");
}

TEST(PlanDialog, HostileTextsAreRefusedOrStoredAsShown) {
    const std::string longText(10000, 'x');
    const char* const refusal = "содержит знаки, которые нельзя записать в книги";
    struct Case {
        std::string code, name;
        const char* message; // a part of the refusal; nullptr when taken
        std::string stored;  // the name read back when taken
    } accounts[] = {
        {"71", "", nullptr, ""},
        {"71", "  \t ", nullptr, ""},
        {"71", " Касса\tв  рублях ", nullptr, "Касса в рублях"},
        {"71", longText, nullptr, longText},
        {"71", "Касса 😀", refusal, ""},
        {"71", "現金", refusal, ""},
        {"71", "Касса\x01", refusal, ""},
        {"", "Касса", "Введите номер счёта", ""},
        {"   ", "Касса", "Введите номер счёта", ""},
        {"1000", "Касса", "Номер счёта должен лежать в диапазоне от 1 до 999", ""},
        {longText, "Касса", "Введите номер счёта", ""},
        {"99999999999", "Касса", "Номер счёта должен лежать в диапазоне от 1 до 999", ""},
    };
    SmallChart chart;
    for (const Case& c : accounts) {
        PlanBooks b(chart);
        const int pos = b.AddAccount(c.code, c.name);
        if (c.message) {
            EXPECT_EQ(pos, -1) << c.code << " " << c.name.substr(0, 20);
            EXPECT_NE(b.LastMessage().find(c.message), std::string::npos) << b.LastMessage();
            // Five accounts in SmallChart; a refused add must not change that.
            EXPECT_EQ(b.plan.AccountCount(), 5) << "nothing stored";
        } else {
            ASSERT_GE(pos, 0) << c.name.substr(0, 20) << " " << b.LastMessage();
            EXPECT_EQ(b.plan.NameAt(pos), c.stored);
            // 71 sorts after 70, so it is the last row of the chart.
            EXPECT_EQ(b.Chart().back(), "71 " + c.stored);
        }
    }
    // A short name is kept as typed, so it is checked as the name is.
    struct ShortCase {
        std::string code;
        const char* message;
    } analytics[] = {
        {"Сидоров", nullptr},
        {longText, nullptr},
        {"Сидоров😀", "Поле \"Субсчёт\" содержит знаки, которые нельзя записать в книги: «😀»"},
        {"王", "Поле \"Субсчёт\" содержит знаки, которые нельзя записать в книги: «王»"},
        {"\x07Сидоров", "Поле \"Субсчёт\" содержит знаки, которые нельзя записать в книги: код 7"},
    };
    for (const ShortCase& c : analytics) {
        PlanBooks b(chart);
        const int pos = b.AddAnalytic(chart.a62, c.code, "Имя");
        if (c.message) {
            EXPECT_EQ(pos, -1) << c.code;
            EXPECT_EQ(b.LastMessage().rfind(c.message, 0), 0u) << b.LastMessage();
            EXPECT_EQ(b.plan.AnalyticCount(chart.a62), 2) << "nothing stored";
        } else {
            ASSERT_GE(pos, 0) << c.code;
            EXPECT_EQ(b.plan.ShortNameAt(chart.a62, pos), c.code);
        }
    }
}
