/*
 * Removes documents of a journal together with their parameters: the positions are cleaned, the
 * item ids of those documents collected, each property J "." K "." name of those ids set to null,
 * and only then the elements removed.
 */
#include "html/documents.h"

#include "store/schema.h"

#include <algorithm>
#include <set>
#include <string>

void RemoveDocuments(CVariantTree& books, std::string_view journalId, std::vector<int> positions) {
    const std::string list = schema::Documents(journalId);
    const int count = books.GetCount(list);
    // With five documents, {3, 1, 3, 7} becomes {1, 3}.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::erase_if(positions, [count](int p) { return p < 0 || p >= count; });
    if (positions.empty())
        return;
    // The ids are read before anything is removed; the transparent comparator accepts the
    // string_view parts of names.
    std::set<std::string, std::less<>> ids;
    for (int p : positions)
        ids.insert(std::to_string(books.GetItemId(list, p)));

    // The parameters: J "." K "." name for a K of the removed documents.
    const std::string prefix = std::string(journalId) + ".";
    for (const std::string& name : books.PropertyNames(prefix)) {
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const size_t dot = rest.find('.');
        if (dot != std::string_view::npos && ids.count(rest.substr(0, dot)))
            books.SetProperty(CVariant::Null(), name);
    }
    // Last first, so the lower positions still name their documents.
    for (auto p = positions.rbegin(); p != positions.rend(); ++p)
        books.RemoveItem(list, *p);
}

int RemoveAllDocuments(CVariantTree& books, std::string_view journalId) {
    const int count = books.GetCount(schema::Documents(journalId));
    std::vector<int> all(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p)
        all[static_cast<size_t>(p)] = p;
    RemoveDocuments(books, journalId, std::move(all));
    return count;
}
