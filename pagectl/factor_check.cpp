#include "pagectl/factor_check.h"

#include "store/format.h"
#include "store/schema.h"

#include <cmath>
#include <cstdlib>

namespace {

// A normalised decimal ("12,5") that reads as a finite number.
bool Readable(std::string number) {
    for (char& c : number)
        if (c == ',')
            c = '.';
    return std::isfinite(std::strtod(number.c_str(), nullptr));
}

} // namespace

int FactorStringError(std::string_view factor) {
    const std::string text = RemoveWhiteSpace(factor);
    const std::string_view t = text;
    if (!t.empty() && t.back() == '%')
        return Readable(NormalizeDecimal(t.substr(0, t.size() - 1))) ? 0 : 1;
    const size_t slash = t.find('/');
    if (slash != std::string_view::npos) {
        const std::string den = NormalizeDecimal(t.substr(slash + 1));
        if (!Readable(NormalizeDecimal(t.substr(0, slash))))
            return 2;
        if (!Readable(den))
            return 3;
        return den == "0" ? 4 : 0;
    }
    return Readable(NormalizeDecimal(t)) ? 0 : 5;
}

void ReportFactorErrors(const CVariantTree& books, IPrompt& prompt) {
    const int journals = books.GetCount(schema::kJournalList);
    for (int jp = 0; jp < journals; ++jp) {
        const int journal = books.GetItemId(schema::kJournalList, jp);
        const std::string types = schema::OperTypes(journal);
        const int typeCount = books.GetCount(types);
        for (int tp = 0; tp < typeCount; ++tp) {
            const std::string postings = schema::PostingTypes(journal, books.GetItemId(types, tp));
            const int n = books.GetCount(postings);
            for (int p = 0; p < n; ++p) {
                const int error =
                    FactorStringError(VarToString(books.GetField(postings, p, schema::kFactor)));
                if (error)
                    prompt.Error("Ошибка #" + std::to_string(error) + " в функции FactorString()");
            }
        }
    }
}
