// The rows in which one operation is shown from an account card: exactly the
// rows the operations journal lists for it (built there).
#pragma once

#include "store/variant_tree.h"

#include <string>
#include <vector>

inline constexpr int kOperationColumns = 8; // №, date, document, number, text, debit, credit, sum

struct COperationRow {
    std::string cells[kOperationColumns];
};

// The operation at position `rec` of the journal at position `journal` of
// the journal list. Without `taxInfo` the "[...]" part of posting names is
// left out. Empty when there is no such operation.
std::vector<COperationRow> OperationRows(const CVariantTree& books, int journal, int rec,
                                         bool threeDigits, bool taxInfo);
// "Операция 3 в журнале "Касса"".
std::string OperationCaption(const CVariantTree& books, int journal, int rec);
