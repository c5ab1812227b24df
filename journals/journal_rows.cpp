#include "journals/journal_rows.h"

#include "journals/op_filter.h"
#include "journals/operation_rules.h"
#include "store/format.h"
#include "store/schema.h"
#include "store/variant_tree.h"

namespace {

// The main row, the comment row and the posting rows of one operation.
void AppendOperationRows(const COperationData& op, int pos, CPostingCache& cache,
                         std::vector<CJournalRow>& rows) {
    const CPostingCache::CType& type = cache.Type(op.type);
    CJournalRow main;
    main.op = pos;
    main.cells[kColNumber] = std::to_string(pos + 1);
    main.cells[kColDate] = DateText(op.date);
    main.cells[kColDocType] = type.doc.empty() ? op.docType : type.doc;
    main.cells[kColDoc] = op.doc;
    main.cells[kColOperation] = OperationDescription(type, op);
    rows.push_back(std::move(main));
    if (!op.comment2.empty()) {
        CJournalRow comment;
        comment.op = pos;
        comment.cells[kColOperation] = op.comment2;
        rows.push_back(std::move(comment));
    }
    const std::vector<CPostingLine> postings = cache.Lines(op.type, op.sum, op.choices);
    const bool ownRows = postings.size() >= 2 || (!postings.empty() && !postings[0].name.empty());
    if (ownRows)
        rows.back().cells[kColSum] = FormatMoney(op.sum);
    for (const CPostingLine& l : postings) {
        if (postings.size() >= 2 || !l.name.empty()) {
            CJournalRow row;
            row.op = pos;
            row.cells[kColOperation] = "      " + l.name;
            rows.push_back(std::move(row));
        }
        CJournalRow& row = rows.back();
        row.cells[kColDebit] = l.debit;
        row.cells[kColCredit] = l.credit;
        row.cells[kColSum] = l.overflow ? std::string() : FormatMoney(l.amount);
    }
}

} // namespace

std::vector<CJournalRow> OperationRowsAt(const CVariantTree& books, int journal, int pos,
                                         const CJournalRowsOptions& options) {
    std::vector<CJournalRow> rows;
    if (pos < 0 || pos >= books.GetCount(schema::Operations(journal)))
        return rows;
    CPostingCache cache(books, journal, options.threeDigits, options.showTaxInfo);
    AppendOperationRows(ReadOperation(books, journal, pos), pos, cache, rows);
    return rows;
}

std::vector<CJournalRow> BuildJournalRows(const CVariantTree& books, int journal,
                                          const COperFilter* filter,
                                          const CJournalRowsOptions& options) {
    const std::string list = schema::Operations(journal);
    const int n = books.GetCount(list);
    std::vector<CJournalRow> rows;
    rows.reserve(static_cast<size_t>(n) * 3 + 1);
    CPostingCache cache(books, journal, options.threeDigits, options.showTaxInfo);
    // The filter compares whole account texts, names aside.
    CPostingCache filterCache(books, journal, options.threeDigits, true);
    for (int pos = 0; pos < n; ++pos) {
        const COperationData op = ReadOperation(books, journal, pos);
        if (filter && !filter->Passes(op, filterCache))
            continue;
        AppendOperationRows(op, pos, cache, rows);
        CJournalRow separator;
        separator.op = pos;
        rows.push_back(std::move(separator));
    }
    CJournalRow last;
    last.op = n;
    rows.push_back(std::move(last));
    return rows;
}

std::string LowerText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c + 32);
        } else if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            // Cyrillic: А..П D0 90..9F -> D0 B0..BF; Р..Я D0 A0..AF -> D1 80..8F;
            // Ё D0 81 -> D1 91.
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xD0 && d >= 0x90 && d <= 0x9F) {
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d + 0x20);
            } else if (c == 0xD0 && d >= 0xA0 && d <= 0xAF) {
                out += static_cast<char>(0xD1);
                out += static_cast<char>(d - 0x20);
            } else if (c == 0xD0 && d == 0x81) {
                out += static_cast<char>(0xD1);
                out += static_cast<char>(0x91);
            } else {
                out += static_cast<char>(c);
                out += static_cast<char>(d);
            }
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int FindJournalRow(const std::vector<CJournalRow>& rows, int start, bool down,
                   const std::string& text, bool matchCase) {
    if (text.empty())
        return -1;
    const std::string needle = matchCase ? text : LowerText(text);
    const int last = static_cast<int>(rows.size()) - 1; // the empty row is not searched
    for (int r = start; down ? r < last : r >= 0; r += down ? 1 : -1) {
        if (r < 0 || r >= last)
            continue;
        for (int c = kColDate; c < kJournalColumns; ++c) {
            const std::string& cell = rows[r].cells[c];
            if ((matchCase ? cell : LowerText(cell)).find(needle) != std::string::npos)
                return r;
        }
    }
    return -1;
}

std::array<int, kJournalColumns> JournalColumnWidths(int available) {
    int minSum = 0, maxSum = 0;
    for (int c = 0; c < kJournalColumns; ++c) {
        minSum += kJournalMinWidths[c];
        maxSum += kJournalMaxWidths[c];
    }
    if (available <= minSum)
        return kJournalMinWidths;
    if (available >= maxSum)
        return kJournalMaxWidths;
    const int p = (available - minSum) * 100 / (maxSum - minSum);
    std::array<int, kJournalColumns> widths{};
    int used = 0;
    for (int c = 0; c < kJournalColumns - 1; ++c) {
        widths[c] = kJournalMinWidths[c] + (kJournalMaxWidths[c] - kJournalMinWidths[c]) * p / 100;
        used += widths[c];
    }
    widths[kJournalColumns - 1] = available - used;
    return widths;
}
