// Inserting a block of items into a list of the store at once.
#pragma once

#include "store/variant_tree.h"

#include <functional>
#include <string_view>
#include <vector>

// `count` new items at `pos` of `list`, as many InsertItem calls at pos,
// pos + 1, ... would make them (the same identifiers, later items moved up),
// in one pass over the list instead of one per item. The new identifiers in
// order.
std::vector<int> InsertItems(CVariantTree& tree, std::string_view list, int pos, int count);

// Removes the items at `positions` (ascending) with their fields, as
// RemoveItem from the last of them to the first would, in one pass over the
// list.
void RemoveItems(CVariantTree& tree, std::string_view list, const std::vector<int>& positions);

// Puts the `count` items of `list` in the order of their dates, keeping the
// order of items of one date; `dateAt` gives the date of the item now at a
// position. Leaves a list already in order untouched.
void SortItemsByDate(CVariantTree& tree, std::string_view list, int count,
                     const std::function<double(int)>& dateAt);
