// Removing the documents of a document journal from large books: the books
// of tree_bench's size (about a million entries of operations) plus a
// journal of 20,000 documents with five parameters each. Removing finds the
// parameters in one pass over the store, so one document costs about as
// much as the pass, and a whole journal not much more.
#include "bench/bench_timing.h"
#include "html/documents.h"
#include "store/schema.h"
#include "store/variant_tree.h"

#include <cstdio>

namespace {

constexpr int kOperations = 142857;
constexpr int kDocuments = 20000;
const char* const kParams[] = {"_Date", "_AbcDate", "_Sum", "_AbcSum1", "_AbcSum2"};

void Fill(CVariantTree& t) {
    t.RemoveAll();
    t.InitHashTable(65537);
    const char* ops = "_J.0";
    t.AppendItems(ops, kOperations);
    for (int i = 0; i < kOperations; ++i) {
        t.SetFieldById(CVariant(i % 40), ops, i, "_Oper");
        t.SetFieldById(CVariant::Date(44000 + i / 100), ops, i, "_Date");
        t.SetFieldById(CVariant(Currency{i * 100LL}), ops, i, "_Sum");
        t.SetFieldById(CVariant("Оплата по счёту"), ops, i, "_Comment2");
        t.SetFieldById(CVariant(std::to_string(i % 1000)), ops, i, "_Doc");
    }
    const std::string docs = schema::Documents("ДОК");
    t.AppendItems(docs, kDocuments);
    for (int k = 0; k < kDocuments; ++k) {
        t.SetFieldById(CVariant::Date(44000 + k / 50), docs, k, schema::kDate);
        t.SetFieldById(CVariant(std::to_string(k + 1)), docs, k, schema::kDocNum);
        t.SetFieldById(CVariant("Поставка"), docs, k, schema::kComment);
        for (const char* p : kParams)
            t.SetProperty(CVariant("1 000,00"), "ДОК." + std::to_string(k) + "." + p);
    }
}

} // namespace

int main() {
    CVariantTree books;
    Fill(books);
    std::printf("books: %zu entries, %d documents\n", books.GetSize(), kDocuments);
    const Timing one = Best([&] {}, [&] { RemoveDocuments(books, "ДОК", {kDocuments / 2}); }, 5);
    std::printf("one document:  wall %.1f ms, cpu %.1f ms\n", one.wall * 1e3, one.cpu * 1e3);
    const Timing all = Best([&] { Fill(books); }, [&] { RemoveAllDocuments(books, "ДОК"); }, 3);
    std::printf("whole journal: wall %.1f ms, cpu %.1f ms (%zu entries left)\n", all.wall * 1e3,
                all.cpu * 1e3, books.GetSize());
    return 0;
}
