#include "turnover/turnover.h"

#include "store/format.h"
#include "turnover/books_reader.h"
#include "turnover/sheet_lines.h"

#include <stdexcept>
#include <type_traits>
#include <unordered_map>

using namespace schema;

namespace {

const std::string_view kTotalProperty[kColumns] = {kSBDT, kSBCT, kODT, kOCT, kSEDT, kSECT};

// Pass 1 runs over the gap between the initial balances and the period (only
// when there is one); pass 2 over the period.
auto ClassifyPasses(double d0, double d1, double d2) {
    const bool gap = d0 < d1;
    return [=](double date) {
        if (gap && d0 <= date && date < d1)
            return 1;
        if (d1 <= date && date <= d2)
            return 2;
        return kSkip;
    };
}

// The first initial-balance record of each account: account id -> record id.
CFirstIndex BeginRecords(const CVariantTree& books) {
    CFirstIndex index;
    const int n = books.GetCount(kBegin);
    for (int p = 0; p < n; ++p) {
        const int id = books.GetItemId(kBegin, p);
        index.Add(ReadInt(books, kBegin, id, kCount12), id);
    }
    return index;
}

// Account number and subaccount number of an account id, read once each.
class CAccountNumbers {
public:
    explicit CAccountNumbers(const CVariantTree& books) : m_books(books) {}
    std::pair<int, int> Of(int account) {
        auto it = m_cache.find(account);
        if (it != m_cache.end())
            return it->second;
        std::pair<int, int> numbers{ReadInt(m_books, kPlan, account, kCount1),
                                    ReadInt(m_books, kPlan, account, kCount2)};
        m_cache.emplace(account, numbers);
        return numbers;
    }

private:
    const CVariantTree& m_books;
    std::unordered_map<int, std::pair<int, int>> m_cache;
};

std::string ShortName(const CVariantTree& books, int account, int analytic) {
    const CVariant* v = books.FindFieldById(AnalyticList(account), analytic, kCount3);
    return v ? VarToString(*v) : std::string();
}

// A failure of one of the conversions inside an operation, reported under
// the conversion's own name rather than the operation's.
class CConversionFailure : public std::overflow_error {
public:
    explicit CConversionFailure(const char* name) : std::overflow_error(name), m_name(name) {}
    const char* Name() const { return m_name; }

private:
    const char* m_name;
};

// Whether the digits of `part` read as a number beyond the largest int
// (where the reading of a code stops at the largest int).
bool BeyondInt(std::string_view part) {
    std::string digits;
    for (char c : part)
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0'))
            digits += c;
    return digits.size() > 10 || (digits.size() == 10 && digits > "2147483647");
}

// The parts of an account reference ("60", "60-1", "60-1-А", "60-А"); an
// account or subaccount number too large to be one is a failure, not a
// reference to some other account.
struct CReference {
    int number = 0, sub = 0;
    std::string shortName;
};
CReference ReadReference(std::string_view reference) {
    const size_t dash = reference.find('-');
    if (BeyondInt(reference.substr(0, dash)))
        throw CConversionFailure("StrToCount1");
    if (dash != std::string_view::npos) {
        std::string_view sub = reference.substr(dash + 1);
        sub = sub.substr(0, sub.find('-'));
        if (!sub.empty() && sub.front() >= '0' && sub.front() <= '9' && BeyondInt(sub))
            throw CConversionFailure("StrToCount2");
    }
    return {CodeNumber(reference), CodeSubaccount(reference), CodeShortName(reference)};
}

const char* ColumnFunctionName(TurnColumn column) {
    switch (column) {
    case TurnColumn::SBD:
        return "SBD";
    case TurnColumn::SBC:
        return "SBC";
    case TurnColumn::OD:
        return "RD";
    case TurnColumn::OC:
        return "RC";
    case TurnColumn::SED:
        return "SED";
    case TurnColumn::SEC:
        return "SEC";
    }
    return "";
}

} // namespace

CTurnoverEngine::CTurnoverEngine(const CVariantTree& books, CVariantTree& results,
                                 CTurnoverOptions options)
    : m_books(books), m_results(results), m_options(options), m_recalc(&m_ownRecalc) {}

