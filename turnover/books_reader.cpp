#include "turnover/books_reader.h"

#include "store/books.h"
#include "store/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <tuple>

namespace {

// Identifiers are small in real books; beyond this they go to the hash map.
constexpr int kDenseLimit = 1 << 20;

} // namespace

int ReadInt(const CVariantTree& t, std::string_view list, int id, std::string_view field) {
    const CVariant* v = t.FindFieldById(list, id, field);
    return v ? VarToInt(*v) : 0;
}

Currency ReadCurrency(const CVariantTree& t, std::string_view list, int id,
                      std::string_view field) {
    const CVariant* v = t.FindFieldById(list, id, field);
    return v ? VarToCurrency(*v) : Currency{};
}

void CFirstIndex::Add(int key, int value) {
    if (key >= 0 && key < kDenseLimit && value != kAbsent) {
        if (static_cast<size_t>(key) >= m_dense.size())
            m_dense.resize(static_cast<size_t>(key) + 1, kAbsent);
        int& slot = m_dense[static_cast<size_t>(key)];
        if (slot == kAbsent)
            slot = value;
        return;
    }
    m_sparse.emplace(key, value);
}

bool CFirstIndex::Find(int key, int& value) const {
    if (key >= 0 && key < kDenseLimit && static_cast<size_t>(key) < m_dense.size() &&
        m_dense[static_cast<size_t>(key)] != kAbsent) {
        value = m_dense[static_cast<size_t>(key)];
        return true;
    }
    auto it = m_sparse.find(key);
    if (it == m_sparse.end())
        return false;
    value = it->second;
    return true;
}

int COperationView::SideAnalytic(int account, int fixed, bool accountHasAnalytics) const {
    if (!accountHasAnalytics)
        return 0;
    if (fixed >= 1)
        return fixed;
    for (size_t k = 0; k < m_choiceCount; ++k)
        if (m_choices[k].first == account)
            return m_choices[k].second;
    return fixed;
}

namespace {

// Reads a number written with "%d" from the front of `s`; false unless it is
// exactly that form (a key the store never writes is not taken for one).
bool TakeNumber(std::string_view& s, int& out) {
    size_t n = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        ++n;
    const size_t digits = n;
    int64_t value = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
        value = value * 10 + (s[n] - '0');
        if (value > 2147483648LL)
            return false;
        ++n;
    }
    if (n == digits || (s[digits] == '0' && (n - digits > 1 || negative)))
        return false; // no digits, a leading zero, or "-0"
    value = negative ? -value : value;
    if (value > INT32_MAX)
        return false;
    out = static_cast<int>(value);
    s.remove_prefix(n);
    return true;
}

// The prefix is a literal, so that the comparison compiles to a few loads:
// this runs for every entry of the store.
template <size_t N> bool TakePrefix(std::string_view& s, const char (&prefix)[N]) {
    constexpr size_t n = N - 1;
    if (s.size() < n || std::memcmp(s.data(), prefix, n) != 0)
        return false;
    s.remove_prefix(n);
    return true;
}

template <size_t N> bool Is(std::string_view s, const char (&literal)[N]) {
    return s.size() == N - 1 && std::memcmp(s.data(), literal, N - 1) == 0;
}

// An integer entry of the list bookkeeping, read as the store reads it.
int ListInt(const CVariant& v) {
    switch (v.type()) {
    case VT_I4:
        return v.i4();
    case VT_I2:
        return v.i2();
    case VT_UI1:
        return v.ui1();
    default:
        return 0;
    }
}

// The fields of one operation as the pass meets them. Kept small: the store
// hands out entries in its own order, so these are filled at random.
struct RawOperation {
    double date = 0;
    Currency sum;
    int type = 0;
    int qcount = 0;
    uint32_t choiceCount = 0;
    uint32_t choicesBegin = 0, choicesEnd = 0; // into the sorted choice fields
    bool seen = false;
    bool hasDate = false;
};

