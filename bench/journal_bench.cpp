// Speed of the journal screen on a journal of 5,000 operations, the size
// users reach: filling its rows, and adding one operation (insert, sort, fill).
#include "journals/journal_rows.h"
#include "journals/operation_rules.h"
#include "store/schema.h"
#include "store/variant_tree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kOperations = 5000;

struct CBooks {
    CVariantTree t;
    int journal = 0;
};

void Fill(CBooks& b) {
    CVariantTree& t = b.t;
    t.InitHashTable(65537);
    // A chart of 120 accounts; every tenth has 20 analytic subaccounts.
    for (int a = 0; a < 120; ++a) {
        t.AppendItem(schema::kPlan);
        t.SetField(CVariant(a + 1), schema::kPlan, a, schema::kCount1);
        t.SetField(CVariant(0), schema::kPlan, a, schema::kCount2);
        t.SetField(CVariant("Счёт " + std::to_string(a)), schema::kPlan, a, schema::kName);
        if (a % 10 == 0) {
            const std::string list = schema::AnalyticList(a);
            for (int s = 0; s < 20; ++s) {
                t.AppendItem(list);
                t.SetField(CVariant(s == 0 ? std::string(schema::kOthers)
                                           : "Аналитика" + std::to_string(s)),
                           list, s, schema::kCount3);
            }
        }
    }
    t.AppendItem(schema::kJournalList);
    t.SetField(CVariant("Журнал"), schema::kJournalList, 0, schema::kJournal);
    const std::string types = schema::OperTypes(0);
    for (int k = 0; k < 20; ++k) {
        t.AppendItem(types);
        t.SetField(CVariant("Тип " + std::to_string(k)), types, k, schema::kOper);
        const std::string postings = schema::PostingTypes(0, k);
        for (int p = 0; p < 1 + k % 3; ++p) {
            t.AppendItem(postings);
            t.SetField(CVariant(p == 0 ? "" : "Проводка [стр. 1]"), postings, p, schema::kCor);
            t.SetField(CVariant((k * 7 + p) % 120), postings, p, schema::kDebit12);
            t.SetField(CVariant((k * 11 + p + 3) % 120), postings, p, schema::kCredit12);
            t.SetField(CVariant(p == 2 ? "18%" : "1"), postings, p, schema::kFactor);
        }
    }
    const std::string ops = schema::Operations(0);
    t.AppendItems(ops, kOperations);
    for (int i = 0; i < kOperations; ++i) {
        COperationData op;
        op.type = i % 20;
        op.date = 45000 + i / 20;
        op.doc = std::to_string(i);
        op.comment2 = i % 4 == 0 ? "по договору" : "";
        op.sum = Currency::FromUnits(i + 1);
        op.choices = {{(i % 12) * 10, i % 20}};
        WriteOperation(t, 0, i, op);
    }
}

void BM_JournalRows5000(benchmark::State& state) {
    CBooks b;
    Fill(b);
    for (auto _ : state) {
        auto rows = BuildJournalRows(b.t, 0, nullptr, {false, false});
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_JournalRows5000)->Unit(benchmark::kMillisecond);

void BM_JournalAddAndFill5000(benchmark::State& state) {
    CBooks b;
    Fill(b);
    CScriptedPrompt prompt;
    COperationRules rules(b.t, prompt);
    COperationData op;
    op.type = 1;
    op.date = 45000 + 10;
    op.sum = Currency::FromUnits(5);
    for (auto _ : state) {
        const int pos = rules.Add(0, rules.Count(0), op);
        auto rows = BuildJournalRows(b.t, 0, nullptr, {false, false});
        benchmark::DoNotOptimize(rows.data());
        state.PauseTiming();
        b.t.RemoveItem(schema::Operations(0), pos);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JournalAddAndFill5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