CTurnoverEngine::CTurnoverEngine(const CVariantTree& books, CVariantTree& results, bool& recalc,
                                 CTurnoverOptions options)
    : m_books(books), m_results(results), m_options(options), m_recalc(&recalc) {}

template <class T, class Fn> T CTurnoverEngine::Guarded(const char* name, Fn fn) {
    if (!m_options.failures)
        return fn();
    try {
        return fn();
    } catch (const CConversionFailure& failure) {
        m_options.failures->Error(std::string("Ошибка в функции ") + failure.Name() + "()");
        if constexpr (!std::is_void_v<T>)
            return T{};
    } catch (const std::exception&) {
        m_options.failures->Error(std::string("Ошибка в функции ") + name + "()");
        if constexpr (!std::is_void_v<T>)
            return T{};
    }
}

CTurnoverEngine::Period CTurnoverEngine::ReadPeriod() const {
    const CVariantTree& periodStore = m_options.periodFromResults ? m_results : m_books;
    Period p;
    p.d0 = VarToDate(m_books.GetProperty(kDate0));
    p.d1 = VarToDate(periodStore.GetProperty(kDate1));
    p.d2 = VarToDate(periodStore.GetProperty(kDate2));
    return p;
}

void CTurnoverEngine::ComputeTurnover() {
    if (!*m_recalc)
        return;
    *m_recalc = false;
    Guarded<void>("CalcTurn", [&] {
        try {
            BuildMainSheet();
        } catch (...) {
            // No half-built sheet stays behind: its values read as 0.
            ClearList(m_results, kTurn);
            for (std::string_view total : kTotalProperty)
                m_results.SetProperty(CVariant::Null(), total);
            throw;
        }
    });
}

void CTurnoverEngine::ComputeAnalyticTurnover(std::string_view key, int account) {
    Guarded<void>("CalcTurn2", [&] {
        try {
            CBooksReader reader(m_books);
            BuildAnalyticSheets(reader, {{std::string(key), account}});
        } catch (...) {
            ClearList(m_results, AnalyticSheet(key));
            throw;
        }
    });
}

void CTurnoverEngine::BuildMainSheet() {
    ClearList(m_results, kTurn);
    const Period period = ReadPeriod();
    CBooksReader reader(m_books);

    // One line per account line of the chart, in chart order.
    const int n = m_books.GetCount(kPlan);
    std::vector<CSheetLine> lines(static_cast<size_t>(n));
    std::vector<int> count1(lines.size()), count2(lines.size());
    CFirstIndex lineOf;
    for (int p = 0; p < n; ++p) {
        const int id = m_books.GetItemId(kPlan, p);
        lines[p].key = id;
        count1[p] = ReadInt(m_books, kPlan, id, kCount1);
        count2[p] = ReadInt(m_books, kPlan, id, kCount2);
        lineOf.Add(id, p);
    }

    // Opening balances: an account with analytic subaccounts sums the debit
    // and the credit sides of all its lines separately.
    const CFirstIndex beginOf = BeginRecords(m_books);
    for (CSheetLine& line : lines) {
        int record = 0;
        if (!beginOf.Find(line.key, record))
            continue;
        const std::string beginLines = BeginLines(record);
        Currency debit, credit;
        if (!reader.HasAnalytics(line.key)) {
            const int first = m_books.GetItemId(beginLines, 0);
            debit = ReadCurrency(m_books, beginLines, first, kDebit);
            credit = ReadCurrency(m_books, beginLines, first, kCredit);
        } else {
            const int count = m_books.GetCount(beginLines);
            for (int q = 0; q < count; ++q) {
                const int id = m_books.GetItemId(beginLines, q);
                AddChecked(debit, ReadCurrency(m_books, beginLines, id, kDebit));
                AddChecked(credit, ReadCurrency(m_books, beginLines, id, kCredit));
            }
        }
        line.Set(TurnColumn::SBD, debit);
        line.Set(TurnColumn::SBC, credit);
    }

    // Both passes in one walk: their dates never overlap, and pass 1 keeps
    // its turnovers apart until they are folded into the opening balances.
    const bool gap = period.d0 < period.d1;
    reader.ForEachPosting(
        ClassifyPasses(period.d0, period.d1, period.d2),
        [&](const COperationView&, int pass, const CPostingType& pt, Currency amount) {
            int p = 0;
            if (lineOf.Find(pt.debit, p))
                lines[p].AddTurnover(pass, TurnColumn::OD, amount);
            if (lineOf.Find(pt.credit, p))
                lines[p].AddTurnover(pass, TurnColumn::OC, amount);
        });
    if (gap)
        NetOpeningBalances(lines);
    CloseBalances(lines);

    // Totals before the roll-up, so that every posting counts once.
    Currency totals[kColumns];
    for (const CSheetLine& line : lines)
        for (int c = 0; c < kColumns; ++c)
            AddChecked(totals[c], line.v[c]);
    for (int c = 0; c < kColumns; ++c)
        m_results.SetProperty(CVariant(totals[c]), kTotalProperty[c]);

    // Roll-up: an account's own line adds the columns of its subaccounts.
    std::unordered_map<int, std::vector<int>> subaccountsOf;
    for (int p = 0; p < n; ++p)
        if (count2[p] > 0)
            subaccountsOf[count1[p]].push_back(p);
    std::vector<CSheetLine> rolled = lines;
    for (int p = 0; p < n; ++p) {
        if (count2[p] != 0)
            continue;
        CSheetLine& line = rolled[p];
        auto it = subaccountsOf.find(count1[p]);
        if (it != subaccountsOf.end()) {
            for (int j : it->second) {
                for (int c = 0; c < kColumns; ++c)
                    AddChecked(line.v[c], lines[j].v[c]);
                line.flag = line.flag || lines[j].flag;
            }
        }
        line.written = kAllColumns;
    }

    const std::vector<int> kept = WriteSheet(m_results, kTurn, kCount12, rolled);

    if (m_options.analyticSheetsOfAllLines) {
        std::vector<AnalyticRequest> requests;
        for (int p : kept)
            if (reader.HasAnalytics(rolled[p].key))
                requests.push_back({std::to_string(p), rolled[p].key});
        if (!requests.empty())
            BuildAnalyticSheets(reader, requests);
    }
}