// One "_Count" n or "_SubCount" n field of an operation.
struct RawChoice {
    uint32_t journal; // index into the journals met
    int id;
    int n;
    bool sub;
    int value;
    auto Key() const { return std::tuple(journal, id, n, sub); }
};

struct RawJournal {
    int id = 0;
    int count = 0;
    std::vector<int> idAt;           // by position; -1 where no identifier was met
    std::vector<RawOperation> dense; // identifiers 0 .. kDenseIds-1
    std::unordered_map<int, RawOperation> sparse;

    static constexpr int kDenseIds = 1 << 22;
    static constexpr int kMaxPositions = 1 << 26;
    RawOperation& Of(int id) {
        if (id >= 0 && id < kDenseIds) {
            if (static_cast<size_t>(id) >= dense.size())
                dense.resize(std::max<size_t>(static_cast<size_t>(id) + 1, dense.size() * 2));
            return dense[static_cast<size_t>(id)];
        }
        return sparse[id];
    }
    RawOperation* Find(int id) {
        if (id >= 0 && id < kDenseIds)
            return static_cast<size_t>(id) < dense.size() && dense[static_cast<size_t>(id)].seen
                       ? &dense[static_cast<size_t>(id)]
                       : nullptr;
        auto it = sparse.find(id);
        return it == sparse.end() ? nullptr : &it->second;
    }
};

// Takes one field of an operation; false for a field the turnovers ignore.
void TakeField(RawOperation& op, std::string_view field, const CVariant& v, uint32_t journal,
               int id, std::vector<RawChoice>& choices) {
    int n = 0;
    // The names of schema.h, spelled as literals for speed.
    static_assert(schema::kDate == "_Date" && schema::kOper == "_Oper" && schema::kSum == "_Sum" &&
                  schema::kQCount == "_QCount" && schema::kSubCountPrefix == "_SubCount" &&
                  schema::kCountPrefix == "_Count");
    if (Is(field, "_Date")) {
        op.date = VarToDate(v);
        op.hasDate = true;
    } else if (Is(field, "_Oper")) {
        op.type = VarToInt(v);
    } else if (Is(field, "_Sum")) {
        op.sum = VarToCurrency(v);
    } else if (Is(field, "_QCount")) {
        op.qcount = VarToInt(v);
    } else if (TakePrefix(field, "_SubCount")) {
        if (TakeNumber(field, n) && field.empty() && n >= 0) {
            choices.push_back({journal, id, n, true, VarToInt(v)});
            ++op.choiceCount;
        }
    } else if (TakePrefix(field, "_Count")) {
        if (TakeNumber(field, n) && field.empty() && n >= 0) {
            choices.push_back({journal, id, n, false, VarToInt(v)});
            ++op.choiceCount;
        }
    }
    op.seen = true;
}

} // namespace

