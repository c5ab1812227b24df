#include "pagectl/posting_table.h"

#include "store/books.h"
#include "store/format.h"
#include "store/schema.h"
#include "turnover/books_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The table's own fields; any other name reaches through to the posting type.
constexpr std::string_view kTable = "Table", kLine = "Line", kDate = "Date", kDate2 = "Date2",
                           kDocType = "DocType", kDocNum = "DocNum", kComment = "Comment",
                           kPeriod = "Period", kYear = "Year", kOperType = "OperType",
                           kTType = "TType", kDebit = "Debit", kCredit = "Credit", kSum = "Sum",
                           kAmount = "Amount";
constexpr std::array<std::string_view, 12> kOwnFields = {kDate,   kDocType, kDocNum,   kComment,
                                                         kPeriod, kYear,    kOperType, kTType,
                                                         kDebit,  kCredit,  kSum,      kAmount};
constexpr std::array<std::string_view, 6> kProtected = {schema::kCor,     schema::kDebit12,
                                                        schema::kDebit3,  schema::kCredit12,
                                                        schema::kCredit3, schema::kFactor};

struct Row {
    std::string table;
    int line = 0;
    double date = 0;
    std::array<std::string, 12> texts; // in the order of kOwnFields
};

std::string Text(const CVariantTree& books, std::string_view list, int pos,
                 std::string_view field) {
    return VarToString(books.GetField(list, pos, field));
}

double Number(const CVariant& v) {
    switch (v.type()) {
    case VT_R8:
        return v.r8();
    case VT_R4:
        return v.r4();
    case VT_I4:
        return v.i4();
    case VT_I2:
        return v.i2();
    case VT_CY:
        return CurrencyToDouble(v.cy());
    default:
        return 0;
    }
}

} // namespace

void MakePostingTable(const CVariantTree& books, CVariantTree& results, const AmountStyle& style) {
    for (int pos = results.GetCount(kPostingTable); pos-- > 0;)
        results.RemoveItem(kPostingTable, pos);
    bool threeDigits = false;
    UpdateThreeDigits(books, threeDigits);

    std::vector<Row> rows;
    const int journals = books.GetCount(schema::kJournalList);
    for (int jp = 0; jp < journals; ++jp) {
        const int journal = books.GetItemId(schema::kJournalList, jp);
        const std::string operations = schema::Operations(journal);
        const std::string types = schema::OperTypes(journal);
        const int count = books.GetCount(operations);
        for (int op = 0; op < count; ++op) {
            const int type = VarToInt(books.GetField(operations, op, schema::kOper));
            const std::string postings = schema::PostingTypes(journal, type);
            const double date = VarToDate(books.GetField(operations, op, schema::kDate));
            std::string docType = VarToString(books.GetFieldById(types, type, schema::kDoc));
            if (docType.empty())
                docType = Text(books, operations, op, schema::kDocType);
            const bool forPeriod = VarToInt(books.GetFieldById(types, type, schema::kPeriod)) == 1;
            std::string period, year;
            std::string operType = VarToString(books.GetFieldById(types, type, schema::kOper));
            if (forPeriod) {
                period = Text(books, operations, op, schema::kPeriod);
                year = Text(books, operations, op, schema::kYear);
                operType += " " + period + " " + year + " г.";
            }
            const Currency sum = VarToCurrency(books.GetField(operations, op, schema::kSum));
            char amount[64];
            std::snprintf(amount, sizeof amount, "%f",
                          Number(books.GetField(operations, op, schema::kAmount)));
            const int n = books.GetCount(postings);
            for (int p = 0; p < n; ++p) {
                Row r;
                r.table = postings;
                r.line = p;
                r.date = date;
                const std::string factor = Text(books, postings, p, schema::kFactor);
                r.texts[0] = DateText(date);
                r.texts[1] = docType;
                r.texts[2] = Text(books, operations, op, schema::kDoc);
                r.texts[3] = Text(books, operations, op, schema::kComment2);
                r.texts[4] = period;
                r.texts[5] = year;
                r.texts[6] = operType;
                r.texts[7] = Text(books, postings, p, schema::kCor);
                r.texts[8] =
                    PostingAccountCode(books, journal, op, p, PostingSide::Debit, threeDigits);
                r.texts[9] =
                    PostingAccountCode(books, journal, op, p, PostingSide::Credit, threeDigits);
                // A factor of exactly "1" takes the sum as it is, without a trip
                // through a floating-point product.
                r.texts[10] = CYToStr(
                    factor == "1" ? sum : PostingAmount(sum, ParseFactor(factor).value), style);
                r.texts[11] = amount;
                rows.push_back(std::move(r));
            }
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.date < b.date; });
    results.AppendItems(kPostingTable, static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int pos = static_cast<int>(i);
        const Row& r = rows[i];
        results.SetField(CVariant(r.table), kPostingTable, pos, kTable);
        results.SetField(CVariant(r.line), kPostingTable, pos, kLine);
        results.SetField(CVariant::Date(r.date), kPostingTable, pos, kDate2);
        for (size_t f = 0; f < kOwnFields.size(); ++f)
            results.SetField(CVariant(r.texts[f]), kPostingTable, pos, kOwnFields[f]);
    }
}

int PostingTableCount(const CVariantTree& results) {
    return results.GetCount(kPostingTable);
}

std::string PostingTableField(const CVariantTree& books, const CVariantTree& results, int row,
                              std::string_view field) {
    if (row < 0 || row >= PostingTableCount(results))
        return {};
    if (std::find(kOwnFields.begin(), kOwnFields.end(), field) != kOwnFields.end())
        return VarToString(results.GetField(kPostingTable, row, field));
    const std::string table = VarToString(results.GetField(kPostingTable, row, kTable));
    const int line = VarToInt(results.GetField(kPostingTable, row, kLine));
    return VarToString(books.GetField(table, line, field));
}

bool SetPostingTypeField(CVariantTree& books, const CVariantTree& results, std::string_view value,
                         int row, std::string_view field) {
    if (row < 0 || row >= PostingTableCount(results) || field.empty() ||
        std::find(kProtected.begin(), kProtected.end(), field) != kProtected.end())
        return false;
    const std::string table = VarToString(results.GetField(kPostingTable, row, kTable));
    const int line = VarToInt(results.GetField(kPostingTable, row, kLine));
    // The books may have lost the posting type since the table was made.
    if (line < 0 || line >= books.GetCount(table))
        return false;
    // Compared with the stored text, a value of another type reading as "".
    const CVariant* stored = books.FindField(table, line, field);
    const std::string_view storedText =
        stored && stored->type() == VT_BSTR ? std::string_view(stored->str()) : "";
    if (storedText == value)
        return false;
    books.SetField(CVariant(value), table, line, field);
    return true;
}

void CCheckList::Clear() {
    m_rows.clear();
    m_cursor = 0;
}

int CCheckList::First() {
    m_cursor = 0;
    return m_rows.empty() ? -1 : m_rows[0];
}

int CCheckList::Next() {
    if (m_cursor < m_rows.size())
        ++m_cursor;
    return m_cursor < m_rows.size() ? m_rows[m_cursor] : -1;
}
