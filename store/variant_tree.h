// CVariantTree: the keyed store in which all data of a set of books lives.
//
// A dictionary from text keys to variants with three conventions carried only
// by the form of the key:
//   "/@P:" N              property N
//   "/@QL:" L             number of items of list L (absent when empty)
//   "/@I:" L ":" p        identifier of the item at position p of L
//   "/@F:" L ":" i ":" F  field F of the item with identifier i of L
//   "/@FI:" L ":" i       field index of that item: "F1|F2|..." in order of first set
//
// Names passed in are UTF-8; keys are held as Windows-1251 bytes, the form in
// which they are compared and written.
#pragma once

#include "store/bytes.h"
#include "store/keyed_map.h"
#include "store/variant.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class IProgress;

class CVariantTree {
public:
    CVariantTree();

    // Raw dictionary. `key` is UTF-8 text. A reference or pointer to a value
    // stays valid until that entry is removed or the store is emptied.
    CVariant& LookupRef(std::string_view key);
    const CVariant* Find(std::string_view key) const;
    bool RemoveKey(std::string_view key);
    void RemoveAll();
    void CopyTo(CVariantTree& other) const;
    size_t GetSize() const { return m_map.size(); }
    // Sizing hint for a store about to hold many entries.
    void InitHashTable(size_t buckets);
    // Every entry with its key in Windows-1251 bytes, in internal order.
    void ForEach(const std::function<void(std::string_view ansiKey, const CVariant&)>& fn) const;

    // Stream form: 32-bit entry count, then key strings and variant records.
    // Load empties the store first; on a damaged stream it returns false and
    // keeps the entries read before the damage.
    // `progress` hears of the entries read; when it says stop, the tree is
    // left empty and Load is false.
    bool Load(CByteReader& in, IProgress* progress = nullptr);
    void Store(CByteWriter& out) const;

    // Lists.
    int GetCount(std::string_view list) const;
    void SetCount(std::string_view list, int n);
    int GetItemId(std::string_view list, int pos) const;
    void SetItemId(std::string_view list, int pos, int id);
    int FindItem(std::string_view list, int id) const;
    void SwapItems(std::string_view list, int a, int b);
    int InsertItem(std::string_view list, int pos, int start = 0);
    int AppendItem(std::string_view list) { return InsertItem(list, GetCount(list), 0); }
    void AppendItems(std::string_view list, int n);
    void RemoveItem(std::string_view list, int pos);

    // Fields. A null value removes the field.
    CVariant GetField(std::string_view list, int pos, std::string_view field) const;
    CVariant GetFieldById(std::string_view list, int id, std::string_view field) const;
    // Pointer to the stored value, or nullptr.
    const CVariant* FindField(std::string_view list, int pos, std::string_view field) const;
    const CVariant* FindFieldById(std::string_view list, int id, std::string_view field) const;
    void SetField(const CVariant& value, std::string_view list, int pos, std::string_view field);
    void SetFieldById(const CVariant& value, std::string_view list, int id, std::string_view field);
    void SetLastField(const CVariant& value, std::string_view list, std::string_view field);
    std::string GetFirstFieldName(std::string_view list, int pos) const;

    // Properties. A null value removes the property.
    CVariant GetProperty(std::string_view name) const;
    void SetProperty(const CVariant& value, std::string_view name);
    // The names (UTF-8) of every property whose name begins with `prefix`, in
    // internal order; one pass over the store.
    std::vector<std::string> PropertyNames(std::string_view prefix) const;

private:
    const CVariant* FindAnsi(std::string_view ansiKey) const;
    CVariant& RefAnsi(std::string_view ansiKey);
    bool RemoveAnsi(std::string_view ansiKey);
    void RemoveFromFieldIndex(std::string_view list, int id, std::string_view field);

    CKeyedMap m_map;
};
