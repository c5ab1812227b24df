// Lines of a turnover-balance sheet while it is computed, and how they are
// written into the result store.
#pragma once

#include "store/schema.h"
#include "store/variant_tree.h"
#include "turnover/turnover.h"

#include <string_view>
#include <vector>

inline constexpr int kColumns = 6;
inline constexpr std::string_view kColumnField[kColumns] = {
    schema::kSBD, schema::kSBC, schema::kOD, schema::kOC, schema::kSED, schema::kSEC};
inline constexpr unsigned kAllColumns = (1u << kColumns) - 1;

struct CSheetLine {
    int key = 0;          // "_Count12" (account id) or "_Count3" (analytic id)
    Currency v[kColumns]; // by TurnColumn
    Currency gapDebit;    // turnovers of pass 1, folded into the opening balance
    Currency gapCredit;
    bool flag = false;
    unsigned written = 0; // columns that were ever set: the others stay absent

    void Set(TurnColumn c, Currency value) {
        v[static_cast<int>(c)] = value;
        written |= 1u << static_cast<int>(c);
    }
    // A posting's amount on this line in pass 1 or pass 2.
    void AddTurnover(int pass, TurnColumn c, Currency amount);
};

// End of pass 1: opening balances at the period start, netted to one side.
void NetOpeningBalances(std::vector<CSheetLine>& lines);
// Closing balance of every line, on the side it falls.
void CloseBalances(std::vector<CSheetLine>& lines);
// Writes the lines that are not pruned (no opening balance and no turnover
// flag) into `list`, which must be empty: each kept line's identifier is its
// position among all lines, as if the whole list had been built and the
// pruned lines removed. Returns the kept positions.
std::vector<int> WriteSheet(CVariantTree& results, std::string_view list, std::string_view keyField,
                            const std::vector<CSheetLine>& lines);
// Removes every item of a list, from the last to the first.
void ClearList(CVariantTree& tree, std::string_view list);
