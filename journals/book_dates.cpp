#include "journals/book_dates.h"

#include "document/vek_doc.h"
#include "store/format.h"
#include "store/schema.h"

#include <utility>

namespace {

constexpr const char* kBeginAfterPeriod = "Дата начального состояния счетов должна "
                                          "предшествовать началу отчётного периода или "
                                          "совпадать с ним.";

double DateOf(const CVariantTree& books, std::string_view property) {
    return VarToDate(books.GetProperty(property));
}

// The refusal names the two dates it compared: the user need not guess which
// of them to move.
std::string BeginAfterPeriod(double begin, double start) {
    return std::string(kBeginAfterPeriod) + "\nДата начального состояния счетов " +
           DateText(begin) + ", начало отчётного периода " + DateText(start) + ".";
}

// The earliest date of the operations of every journal, or false when there
// are none.
bool EarliestOperation(const CVariantTree& books, double& earliest) {
    bool found = false;
    for (int j = 0, journals = books.GetCount(schema::kJournalList); j < journals; ++j) {
        const std::string operations = schema::Operations(books.GetItemId(schema::kJournalList, j));
        for (int p = 0, n = books.GetCount(operations); p < n; ++p) {
            const double date = VarToDate(books.GetField(operations, p, schema::kDate));
            if (!found || date < earliest)
                earliest = date;
            found = true;
        }
    }
    return found;
}

} // namespace

int MonthOf(double date) {
    DateParts p;
    return DecodeDate(date, p) ? p.month : 1;
}

double FirstDayOfMonth(double date, int month) {
    DateParts p;
    if (!DecodeDate(date, p))
        return date;
    const double day = MakeDate(p.year, month, 1);
    return day != 0 ? day : date;
}

double LastDayOfMonth(double date, int month) {
    DateParts p;
    if (!DecodeDate(date, p))
        return date;
    for (int day = 31; day >= 28; --day)
        if (const double d = MakeDate(p.year, month, day); d != 0)
            return d;
    return date;
}

bool SetBeginDate(CVekDoc& doc, IPrompt& prompt, double date) {
    CVariantTree& books = doc.Books();
    date = DateOnly(date);
    if (date > DateOf(books, schema::kDate1)) {
        prompt.Error(BeginAfterPeriod(date, DateOf(books, schema::kDate1)));
        return false;
    }
    if (date == DateOf(books, schema::kDate0))
        return true;
    double earliest = 0;
    if (EarliestOperation(books, earliest) && earliest < date) {
        prompt.Error("В журналах операций содержатся операции, предшествующие новой дате "
                     "начального состояния счетов " +
                     DateText(date));
        return false;
    }
    books.SetProperty(CVariant::Date(date), schema::kDate0);
    doc.MarkChanged();
    return true;
}

bool SetDefaultPeriod(CVekDoc& doc, bool firstEdition, IPrompt& prompt, double start, double end) {
    CVariantTree& books = doc.Books();
    start = DateOnly(start);
    end = DateOnly(end);
    if (firstEdition && DateOf(books, schema::kDate0) > start) {
        prompt.Error(BeginAfterPeriod(DateOf(books, schema::kDate0), start));
        return false;
    }
    if (start > end) {
        prompt.Error("Начало отчётного периода должно предшествовать концу отчётного периода "
                     "или совпадать с ним.");
        return false;
    }
    bool changed = false;
    for (auto [name, value] : {std::pair{schema::kDate1, start}, std::pair{schema::kDate2, end}}) {
        const CVariant stored = books.GetProperty(name);
        if (stored.type() != VT_DATE || DateOnly(stored.date()) != value) {
            books.SetProperty(CVariant::Date(value), name);
            changed = true;
        }
    }
    if (changed)
        doc.MarkChanged();
    return true;
}
