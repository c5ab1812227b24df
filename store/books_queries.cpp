#include "store/books_queries.h"

#include "store/books.h"
#include "store/schema.h"

namespace {

const char* const kUsedInBalances =
    "Счёт %s - \"%s\" использован при определении начального состояния счетов";
const char* const kUsedInJournal = "Счёт %s - \"%s\" использован в журнале операций \"%s\"";
const char* const kUsedInPostingType =
    "Счёт %s - \"%s\" использован при определении типа операции \"%s\" в журнале операций "
    "\"%s\"";
const char* const kOperTypeUsed = "Тип операций \"%s\" использован в текущем журнале операций";

} // namespace

std::string CBooksQueries::Code(int account, int analytic) const {
    return analytic >= 0 ? AccountCodeOf(m_books, account, analytic, m_threeDigits)
                         : AccountCodeOf(m_books, account, m_threeDigits);
}

std::string CBooksQueries::Name(int account, int analytic) const {
    return analytic >= 0 ? AnalyticNameOf(m_books, account, analytic)
                         : AccountNameOf(m_books, account);
}

bool CBooksQueries::Used(bool report, const std::string& pattern,
                         const std::vector<std::string>& args) const {
    if (report)
        m_prompt.Error(FormatMessage(pattern, args));
    return false;
}

bool CBooksQueries::AccountFreeInBalances(int account, bool report) const {
    const int n = m_books.GetCount(schema::kBegin);
    for (int p = 0; p < n; ++p)
        if (IntFieldAt(m_books, schema::kBegin, p, schema::kCount12) == account)
            return Used(report, kUsedInBalances, {Code(account, -1), Name(account, -1)});
    return true;
}

bool CBooksQueries::AnalyticFreeInBalances(int account, int analytic, bool report) const {
    const int n = m_books.GetCount(schema::kBegin);
    for (int p = 0; p < n; ++p) {
        if (IntFieldAt(m_books, schema::kBegin, p, schema::kCount12) != account)
            continue;
        const std::string lines = schema::BeginLines(m_books.GetItemId(schema::kBegin, p));
        const int m = m_books.GetCount(lines);
        for (int q = 0; q < m; ++q)
            if (IntFieldAt(m_books, lines, q, schema::kCount3) == analytic)
                return Used(report, kUsedInBalances,
                            {Code(account, analytic), Name(account, analytic)});
    }
    return true;
}

bool CBooksQueries::FreeInOperations(int account, int analytic, bool report) const {
    const int journals = m_books.GetCount(schema::kJournalList);
    for (int jp = 0; jp < journals; ++jp) {
        const std::string ops = schema::Operations(m_books.GetItemId(schema::kJournalList, jp));
        const int n = m_books.GetCount(ops);
        for (int o = 0; o < n; ++o) {
            const int choices = IntFieldAt(m_books, ops, o, schema::kQCount);
            for (int k = 0; k < choices; ++k) {
                if (IntFieldAt(m_books, ops, o, schema::CountField(k)) != account)
                    continue;
                if (analytic >= 0 &&
                    IntFieldAt(m_books, ops, o, schema::SubCountField(k)) != analytic)
                    continue;
                return Used(report, kUsedInJournal,
                            {Code(account, analytic), Name(account, analytic),
                             TextFieldAt(m_books, schema::kJournalList, jp, schema::kJournal)});
            }
        }
    }
    return true;
}

bool CBooksQueries::FreeInPostingTypes(int account, int analytic, bool report) const {
    const int journals = m_books.GetCount(schema::kJournalList);
    for (int jp = 0; jp < journals; ++jp) {
        const int j = m_books.GetItemId(schema::kJournalList, jp);
        const std::string types = schema::OperTypes(j);
        const int nt = m_books.GetCount(types);
        for (int tp = 0; tp < nt; ++tp) {
            const std::string postings = schema::PostingTypes(j, m_books.GetItemId(types, tp));
            const int np = m_books.GetCount(postings);
            for (int p = 0; p < np; ++p) {
                auto side = [&](std::string_view accountField, std::string_view analyticField) {
                    return IntFieldAt(m_books, postings, p, accountField) == account &&
                           (analytic < 0 ||
                            IntFieldAt(m_books, postings, p, analyticField) == analytic);
                };
                if (side(schema::kDebit12, schema::kDebit3) ||
                    side(schema::kCredit12, schema::kCredit3))
                    return Used(report, kUsedInPostingType,
                                {Code(account, analytic), Name(account, analytic),
                                 TextFieldAt(m_books, types, tp, schema::kOper),
                                 TextFieldAt(m_books, schema::kJournalList, jp, schema::kJournal)});
            }
        }
    }
    return true;
}

bool CBooksQueries::AccountFreeInPostingTypes(int account, bool report) const {
    return FreeInPostingTypes(account, -1, report);
}

bool CBooksQueries::AnalyticFreeInPostingTypes(int account, int analytic, bool report) const {
    return FreeInPostingTypes(account, analytic, report);
}

bool CBooksQueries::OperTypeFree(int journalPos, int typePos, bool report) const {
    const int j = m_books.GetItemId(schema::kJournalList, journalPos);
    const std::string types = schema::OperTypes(j);
    const int type = m_books.GetItemId(types, typePos);
    const std::string ops = schema::Operations(j);
    const int n = m_books.GetCount(ops);
    for (int o = 0; o < n; ++o)
        if (IntFieldAt(m_books, ops, o, schema::kOper) == type)
            return Used(report, kOperTypeUsed,
                        {TextFieldAt(m_books, types, typePos, schema::kOper)});
    return true;
}
