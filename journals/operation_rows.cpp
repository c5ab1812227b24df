#include "journals/operation_rows.h"

#include "journals/journal_rows.h"
#include "store/books.h"
#include "store/schema.h"
#include "turnover/books_reader.h"

#include <algorithm>

using namespace schema;

std::string OperationCaption(const CVariantTree& books, int journal, int rec) {
    return "Операция " + std::to_string(rec + 1) + " в журнале \"" +
           TextFieldAt(books, kJournalList, journal, kJournal) + "\"";
}

std::vector<COperationRow> OperationRows(const CVariantTree& books, int journal, int rec,
                                         bool threeDigits, bool taxInfo) {
    std::vector<COperationRow> rows;
    if (journal < 0 || journal >= books.GetCount(kJournalList))
        return rows;
    CJournalRowsOptions options;
    options.threeDigits = threeDigits;
    options.showTaxInfo = taxInfo;
    for (const CJournalRow& r :
         OperationRowsAt(books, books.GetItemId(kJournalList, journal), rec, options)) {
        COperationRow row;
        std::copy(r.cells.begin(), r.cells.end(), row.cells);
        rows.push_back(std::move(row));
    }
    return rows;
}
