// The operation filter of the journal screen: which operations it shows.
// The screen owns one filter for its lifetime; the filter dialog shows and
// edits it.
#pragma once

#include "store/prompt.h"
#include "store/variant.h"

#include <set>
#include <string>
#include <vector>

class CVariantTree;
class CPostingCache;
struct COperationData;

class COperFilter {
public:
    bool typesOn = false;
    std::set<int> types; // identifiers of operation types of the current journal
    bool fromOn = false;
    double from = 0;
    bool toOn = false;
    double to = 0;
    bool debitOn = false;
    std::string debit; // account text ("50", "41-ТоварА")
    bool creditOn = false;
    std::string credit;
    bool minOn = false;
    std::string min; // amount texts
    bool maxOn = false;
    std::string max;

    bool IsOn() const { return typesOn || fromOn || toOn || debitOn || creditOn || minOn || maxOn; }
    // Only the two dates: the printout names the period instead of asking for
    // a comment.
    bool DatesOnly() const {
        return fromOn && toOn && !typesOn && !debitOn && !creditOn && !minOn && !maxOn;
    }
    // "Отменить фильтр": every switch off, the values kept for next time.
    void Cancel() { typesOn = fromOn = toOn = debitOn = creditOn = minOn = maxOn = false; }

    // Whether the operation at `pos` of journal `journal` passes.
    bool Passes(const CVariantTree& books, int journal, int pos, bool threeDigits) const;
    bool Passes(const CVariantTree& books, int journal, const COperationData& op,
                bool threeDigits) const;
    // The same over many operations, with their postings read through `cache`.
    bool Passes(const COperationData& op, CPostingCache& cache) const;

    // The check of "Установить фильтр": the from-date must not follow the
    // to-date when both are on.
    bool CheckDates(IPrompt& prompt) const;
};

// The operation types offered by the filter dialog: those of the journal used
// by at least one of its operations, in list order, as (identifier, name
// preceded by two spaces).
std::vector<std::pair<int, std::string>> UsedOperationTypes(const CVariantTree& books, int journal);
