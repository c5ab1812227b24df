#include "turnover/books_reader.h"

#include "store/format.h"

#include <cmath>
#include <stdexcept>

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
    if (!m_choicesRead) {
        m_choicesRead = true;
        const int k = ReadInt(*m_books, *m_list, id, schema::kQCount);
        for (int i = 0; i < k; ++i)
            m_choices.emplace_back(ReadInt(*m_books, *m_list, id, schema::CountField(i)),
                                   ReadInt(*m_books, *m_list, id, schema::SubCountField(i)));
    }
    for (const auto& [acc, sub] : m_choices)
        if (acc == account)
            return sub;
    return fixed;
}

bool CBooksReader::HasAnalytics(int account) const {
    auto it = m_hasAnalytics.find(account);
    if (it != m_hasAnalytics.end())
        return it->second;
    bool has = m_books.GetCount(schema::AnalyticList(account)) > 0;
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
    const double amount = CurrencyToDouble(sum) * factor;
    // The conversion gives 0 out of range; a posting that large is a failure.
    if (!(std::fabs(amount) < 922337203685477.0))
        throw std::overflow_error("posting amount out of the range of currency");
    return DoubleToCurrency(amount);
}

void AddChecked(Currency& to, Currency amount) {
    int64_t sum = 0;
    if (__builtin_add_overflow(to.raw, amount.raw, &sum))
        throw std::overflow_error("amount out of the range of currency");
    to.raw = sum;
}
