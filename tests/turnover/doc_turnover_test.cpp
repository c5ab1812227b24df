// The document's turnover engine follows the document's recalculation flag.
#include "books_fixture.h"
#include "document/vek_doc.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DocTurnover, RecomputesAfterEveryChangeOfTheBooks) {
    CAppState app;
    app.programDir = std::filesystem::temp_directory_path() / "no-such-program-folder";
    CScriptedPrompt prompt;
    CVekDoc doc(app, prompt);
    CBooksFixture f;
    int a50 = f.Account(50);
    f.Begin(a50, 10, 0);
    f.Period(Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 12, 31));
    f.books.CopyTo(doc.Books());
    doc.MarkChanged();

    EXPECT_EQ(CurrencyToDouble(doc.Turnover().GetAccountSBD("50")), 10);
    EXPECT_FALSE(doc.NeedsRecalc());
    EXPECT_EQ(doc.Results().GetCount(schema::kTurn), 1);

    doc.Books().SetField(CVariant(Money(25)), schema::BeginLines(0), 0, schema::kDebit);
    EXPECT_EQ(CurrencyToDouble(doc.Turnover().GetAccountSBD("50")), 10); // not told yet
    doc.MarkChanged();
    EXPECT_EQ(CurrencyToDouble(doc.Turnover().GetAccountSBD("50")), 25);

    // A failure is reported to the user rather than thrown.
    int j = f.Journal();
    int t = f.OperType(j);
    f.Posting(j, t, a50, a50, "1000000000000");
    f.Operation(j, t, Day(2024, 5, 1), 1000000);
    f.books.CopyTo(doc.Books());
    doc.MarkChanged();
    EXPECT_EQ(CurrencyToDouble(doc.Turnover().GetAccountSBD("50")), 0);
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages.back().text, "Ошибка в функции CalcTurn()");
}

} // namespace
