// The one-pass reading of the operations must see exactly what field-by-field
// reading through the store's lists sees.
#include "books_fixture.h"
#include "tools/books_generator.h"
#include "turnover/books_reader.h"

#include <gtest/gtest.h>

using namespace schema;

namespace {

// The operations as the keyed lists give them, choices k < "_QCount" (capped
// for the comparison: beyond the fields present every pair reads (0, 0)).
void ExpectSameAsKeyedReading(const CVariantTree& books) {
    COperationsSnapshot snapshot(books);
    const int journals = books.GetCount(kJournalList);
    ASSERT_EQ(snapshot.journals.size(), static_cast<size_t>(journals));
    for (int jp = 0; jp < journals; ++jp) {
        const int jid = books.GetItemId(kJournalList, jp);
        const auto& journal = snapshot.journals[jp];
        EXPECT_EQ(journal.id, jid);
        const std::string list = Operations(jid);
        ASSERT_EQ(journal.operations.size(), static_cast<size_t>(books.GetCount(list)));
        for (int p = 0; p < books.GetCount(list); ++p) {
            SCOPED_TRACE("journal " + std::to_string(jp) + " operation " + std::to_string(p));
            const auto& o = journal.operations[p];
            EXPECT_EQ(o.id, books.GetItemId(list, p));
            EXPECT_EQ(o.date, VarToDate(books.GetField(list, p, kDate)));
            EXPECT_EQ(o.type, VarToInt(books.GetField(list, p, kOper)));
            EXPECT_EQ(o.sum, VarToCurrency(books.GetField(list, p, kSum)));
            const int q = VarToInt(books.GetField(list, p, kQCount));
            const size_t got = o.choicesEnd - o.choicesBegin;
            for (int k = 0; k < q && k < 50; ++k) {
                std::pair<int, int> want{VarToInt(books.GetField(list, p, CountField(k))),
                                         VarToInt(books.GetField(list, p, SubCountField(k)))};
                std::pair<int, int> have = static_cast<size_t>(k) < got
                                               ? snapshot.choices[o.choicesBegin + k]
                                               : std::pair<int, int>{0, 0};
                EXPECT_EQ(have, want) << "choice " << k;
            }
        }
    }
}

TEST(OperationsSnapshot, GeneratedBooks) {
    CVariantTree books;
    CGeneratorSettings settings;
    settings.operations = 500;
    settings.accounts = 60;
    settings.journals = 3;
    GenerateBooks(settings, books);
    ExpectSameAsKeyedReading(books);
}

TEST(OperationsSnapshot, OddShapesOfTheLists) {
    CBooksFixture f;
    int a = f.Account(10), b = f.Account(20);
    int j0 = f.Journal(), j1 = f.Journal();
    int t = f.OperType(j0);
    f.Posting(j0, t, a, b);
    f.Operation(j0, t, Day(2024, 1, 5), 1, {{a, 3}, {b, 4}});
    f.Operation(j0, t, Day(2024, 1, 6), 2, {{a, 5}});
    f.Operation(j1, t, Day(2024, 1, 7), 3);
    f.Operation(j0, t, Day(2024, 1, 8), 4, {{b, 7}});
    // A removed operation frees its identifier; the next one reuses it.
    f.books.RemoveItem(Operations(j0), 1);
    f.Operation(j0, t, Day(2024, 1, 9), 5);
    // Missing fields, a choice count beyond the pairs present, a gap in them.
    const std::string l0 = Operations(j0);
    f.books.SetField(CVariant::Null(), l0, 0, kDate);
    f.books.SetField(CVariant::Null(), l0, 0, CountField(0));
    f.books.SetField(CVariant(7), l0, 0, kQCount);
    f.books.SetField(CVariant("текст"), l0, 2, kSum);
    f.books.SetField(CVariant(-3), l0, 2, kQCount);
    // Keys the lists never write must not be taken for operations.
    f.books.LookupRef("/@F:_J.0:01:_Sum") = CVariant(Money(99));
    f.books.LookupRef("/@F:_J.00:1:_Sum") = CVariant(Money(99));
    f.books.LookupRef("/@F:_J.0x:1:_Sum") = CVariant(Money(99));
    f.books.LookupRef("/@F:_J.0:1:_Count01") = CVariant(5);
    f.books.LookupRef("/@I:_J.0:-1") = CVariant(1);
    // An operation whose identifier is missing from its position.
    f.books.SetCount(Operations(j1), 2);
    // The journal list names journal 1 first, then 0.
    f.books.SwapItems(kJournalList, 0, 1);
    ExpectSameAsKeyedReading(f.books);
}

} // namespace