COperationsSnapshot::COperationsSnapshot(const CVariantTree& books) {
    const int journalCount = books.GetCount(schema::kJournalList);
    std::vector<int> order; // journal of each position, as an index into `raw`
    std::vector<RawJournal> raw;
    for (int jp = 0; jp < journalCount; ++jp) {
        const int id = books.GetItemId(schema::kJournalList, jp);
        size_t r = 0;
        while (r < raw.size() && raw[r].id != id)
            ++r;
        if (r == raw.size()) {
            raw.emplace_back();
            raw.back().id = id;
        }
        order.push_back(static_cast<int>(r));
    }
    std::vector<RawChoice> rawChoices;

    // Keys of the operations lists: "/@QL:_J.j", "/@I:_J.j:p", "/@F:_J.j:id:F".
    size_t last = 0;
    books.ForEach([&](std::string_view key, const CVariant& value) {
        if (key.size() < 8 || key[0] != '/' || key[1] != '@' || (key[5] != 'J' && key[6] != 'J'))
            return;
        std::string_view rest = key.substr(2);
        char kind = 0;
        if (TakePrefix(rest, "F:_J."))
            kind = 'F';
        else if (TakePrefix(rest, "I:_J."))
            kind = 'I';
        else if (TakePrefix(rest, "QL:_J."))
            kind = 'Q';
        else
            return;
        int journal = 0;
        if (!TakeNumber(rest, journal))
            return;
        if (last >= raw.size() || raw[last].id != journal) {
            last = 0;
            while (last < raw.size() && raw[last].id != journal)
                ++last;
            if (last == raw.size())
                return;
        }
        RawJournal& j = raw[last];
        if (kind == 'Q') {
            if (rest.empty())
                j.count = std::max(0, ListInt(value));
            return;
        }
        int number = 0;
        if (!TakePrefix(rest, ":") || !TakeNumber(rest, number))
            return;
        if (kind == 'I') {
            if (rest.empty() && number >= 0 && number < RawJournal::kMaxPositions) {
                if (static_cast<size_t>(number) >= j.idAt.size())
                    j.idAt.resize(
                        std::max<size_t>(static_cast<size_t>(number) + 1, j.idAt.size() * 2), -1);
                j.idAt[static_cast<size_t>(number)] = ListInt(value);
            }
            return;
        }
        if (TakePrefix(rest, ":"))
            TakeField(j.Of(number), rest, value, static_cast<uint32_t>(last), number, rawChoices);
    });

    // The choice fields of each operation, together and in number order:
    // counted per operation during the pass, placed by those counts, then
    // each operation's few fields sorted where they stand.
    uint32_t offset = 0;
    auto allot = [&](RawOperation& op) {
        op.choicesBegin = op.choicesEnd = offset;
        offset += op.choiceCount;
    };
    for (RawJournal& j : raw) {
        for (RawOperation& op : j.dense)
            allot(op);
        for (auto& [id, op] : j.sparse)
            allot(op);
    }
    std::vector<RawChoice> placed(rawChoices.size());
    for (const RawChoice& c : rawChoices)
        placed[raw[c.journal].Of(c.id).choicesEnd++] = c;
    rawChoices.swap(placed);
    std::vector<RawChoice>().swap(placed);
    for (RawJournal& j : raw) {
        auto sortOwn = [&](const RawOperation& op) {
            std::sort(rawChoices.begin() + op.choicesBegin, rawChoices.begin() + op.choicesEnd,
                      [](const RawChoice& a, const RawChoice& b) { return a.Key() < b.Key(); });
        };
        for (const RawOperation& op : j.dense)
            if (op.choiceCount > 1)
                sortOwn(op);
        for (const auto& [id, op] : j.sparse)
            if (op.choiceCount > 1)
                sortOwn(op);
    }

    const double noDate = VarToDate(CVariant());
    for (int jp = 0; jp < journalCount; ++jp) {
        RawJournal& j = raw[static_cast<size_t>(order[static_cast<size_t>(jp)])];
        Journal journal;
        journal.id = j.id;
        journal.operations.resize(static_cast<size_t>(j.count));
        for (int p = 0; p < j.count; ++p) {
            Operation& o = journal.operations[p];
            o.id = static_cast<size_t>(p) < j.idAt.size() ? j.idAt[static_cast<size_t>(p)] : -1;
            o.date = noDate;
            o.choicesBegin = o.choicesEnd = static_cast<uint32_t>(choices.size());
            const RawOperation* r = j.Find(o.id);
            if (!r)
                continue;
            o.type = r->type;
            o.sum = r->sum;
            if (r->hasDate)
                o.date = r->date;
            // Choices k = 0 .. "_QCount"-1, a missing field reading 0. Past the
            // highest numbered field every pair is (0, 0), so one such pair
            // stands for all of them.
            const RawChoice* first = rawChoices.data() + r->choicesBegin;
            const RawChoice* end = rawChoices.data() + r->choicesEnd;
            const int highest = first == end ? -1 : (end - 1)->n;
            const int k =
                static_cast<int>(std::min<int64_t>(r->qcount, static_cast<int64_t>(highest) + 2));
            const RawChoice* at = first;
            for (int n = 0; n < k; ++n) {
                std::pair<int, int> choice{0, 0};
                for (; at != end && at->n == n; ++at)
                    (at->sub ? choice.second : choice.first) = at->value;
                choices.push_back(choice);
            }
            o.choicesEnd = static_cast<uint32_t>(choices.size());
        }
        journals.push_back(std::move(journal));
    }
}

