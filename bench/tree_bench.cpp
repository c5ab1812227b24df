// Speed of the store at the size of a large set of books.
#include "store/variant_tree.h"

#include <benchmark/benchmark.h>

namespace {

// About one million entries shaped like real books: operations with their
// fields plus their list entries.
void FillBooks(CVariantTree& t, int operations) {
    t.InitHashTable(65537);
    const char* list = "_J.0";
    t.AppendItems(list, operations);
    for (int i = 0; i < operations; ++i) {
        t.SetFieldById(CVariant(i % 40), list, i, "_Oper");
        t.SetFieldById(CVariant::Date(44000 + i / 100), list, i, "_Date");
        t.SetFieldById(CVariant(Currency{i * 100LL}), list, i, "_Sum");
        t.SetFieldById(CVariant("Оплата по счёту"), list, i, "_Comment2");
        t.SetFieldById(CVariant(std::to_string(i % 1000)), list, i, "_Doc");
    }
}

constexpr int kOperations = 142857; // 7 entries each: one million

void BM_StoreMillion(benchmark::State& state) {
    CVariantTree t;
    FillBooks(t, kOperations);
    for (auto _ : state) {
        CByteWriter w;
        t.Store(w);
        benchmark::DoNotOptimize(w.buffer().data());
    }
    state.counters["entries"] = static_cast<double>(t.GetSize());
}
BENCHMARK(BM_StoreMillion)->Unit(benchmark::kMillisecond);

void BM_LoadMillion(benchmark::State& state) {
    CVariantTree t;
    FillBooks(t, kOperations);
    CByteWriter w;
    t.Store(w);
    for (auto _ : state) {
        CVariantTree back;
        back.InitHashTable(65537);
        CByteReader in(w.buffer());
        benchmark::DoNotOptimize(back.Load(in));
    }
    state.counters["entries"] = static_cast<double>(t.GetSize());
    state.counters["MB"] = static_cast<double>(w.buffer().size()) / 1e6;
}
BENCHMARK(BM_LoadMillion)->Unit(benchmark::kMillisecond);

// Random access over the whole store: every step misses the caches.
void BM_FieldLookup(benchmark::State& state) {
    CVariantTree t;
    FillBooks(t, kOperations);
    int p = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.FindField("_J.0", p, "_Sum"));
        p = (p + 7919) % kOperations;
    }
}
BENCHMARK(BM_FieldLookup);

// Walking a journal in position order, as the views and the engine do.
void BM_FieldWalk(benchmark::State& state) {
    CVariantTree t;
    FillBooks(t, kOperations);
    int p = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.FindField("_J.0", p, "_Sum"));
        if (++p == kOperations)
            p = 0;
    }
}
BENCHMARK(BM_FieldWalk);

void BM_AppendWithFields(benchmark::State& state) {
    for (auto _ : state) {
        CVariantTree t;
        for (int i = 0; i < 2000; ++i) {
            t.AppendItem("_J.0");
            t.SetLastField(CVariant(i), "_J.0", "_Oper");
        }
    }
}
BENCHMARK(BM_AppendWithFields)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
