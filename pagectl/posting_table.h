// The posting table of page scripts: every posting of every operation of the
// books as one flat row, sorted by date, which a script walks, filters and
// annotates (annotations go to the posting type the row came from); and the
// list of rows a script has marked.
#pragma once

#include "pagectl/amount_text.h"
#include "store/variant_tree.h"

#include <string>
#include <string_view>
#include <vector>

// Names of the table in the result store.
inline constexpr std::string_view kPostingTable = "_Tr";

// Rebuilds "_Tr" of `results` from `books`: journals in list order,
// operations and posting types in position order, then sorted by date
// (postings of one date keep that order). Sums are written in `style`.
void MakePostingTable(const CVariantTree& books, CVariantTree& results, const AmountStyle& style);
int PostingTableCount(const CVariantTree& results);
// A field of row `row`: one of the table's own fields, or else the field of
// that name of the row's posting type. Always as text ("" for other values).
std::string PostingTableField(const CVariantTree& books, const CVariantTree& results, int row,
                              std::string_view field);
// Sets a field of the row's posting type to a text; the fields that make the
// posting ("_Cor", the accounts, "_Factor") cannot be set. True when the
// books changed.
bool SetPostingTypeField(CVariantTree& books, const CVariantTree& results, std::string_view value,
                         int row, std::string_view field);

// Row numbers marked by a script, walked with a cursor.
class CCheckList {
public:
    void Clear();
    void Add(int row) { m_rows.push_back(row); }
    int First(); // -1 when empty
    int Next();  // -1 past the end

private:
    std::vector<int> m_rows;
    size_t m_cursor = 0;
};