void CTurnoverEngine::BuildAnalyticSheets(const CBooksReader& reader,
                                          const std::vector<AnalyticRequest>& requests) {
    const Period period = ReadPeriod();
    const CFirstIndex beginOf = BeginRecords(m_books);

    struct Sheet {
        std::string list;
        std::vector<CSheetLine> lines;
        CFirstIndex lineOf; // analytic id -> line
    };
    std::vector<Sheet> sheets(requests.size());
    std::unordered_map<int, std::vector<size_t>> sheetsOf; // account id -> sheets
    for (size_t s = 0; s < requests.size(); ++s) {
        Sheet& sheet = sheets[s];
        const int account = requests[s].account;
        sheet.list = AnalyticSheet(requests[s].key);
        ClearList(m_results, sheet.list);
        sheetsOf[account].push_back(s);

        const std::string analytics = AnalyticList(account);
        const int n = m_books.GetCount(analytics);
        sheet.lines.resize(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p) {
            sheet.lines[p].key = m_books.GetItemId(analytics, p);
            sheet.lineOf.Add(sheet.lines[p].key, p);
        }

        int record = 0;
        if (!beginOf.Find(account, record))
            continue;
        const std::string beginLines = BeginLines(record);
        CFirstIndex beginLineOf; // analytic id -> "_B." line id
        const int count = m_books.GetCount(beginLines);
        for (int q = 0; q < count; ++q) {
            const int id = m_books.GetItemId(beginLines, q);
            beginLineOf.Add(ReadInt(m_books, beginLines, id, kCount3), id);
        }
        for (CSheetLine& line : sheet.lines) {
            int id = 0;
            if (!beginLineOf.Find(line.key, id))
                continue;
            line.Set(TurnColumn::SBD, ReadCurrency(m_books, beginLines, id, kDebit));
            line.Set(TurnColumn::SBC, ReadCurrency(m_books, beginLines, id, kCredit));
        }
    }

    reader.ForEachPosting(
        ClassifyPasses(period.d0, period.d1, period.d2),
        [&](const COperationView& op, int pass, const CPostingType& pt, Currency amount) {
            auto post = [&](int account, int fixed, TurnColumn column) {
                auto it = sheetsOf.find(account);
                if (it == sheetsOf.end())
                    return;
                const int v = op.SideAnalytic(account, fixed, reader.HasAnalytics(account));
                for (size_t s : it->second) {
                    int p = 0;
                    if (sheets[s].lineOf.Find(v, p))
                        sheets[s].lines[p].AddTurnover(pass, column, amount);
                }
            };
            post(pt.debit, pt.debit3, TurnColumn::OD);
            post(pt.credit, pt.credit3, TurnColumn::OC);
        });

    const bool gap = period.d0 < period.d1;
    for (Sheet& sheet : sheets) {
        if (gap)
            NetOpeningBalances(sheet.lines);
        CloseBalances(sheet.lines);
        WriteSheet(m_results, sheet.list, kCount3, sheet.lines);
    }
}

