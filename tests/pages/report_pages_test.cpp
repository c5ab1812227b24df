// The reports that come with the program, run on the demo books through
// their dialog pages as the program runs them. Their figures are checked
// against the turnover engine, which the program's own sheet and cards show:
// every line of the sheet with its six amounts and its totals, and every
// posting of a card with its running balance.
#include "page_fixture.h"

#include "turnover/turnover.h"

namespace {

std::string Squeeze(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f')
            out += c;
    return out;
}

std::string Money(Currency amount) {
    return FormatMoney(amount);
}

// The code of a sheet line as the report writes it.
std::string CodeOf(const CVariantTree& books, int planId) {
    const int pos = books.FindItem(schema::kPlan, planId);
    return AccountCode(VarToInt(books.GetField(schema::kPlan, pos, schema::kCount1)),
                       VarToInt(books.GetField(schema::kPlan, pos, schema::kCount2)), false);
}

class ReportPages : public DeliveredPageTest {
protected:
    void SetUp() override {
        DeliveredPageTest::SetUp();
        books = DemoBooks();
    }
    // The books with the reporting period of the months `first`..`last` of 2026.
    CVariantTree Period(int first, int last) {
        CVariantTree copy;
        books.CopyTo(copy);
        copy.SetProperty(CVariant::Date(MakeDate(2026, first, 1)), schema::kDate1);
        copy.SetProperty(CVariant::Date(MakeDate(2026, last, DaysInMonth(last, 2026))),
                         schema::kDate2);
        return copy;
    }
    static QString Months(int first, int last) {
        return QString("fFrom.value = '%1'; fTo.value = '%2';").arg(first).arg(last);
    }
    CVariantTree books;
};

TEST_F(ReportPages, TheTurnoverSheetShowsEveryLineAndTheTotalsOfTheProgramsSheet) {
    struct {
        int first, last;
    } periods[] = {{1, 3}, {2, 3}, {3, 3}};
    for (const auto& period : periods) {
        SCOPED_TRACE(period.first);
        RunReport("Оборотно-сальдовая ведомость", books,
                  Months(period.first, period.last) + "fSubs.checked = true;",
                  "document.getElementById('totals') != null");
        // The program's sheet for the same period.
        CVariantTree expected = Period(period.first, period.last), results;
        CTurnoverEngine engine(expected, results);
        engine.ComputeTurnover();
        std::vector<std::vector<std::string>> lines;
        for (int pos = 0; pos < results.GetCount(schema::kTurn); ++pos) {
            std::vector<std::string> line{
                CodeOf(expected, VarToInt(results.GetField(schema::kTurn, pos, schema::kCount12)))};
            for (auto field :
                 {schema::kSBD, schema::kSBC, schema::kOD, schema::kOC, schema::kSED, schema::kSEC})
                line.push_back(Money(VarToCurrency(results.GetField(schema::kTurn, pos, field))));
            lines.push_back(line);
        }
        lines.push_back({"Итого", Money(engine.GetTotalSBD()), Money(engine.GetTotalSBC()),
                         Money(engine.GetTotalOD()), Money(engine.GetTotalOC()),
                         Money(engine.GetTotalSED()), Money(engine.GetTotalSEC())});
        EXPECT_EQ(Rows("sheet"), lines);
        EXPECT_EQ(Text("period"),
                  QString("за период с %1 по %2")
                      .arg(QString::fromStdString(DateText(MakeDate(2026, period.first, 1))),
                           QString::fromStdString(DateText(
                               MakeDate(2026, period.last, DaysInMonth(period.last, 2026))))));
    }
    EXPECT_EQ(Text("firm"), QString::fromUtf8("ООО \"Василёк\""));
    const std::string printed = PrintedText("turnover-sheet");
    EXPECT_NE(printed.find("Оборотно-сальдовая ведомость"), std::string::npos);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

TEST_F(ReportPages, TheAccountCardAgreesWithTheProgramsCard) {
    for (const char* account : {"50-01", "62-01", "70"}) {
        SCOPED_TRACE(account);
        RunReport("Карточка счёта", books, Months(1, 3) + "fAccount.value = '" + account + "';",
                  "document.getElementById('closing') != null");
        CVariantTree expected = Period(1, 3), results;
        CTurnoverEngine engine(expected, results);
        engine.ComputeTurnover();
        int id = -1;
        for (int pos = 0; pos < expected.GetCount(schema::kPlan); ++pos)
            if (CodeOf(expected, expected.GetItemId(schema::kPlan, pos)) == account)
                id = expected.GetItemId(schema::kPlan, pos);
        ASSERT_GE(id, 0);
        engine.ComputeCard(id, false);
        std::vector<std::vector<std::string>> card;
        const Currency opening = engine.GetAccountSBD(account) - engine.GetAccountSBC(account);
        card.push_back({"Сальдо на 01.01.2026", opening >= Currency{} ? Money(opening) : "",
                        opening < Currency{} ? Money(-opening) : ""});
        for (int pos = 0; pos < results.GetCount(schema::kCard); ++pos) {
            auto field = [&](std::string_view name) {
                return results.GetField(schema::kCard, pos, name);
            };
            const CVariant* sed = results.FindField(schema::kCard, pos, schema::kSED);
            card.push_back({DateText(VarToDate(field(schema::kDate))), "",
                            VarToString(field("_Debit")), VarToString(field("_Credit")),
                            Money(VarToCurrency(field(schema::kOD))),
                            Money(VarToCurrency(field(schema::kOC))),
                            sed ? FormatMoney(VarToCurrency(*sed)) : "",
                            sed ? "" : Money(VarToCurrency(field(schema::kSEC)))});
        }
        card.push_back({"Обороты и сальдо на 31.03.2026", Money(engine.GetAccountOD(account)),
                        Money(engine.GetAccountOC(account)), Money(engine.GetAccountSED(account)),
                        Money(engine.GetAccountSEC(account))});
        std::vector<std::vector<std::string>> shown = Rows("card");
        // The document column is the report's own.
        for (size_t i = 1; i + 1 < shown.size(); ++i)
            shown[i][1].clear();
        EXPECT_EQ(shown, card);
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

TEST_F(ReportPages, TheAnalysisOfAnAccountSplitsItsTurnoversByTheAccountsOnTheOtherSide) {
    RunReport("Анализ счёта", books, Months(1, 3) + "fAccount.value = '51';",
              "document.getElementById('closing') != null");
    CVariantTree expected = Period(1, 3), results;
    CTurnoverEngine engine(expected, results);
    engine.ComputeTurnover();
    std::vector<std::vector<std::string>> lines{{"Сальдо на 01.01.2026", "420 000,00", ""}};
    for (const char* other : {"50-01", "60-01", "62-01", "68-01", "68-02"})
        lines.push_back({other, Money(engine.GetCorrTurnover("51", other)),
                         Money(engine.GetCorrTurnover(other, "51"))});
    lines.push_back(
        {"Обороты за период", Money(engine.GetAccountOD("51")), Money(engine.GetAccountOC("51"))});
    lines.push_back({"Сальдо на 31.03.2026", Money(engine.GetAccountSED("51")), ""});
    EXPECT_EQ(Rows("sheet"), lines);
    EXPECT_EQ(lines[6][1], "343 000,00") << "the demo books' own figures";
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

// The cash book: a numbered sheet for each day the cash moved, each day
// beginning with the balance the day before ended with.
TEST_F(ReportPages, TheCashBookHasASheetForEachDayOfCash) {
    RunReport("Кассовая книга", books, Months(1, 3) + "fSheet.value = '5';",
              "document.getElementById('book').textContent != ''");
    const std::string printed = PrintedText("cash-book", false);
    EXPECT_EQ(PdfPages("cash-book"), 8);
    for (const char* text :
         {"КАССА за 12 января 2026 г.", "Лист 5", "Лист 12", "КАССА за 31 марта 2026 г.",
          "Остаток на начало дня", "15 000,00", "Заработная плата за декабрь", "Итого за день",
          "30 000,00", "40 000,00", "Остаток на конец дня", "5 000,00", "Сидорова С. С.",
          "Иванова И. И.", "Записи в кассовой книге проверил", "один"})
        EXPECT_NE(printed.find(text), std::string::npos) << text;
    EXPECT_EQ(printed.find("Лист 13"), std::string::npos);
    // The last day ends with what the program's sheet closes account 50 with.
    EXPECT_NE(Squeeze(PrintedText("cash-book")).find(Squeeze("Остаток на конец дня 1 800,00 x")),
              std::string::npos);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.messages.front().text;
}

} // namespace
