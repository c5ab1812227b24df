// Account cards: the postings of the period on one account or one analytic
// subaccount, in date order, with running balances.
#include "turnover/books_reader.h"
#include "turnover/posting_texts.h"
#include "turnover/sheet_lines.h"
#include "turnover/turnover.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

using namespace schema;

namespace {

struct CCardPosting {
    double date;
    int journalId, journalPos, operationPos, postingPos;
    Currency amount;
    bool onDebit; // the card's account is the debit side
};

// Opening balance (debit minus credit) of the first line of a sheet whose key
// field holds `key`; 0 when there is none.
Currency OpeningOf(const CVariantTree& results, std::string_view list, std::string_view keyField,
                   int key) {
    const int n = results.GetCount(list);
    for (int p = 0; p < n; ++p) {
        const int id = results.GetItemId(list, p);
        if (ReadInt(results, list, id, keyField) != key)
            continue;
        Currency b = ReadCurrency(results, list, id, kSBD);
        AddChecked(b, -ReadCurrency(results, list, id, kSBC));
        return b;
    }
    return {};
}

} // namespace

void CTurnoverEngine::ComputeCard(int account, bool threeDigits) {
    BuildCard(account, 0, false, {}, threeDigits);
}

void CTurnoverEngine::ComputeAnalyticCard(int account, int analytic, std::string_view key,
                                          bool threeDigits) {
    BuildCard(account, analytic, true, key, threeDigits);
}

void CTurnoverEngine::BuildCard(int account, int analytic, bool analyticCard, std::string_view key,
                                bool threeDigits) {
    ClearList(m_results, kCard);
    const Period period = ReadPeriod();
    CBooksReader reader(m_books);
    const bool hasAnalytics = reader.HasAnalytics(account);

    std::vector<CCardPosting> postings;
    reader.ForEachPosting(PeriodOnly(period.d1, period.d2), [&](const COperationView& op, int,
                                                                const CPostingType& pt,
                                                                Currency amount) {
        bool onDebit = pt.debit == account;
        bool onCredit = pt.credit == account;
        if (analyticCard) {
            onDebit = onDebit && op.SideAnalytic(account, pt.debit3, hasAnalytics) == analytic;
            onCredit = onCredit && op.SideAnalytic(account, pt.credit3, hasAnalytics) == analytic;
        }
        if (onDebit || onCredit)
            postings.push_back(
                {op.date, op.journalId, op.journalPos, op.pos, pt.pos, amount, onDebit});
    });

    // Date order; postings of one day keep the order of the walk (journal,
    // operation, posting type). Item identifiers stay those of the walk, as
    // if the items had been appended and then exchanged into order.
    std::vector<int> order(postings.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return postings[a].date < postings[b].date; });

    Currency balance = analyticCard ? OpeningOf(m_results, AnalyticSheet(key), kCount3, analytic)
                                    : OpeningOf(m_results, kTurn, kCount12, account);
    CPostingTexts texts(m_books, threeDigits);
    try {
        for (size_t p = 0; p < order.size(); ++p) {
            const int id = order[p];
            const CCardPosting& c = postings[id];
            m_results.SetItemId(kCard, static_cast<int>(p), id);
            m_results.SetCount(kCard, static_cast<int>(p) + 1);
            m_results.SetFieldById(CVariant::Date(c.date), kCard, id, kDate);
            m_results.SetFieldById(
                CVariant(texts.Of(c.journalId, c.operationPos, c.postingPos, PostingSide::Debit)),
                kCard, id, kDebit);
            m_results.SetFieldById(
                CVariant(texts.Of(c.journalId, c.operationPos, c.postingPos, PostingSide::Credit)),
                kCard, id, kCredit);
            m_results.SetFieldById(CVariant(c.amount), kCard, id, c.onDebit ? kOD : kOC);
            m_results.SetFieldById(CVariant(c.journalPos), kCard, id, kJournal);
            m_results.SetFieldById(CVariant(c.operationPos), kCard, id, kRec);
            AddChecked(balance, c.onDebit ? c.amount : -c.amount);
            if (balance.raw >= 0)
                m_results.SetFieldById(CVariant(balance), kCard, id, kSED);
            else if (balance.raw == INT64_MIN)
                throw std::overflow_error("balance out of the range of currency");
            else
                m_results.SetFieldById(CVariant(-balance), kCard, id, kSEC);
        }
    } catch (...) {
        ClearList(m_results, kCard);
        throw;
    }
}