Currency CTurnoverEngine::GetAccountValue(std::string_view reference, TurnColumn column) {
    return Guarded<Currency>(ColumnFunctionName(column), [&] {
        ComputeTurnover();
        return AccountValue(reference, column);
    });
}

Currency CTurnoverEngine::AccountValue(std::string_view reference, TurnColumn column) const {
    const auto [number, sub, shortName] = ReadReference(reference);
    const std::string_view field = kColumnField[static_cast<int>(column)];

    const int n = m_results.GetCount(kTurn);
    for (int p = 0; p < n; ++p) {
        const int lineId = m_results.GetItemId(kTurn, p);
        const int account = ReadInt(m_results, kTurn, lineId, kCount12);
        if (ReadInt(m_books, kPlan, account, kCount1) != number ||
            ReadInt(m_books, kPlan, account, kCount2) != sub)
            continue;
        if (shortName.empty())
            return ReadCurrency(m_results, kTurn, lineId, field);
        // The analytic sheet as it was last computed for this line.
        const std::string sheet = AnalyticSheet(std::to_string(lineId));
        const int lines = m_results.GetCount(sheet);
        for (int q = 0; q < lines; ++q) {
            const int id = m_results.GetItemId(sheet, q);
            if (ShortName(m_books, account, ReadInt(m_results, sheet, id, kCount3)) == shortName)
                return ReadCurrency(m_results, sheet, id, field);
        }
        return {};
    }
    return {};
}

Currency CTurnoverEngine::GetCorrTurnover(std::string_view debitRef, std::string_view creditRef,
                                          std::string_view postingName) {
    return Guarded<Currency>(postingName.empty() ? "ST" : "ST2",
                             [&] { return CorrTurnover(debitRef, creditRef, postingName); });
}

Currency CTurnoverEngine::CorrTurnover(std::string_view debitRef, std::string_view creditRef,
                                       std::string_view postingName) const {
    struct Side {
        int number, sub;
        std::string shortName;
    };
    const CReference debit = ReadReference(debitRef), credit = ReadReference(creditRef);
    const Side want[2] = {{debit.number, debit.sub, debit.shortName},
                          {credit.number, credit.sub, credit.shortName}};
    const Period period = ReadPeriod();
    CBooksReader reader(m_books);
    CAccountNumbers numbers(m_books);
    Currency result;
    reader.ForEachPosting(
        PeriodOnly(period.d1, period.d2),
        [&](const COperationView& op, int, const CPostingType& pt, Currency amount) {
            if (!postingName.empty() && pt.name.find(postingName) == std::string::npos)
                return;
            const int account[2] = {pt.debit, pt.credit};
            const int fixed[2] = {pt.debit3, pt.credit3};
            for (int side = 0; side < 2; ++side) {
                auto [number, sub] = numbers.Of(account[side]);
                if (number != want[side].number || (want[side].sub != 0 && sub != want[side].sub))
                    return;
            }
            for (int side = 0; side < 2; ++side) {
                if (want[side].shortName.empty())
                    continue;
                const int v =
                    op.SideAnalytic(account[side], fixed[side], reader.HasAnalytics(account[side]));
                if (ShortName(m_books, account[side], v) != want[side].shortName)
                    return;
            }
            AddChecked(result, amount);
        });
    return result;
}

Currency CTurnoverEngine::GetTotal(TurnColumn column) const {
    return VarToCurrency(m_results.GetProperty(kTotalProperty[static_cast<int>(column)]));
}
