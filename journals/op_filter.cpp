#include "journals/op_filter.h"

#include "journals/operation_rules.h"
#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"

#include <unordered_set>

bool COperFilter::Passes(const CVariantTree& books, int journal, int pos, bool threeDigits) const {
    if (!IsOn())
        return true;
    return Passes(books, journal, ReadOperation(books, journal, pos), threeDigits);
}

bool COperFilter::Passes(const CVariantTree& books, int journal, const COperationData& op,
                         bool threeDigits) const {
    if (!IsOn())
        return true;
    CPostingCache cache(books, journal, threeDigits, true);
    return Passes(op, cache);
}

bool COperFilter::Passes(const COperationData& op, CPostingCache& cache) const {
    if (!IsOn())
        return true;
    if (typesOn && !types.count(op.type))
        return false;
    const double date = DateOnly(op.date);
    if (fromOn && date < DateOnly(from))
        return false;
    if (toOn && date > DateOnly(to))
        return false;
    if (minOn && op.sum.raw < ParseMoney(min).raw)
        return false;
    if (maxOn && op.sum.raw > ParseMoney(max).raw)
        return false;
    if (debitOn || creditOn) {
        // With both sides on, one single posting must carry both.
        bool found = false;
        for (const CPostingLine& l : cache.Lines(op.type, op.sum, op.choices)) {
            if ((!debitOn || l.debit == debit) && (!creditOn || l.credit == credit)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

bool COperFilter::CheckDates(IPrompt& prompt) const {
    if (fromOn && toOn && DateOnly(from) > DateOnly(to)) {
        prompt.Error("\"Дата с\" должна предшествовать \"Дате по\" или совпадать с ней");
        return false;
    }
    return true;
}

std::vector<std::pair<int, std::string>> UsedOperationTypes(const CVariantTree& books,
                                                            int journal) {
    const std::string ops = schema::Operations(journal);
    std::unordered_set<int> used;
    for (int p = 0, n = books.GetCount(ops); p < n; ++p)
        used.insert(IntFieldAt(books, ops, p, schema::kOper));
    const std::string types = schema::OperTypes(journal);
    std::vector<std::pair<int, std::string>> result;
    for (int p = 0, n = books.GetCount(types); p < n; ++p) {
        const int id = books.GetItemId(types, p);
        if (used.count(id))
            result.emplace_back(id, "  " + TextFieldAt(books, types, p, schema::kOper));
    }
    return result;
}
