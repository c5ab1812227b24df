// Fast read-only access to the books for one turnover computation.
//
// A computation walks every operation of every journal; the reader fetches
// each operation's few fields once, parses each posting type's factor once
// and answers the per-posting questions (line of an account, analytic
// subaccount of a side) from small indexes instead of scanning lists.
// It lives only as long as one computation: the books must not change
// while it is in use.
#pragma once

#include "store/schema.h"
#include "store/variant_tree.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Maps an integer key (an item identifier) to the value first added for it,
// such as the first position of a list whose key field holds it.
class CFirstIndex {
public:
    void Add(int key, int value);
    bool Find(int key, int& value) const;

private:
    static constexpr int kAbsent = INT32_MIN;
    std::vector<int> m_dense; // by key, kAbsent when absent
    std::unordered_map<int, int> m_sparse;
};

struct CPostingType {
    int pos = 0;     // position in its list
    int debit = 0;   // "_Debit12": account id
    int debit3 = 0;  // "_Debit3": fixed analytic id, below 1 when chosen per operation
    int credit = 0;  // "_Credit12"
    int credit3 = 0; // "_Credit3"
    double factor = 0;
    std::string name; // "_Cor"
};

// One operation of a journal, as the walk meets it.
class COperationView {
public:
    int journalPos = 0;
    int journalId = 0;
    int pos = 0; // position in the journal
    int id = 0;
    double date = 0;

    // Analytic subaccount id of one side of a posting: the fixed one of the
    // posting type, else the operation's choice for that account, else the
    // posting type's value as it stands. 0 for an account without analytic
    // subaccounts.
    int SideAnalytic(int account, int fixed, bool accountHasAnalytics) const;

private:
    friend class CBooksReader;
    const std::pair<int, int>* m_choices = nullptr; // ("_Count" k, "_SubCount" k)
    size_t m_choiceCount = 0;
};

// The fields of every operation of every journal that the turnovers need,
// read in one sequential pass over the whole store: far cheaper than one
// keyed lookup per field when the books hold hundreds of thousands of
// operations. Missing fields read as the store's fallbacks.
class COperationsSnapshot {
public:
    struct Operation {
        int id = -1;
        int type = 0; // "_Oper"
        double date = 0;
        Currency sum;
        uint32_t choicesBegin = 0, choicesEnd = 0; // into `choices`
    };
    struct Journal {
        int id = 0;
        std::vector<Operation> operations; // in position order
    };

    explicit COperationsSnapshot(const CVariantTree& books);

    std::vector<Journal> journals; // in "_JournalList" order
    std::vector<std::pair<int, int>> choices;
};

// Where a walk stops at an operation: the pass it belongs to, or kSkip.
inline constexpr int kSkip = -1;

class CBooksReader {
public:
    explicit CBooksReader(const CVariantTree& books) : m_books(books) {}

    const CVariantTree& books() const { return m_books; }

    bool HasAnalytics(int account) const;
    // Posting types of operation type `operType` of journal `journalId`.
    const std::vector<CPostingType>& PostingTypes(int journalId, int operType) const;

    // Visits, in journal, operation and posting-type order, every posting
    // with a non-zero amount of every operation for which classify(date)
    // does not return kSkip: fn(op, pass, postingType, amount).
    template <class Classify, class Fn> void ForEachPosting(Classify classify, Fn fn) const;

private:
    const COperationsSnapshot& Operations() const;

    const CVariantTree& m_books;
    mutable std::unique_ptr<COperationsSnapshot> m_operations;
    mutable std::unordered_map<int, bool> m_hasAnalytics;
    mutable std::unordered_map<int64_t, std::vector<CPostingType>> m_postingTypes;
};

// Field readers by item identifier, with the store's fallbacks (0).
int ReadInt(const CVariantTree& t, std::string_view list, int id, std::string_view field);
Currency ReadCurrency(const CVariantTree& t, std::string_view list, int id, std::string_view field);

// A walk over the reporting period d1 <= date <= d2 only (as pass 2).
inline auto PeriodOnly(double d1, double d2) {
    return [=](double date) { return d1 <= date && date <= d2 ? 2 : kSkip; };
}

// The posting amount: the operation's sum times the factor, rounded to
// currency. An amount beyond the range of currency is a failure, not zero.
Currency PostingAmount(Currency sum, double factor);
// Exact currency addition that fails instead of wrapping around.
void AddChecked(Currency& to, Currency amount);

template <class Classify, class Fn>
void CBooksReader::ForEachPosting(Classify classify, Fn fn) const {
    const COperationsSnapshot& snapshot = Operations();
    for (size_t jp = 0; jp < snapshot.journals.size(); ++jp) {
        const COperationsSnapshot::Journal& journal = snapshot.journals[jp];
        const int n = static_cast<int>(journal.operations.size());
        for (int p = 0; p < n; ++p) {
            const COperationsSnapshot::Operation& o = journal.operations[p];
            const int pass = classify(o.date);
            if (pass == kSkip)
                continue;
            COperationView op;
            op.journalPos = static_cast<int>(jp);
            op.journalId = journal.id;
            op.pos = p;
            op.id = o.id;
            op.date = o.date;
            op.m_choices = snapshot.choices.data() + o.choicesBegin;
            op.m_choiceCount = o.choicesEnd - o.choicesBegin;
            for (const CPostingType& pt : PostingTypes(journal.id, o.type)) {
                Currency amount = PostingAmount(o.sum, pt.factor);
                if (amount.raw != 0)
                    fn(op, pass, pt, amount);
            }
        }
    }
}
