#include "turnover/operation_rows.h"

#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"
#include "turnover/books_reader.h"

using namespace schema;

namespace {

std::string Or(std::string text, std::string_view fallback) {
    return text.empty() ? std::string(fallback) : text;
}

} // namespace

std::string OperationCaption(const CVariantTree& books, int journal, int rec) {
    return "Операция " + std::to_string(rec + 1) + " в журнале \"" +
           TextFieldAt(books, kJournalList, journal, kJournal) + "\"";
}

std::vector<COperationRow> OperationRows(const CVariantTree& books, int journal, int rec,
                                         bool threeDigits, bool taxInfo) {
    std::vector<COperationRow> rows;
    if (journal < 0 || journal >= books.GetCount(kJournalList))
        return rows;
    const int journalId = books.GetItemId(kJournalList, journal);
    const std::string operations = Operations(journalId);
    if (rec < 0 || rec >= books.GetCount(operations))
        return rows;

    const std::string types = OperTypes(journalId);
    const int type = IntFieldAt(books, operations, rec, kOper);
    const int typePos = books.FindItem(types, type);
    auto typeText = [&](std::string_view field) {
        return typePos < 0 ? std::string() : TextFieldAt(books, types, typePos, field);
    };
    const bool period = typePos >= 0 && IntFieldAt(books, types, typePos, kPeriod) == 1;
    const std::string comment = TextFieldAt(books, operations, rec, kComment1);
    std::string text = typeText(kOper);
    if (period)
        text += " " + Or(TextFieldAt(books, operations, rec, kPeriod), "...") + " " +
                Or(VarToString(books.GetField(operations, rec, kYear)), "...") + " г.";
    if (!comment.empty())
        text += " (" + comment + ")";

    COperationRow main;
    main.cells[0] = std::to_string(rec + 1);
    main.cells[1] = DateText(VarToDate(books.GetField(operations, rec, kDate)));
    main.cells[2] = Or(typeText(kDoc), TextFieldAt(books, operations, rec, kDocType));
    main.cells[3] = VarToString(books.GetField(operations, rec, kDoc));
    main.cells[4] = text;
    rows.push_back(main);
    const std::string comment2 = TextFieldAt(books, operations, rec, kComment2);
    if (!comment2.empty()) {
        COperationRow row;
        row.cells[4] = comment2;
        rows.push_back(row);
    }

    const Currency sum = VarToCurrency(books.GetField(operations, rec, kSum));
    const std::string postings = PostingTypes(journalId, type);
    const int n = books.GetCount(postings);
    auto nameOf = [&](int p) {
        const std::string name = TextFieldAt(books, postings, p, kCor);
        return taxInfo ? name : RemoveBracketed(name);
    };
    const bool ownRows = n >= 2 || (n == 1 && !nameOf(0).empty());
    if (ownRows)
        rows.back().cells[7] = FormatMoney(sum);
    for (int p = 0; p < n; ++p) {
        if (ownRows) {
            rows.emplace_back();
            rows.back().cells[4] = "      " + nameOf(p);
        }
        COperationRow& row = rows.back();
        row.cells[5] =
            PostingAccountCode(books, journalId, rec, p, PostingSide::Debit, threeDigits);
        row.cells[6] =
            PostingAccountCode(books, journalId, rec, p, PostingSide::Credit, threeDigits);
        const std::string factor = TextFieldAt(books, postings, p, kFactor);
        row.cells[7] = FormatMoney(PostingAmount(sum, ParseFactor(factor).value));
    }
    return rows;
}
