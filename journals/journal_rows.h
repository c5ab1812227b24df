// The rows of the journal screen: for each operation that passes the filter,
// its main row, its comment row, its posting rows and a separator, and at the
// end the empty row where a new operation goes. Printing copies these rows,
// and Find searches them.
#pragma once

#include <array>
#include <string>
#include <vector>

class CVariantTree;
class COperFilter;

enum JournalColumn {
    kColNumber,    // "№"
    kColDate,      // "Дата"
    kColDocType,   // "Документ"
    kColDoc,       // "№ документа"
    kColOperation, // "Операция"
    kColDebit,     // "Дебет"
    kColCredit,    // "Кредит"
    kColSum,       // "Сумма"
    kJournalColumns
};

struct CJournalRow {
    int op = 0; // position of its operation; the operation count for the last row
    std::array<std::string, kJournalColumns> cells;
};

struct CJournalRowsOptions {
    bool threeDigits = false;
    bool showTaxInfo = false; // keep "[...]" in posting names
};

// All rows of journal `journal` (identifier) whose operations pass `filter`
// (none: all), ending with the empty row.
std::vector<CJournalRow> BuildJournalRows(const CVariantTree& books, int journal,
                                          const COperFilter* filter,
                                          const CJournalRowsOptions& options);

// The rows of the one operation at position `pos` of journal `journal`
// (identifier), without the separator; empty when there is no such operation.
std::vector<CJournalRow> OperationRowsAt(const CVariantTree& books, int journal, int pos,
                                         const CJournalRowsOptions& options);

// The first row from `start` on (down) or back (up), the empty last row
// excluded, whose columns "Дата" to "Сумма" contain `text`; -1 when none.
// Without `matchCase` both sides are compared in lower case.
int FindJournalRow(const std::vector<CJournalRow>& rows, int start, bool down,
                   const std::string& text, bool matchCase);
// UTF-8 text in lower case (Latin and Cyrillic letters).
std::string LowerText(const std::string& text);

// Column widths of the journal list for `available` pixels: the minimum set up
// to their sum (608), the maximum set from theirs (1008), in between a share
// of the difference with the last column taking what is left.
std::array<int, kJournalColumns> JournalColumnWidths(int available);
inline constexpr std::array<int, kJournalColumns> kJournalMinWidths{48,  66, 42, 42,
                                                                    170, 70, 70, 100};
inline constexpr std::array<int, kJournalColumns> kJournalMaxWidths{56,  66,  42,  63,
                                                                    421, 120, 120, 120};