const COperationsSnapshot& CBooksReader::Operations() const {
    if (!m_operations)
        m_operations = std::make_unique<COperationsSnapshot>(m_books);
    return *m_operations;
}

bool CBooksReader::HasAnalytics(int account) const {
    auto it = m_hasAnalytics.find(account);
    if (it != m_hasAnalytics.end())
        return it->second;
    bool has = ::HasAnalytics(m_books, account);
    m_hasAnalytics.emplace(account, has);
    return has;
}

const std::vector<CPostingType>& CBooksReader::PostingTypes(int journalId, int operType) const {
    const int64_t key = (static_cast<int64_t>(journalId) << 32) | static_cast<uint32_t>(operType);
    auto it = m_postingTypes.find(key);
    if (it != m_postingTypes.end())
        return it->second;
    std::vector<CPostingType> types;
    const std::string list = schema::PostingTypes(journalId, operType);
    const int n = m_books.GetCount(list);
    types.reserve(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
        const int id = m_books.GetItemId(list, p);
        CPostingType pt;
        pt.pos = p;
        pt.debit = ReadInt(m_books, list, id, schema::kDebit12);
        pt.debit3 = ReadInt(m_books, list, id, schema::kDebit3);
        pt.credit = ReadInt(m_books, list, id, schema::kCredit12);
        pt.credit3 = ReadInt(m_books, list, id, schema::kCredit3);
        const CVariant* factor = m_books.FindFieldById(list, id, schema::kFactor);
        pt.factor = ParseFactor(factor ? VarToString(*factor) : std::string()).value;
        const CVariant* name = m_books.FindFieldById(list, id, schema::kCor);
        pt.name = name ? VarToString(*name) : std::string();
        types.push_back(std::move(pt));
    }
    return m_postingTypes.emplace(key, std::move(types)).first->second;
}

Currency PostingAmount(Currency sum, double factor) {
    // A factor of exactly 1 books the sum itself, as the journal shows it: a
    // trip through a double costs sums of more than 2^53 ten-thousandths
    // (about 900 billion rubles) their kopecks.
    if (factor == 1.0)
        return sum;
    // Smaller sums are multiplied as they always were, in rubles in double;
    // larger ones in ten-thousandths in long double, which holds every
    // amount of currency exactly, so that only the factor's own rounding
    // remains.
    constexpr int64_t kExactInDouble = int64_t{1} << 53;
    const long double scaled =
        sum.raw > -kExactInDouble && sum.raw < kExactInDouble
            ? std::nearbyint(CurrencyToDouble(sum) * factor * Currency::kScale)
            : std::nearbyintl(static_cast<long double>(sum.raw) * factor);
    // The whole range of currency is valid; beyond it (or for no number at
    // all) the posting is a failure, never a wrapped or zero amount.
    if (!(scaled >= -0x1p63L && scaled < 0x1p63L))
        throw std::overflow_error("posting amount out of the range of currency");
    return Currency::FromRaw(static_cast<int64_t>(scaled));
}

void AddChecked(Currency& to, Currency amount) {
    int64_t sum = 0;
    if (__builtin_add_overflow(to.raw, amount.raw, &sum))
        throw std::overflow_error("amount out of the range of currency");
    to.raw = sum;
}
