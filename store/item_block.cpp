#include "store/item_block.h"

#include <algorithm>
#include <string>

std::vector<int> InsertItems(CVariantTree& tree, std::string_view list, int pos, int count) {
    const int n = tree.GetCount(list);
    std::vector<int> ids;
    if (count <= 0)
        return ids;
    std::vector<int> old(static_cast<size_t>(n));
    for (int q = 0; q < n; ++q)
        old[q] = tree.GetItemId(list, q);
    for (int q = n - 1; q >= pos; --q)
        tree.SetItemId(list, q + count, old[q]);
    // The new items take the smallest identifiers the list does not use, in
    // ascending order, as one insertion after another would.
    std::vector<bool> taken(static_cast<size_t>(n + count) + 1, false);
    for (int id : old)
        if (id >= 0 && id <= n + count)
            taken[static_cast<size_t>(id)] = true;
    for (int x = 0; static_cast<int>(ids.size()) < count; ++x)
        if (!taken[static_cast<size_t>(x)])
            ids.push_back(x);
    for (int i = 0; i < count; ++i)
        tree.SetItemId(list, pos + i, ids[i]);
    tree.SetCount(list, n + count);
    return ids;
}

void RemoveItems(CVariantTree& tree, std::string_view list, const std::vector<int>& positions) {
    const int n = tree.GetCount(list);
    std::vector<bool> gone(static_cast<size_t>(std::max(n, 0)), false);
    for (int p : positions) {
        if (p < 0 || p >= n || gone[p])
            continue;
        gone[p] = true;
        for (std::string name = tree.GetFirstFieldName(list, p); !name.empty();
             name = tree.GetFirstFieldName(list, p))
            tree.SetField(CVariant::Null(), list, p, name);
    }
    int to = 0;
    for (int from = 0; from < n; ++from) {
        if (gone[from])
            continue;
        if (to != from)
            tree.SetItemId(list, to, tree.GetItemId(list, from));
        ++to;
    }
    for (int q = to; q < n; ++q)
        tree.SetItemId(list, q, -1);
    tree.SetCount(list, to);
}

void SortItemsByDate(CVariantTree& tree, std::string_view list, int count,
                     const std::function<double(int)>& dateAt) {
    struct Item {
        double date;
        int id;
    };
    std::vector<Item> items(count);
    bool sorted = true;
    for (int p = 0; p < count; ++p) {
        items[p] = {dateAt(p), tree.GetItemId(list, p)};
        if (p > 0 && items[p].date < items[p - 1].date)
            sorted = false;
    }
    if (sorted)
        return;
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.date < b.date; });
    for (int p = 0; p < count; ++p)
        if (tree.GetItemId(list, p) != items[p].id)
            tree.SetItemId(list, p, items[p].id);
}
