#include "store/variant_tree.h"

#include "store/codepage.h"
#include "store/progress.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// How many entries are read between two reports of progress.
constexpr int32_t kProgressEntries = 16384;

// Builds one key on the stack; every access formats a fresh key, so this is
// the hot path of the whole program.
class KeyBuilder {
public:
    explicit KeyBuilder(std::string_view prefix) { raw(prefix); }

    KeyBuilder& raw(std::string_view s) {
        if (m_spill.empty() && m_len + s.size() <= sizeof m_buf) {
            std::copy(s.begin(), s.end(), m_buf + m_len);
            m_len += s.size();
        } else {
            if (m_spill.empty())
                m_spill.assign(m_buf, m_len);
            m_spill.append(s);
        }
        return *this;
    }
    // A name given in UTF-8, written in Windows-1251.
    KeyBuilder& name(std::string_view utf8) {
        if (IsAscii(utf8))
            return raw(utf8);
        return raw(Utf8ToAnsi(utf8));
    }
    KeyBuilder& number(int n) {
        char tmp[16];
        auto res = std::to_chars(tmp, tmp + sizeof tmp, n);
        return raw(std::string_view(tmp, static_cast<size_t>(res.ptr - tmp)));
    }
    KeyBuilder& colon() { return raw(":"); }

    std::string_view view() const {
        return m_spill.empty() ? std::string_view(m_buf, m_len) : std::string_view(m_spill);
    }

private:
    char m_buf[200];
    size_t m_len = 0;
    std::string m_spill;
};

KeyBuilder CountKey(std::string_view list) {
    KeyBuilder k("/@QL:");
    k.name(list);
    return k;
}
KeyBuilder IdKey(std::string_view list, int pos) {
    KeyBuilder k("/@I:");
    k.name(list).colon().number(pos);
    return k;
}
KeyBuilder FieldKey(std::string_view list, int id, std::string_view field) {
    KeyBuilder k("/@F:");
    k.name(list).colon().number(id).colon().name(field);
    return k;
}
KeyBuilder IndexKey(std::string_view list, int id) {
    KeyBuilder k("/@FI:");
    k.name(list).colon().number(id);
    return k;
}
KeyBuilder PropertyKey(std::string_view name) {
    KeyBuilder k("/@P:");
    k.name(name);
    return k;
}

// Integer value of a count or identifier entry.
int AsInt(const CVariant* v) {
    if (!v)
        return 0;
    switch (v->type()) {
    case VT_I4:
        return v->i4();
    case VT_I2:
        return v->i2();
    case VT_UI1:
        return v->ui1();
    default:
        return 0;
    }
}

// Position of the whole entry `field` in the index "A|B|", or npos.
size_t FindIndexEntry(std::string_view index, std::string_view field) {
    size_t start = 0;
    while (start < index.size()) {
        size_t bar = index.find('|', start);
        size_t end = bar == std::string_view::npos ? index.size() : bar;
        if (index.substr(start, end - start) == field)
            return start;
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    return std::string_view::npos;
}

} // namespace

CVariantTree::CVariantTree() = default;

const CVariant* CVariantTree::FindAnsi(std::string_view key) const {
    return m_map.find(key);
}

CVariant& CVariantTree::RefAnsi(std::string_view key) {
    return m_map.findOrInsert(key);
}

bool CVariantTree::RemoveAnsi(std::string_view key) {
    return m_map.erase(key);
}

CVariant& CVariantTree::LookupRef(std::string_view key) {
    return RefAnsi(KeyBuilder("").name(key).view());
}

const CVariant* CVariantTree::Find(std::string_view key) const {
    return FindAnsi(KeyBuilder("").name(key).view());
}

bool CVariantTree::RemoveKey(std::string_view key) {
    return RemoveAnsi(KeyBuilder("").name(key).view());
}

void CVariantTree::RemoveAll() {
    m_map.clear();
}

void CVariantTree::InitHashTable(size_t buckets) {
    m_map.reserve(buckets);
}

void CVariantTree::CopyTo(CVariantTree& other) const {
    other.m_map.reserve(other.m_map.size() + m_map.size());
    m_map.forEach([&](std::string_view k, const CVariant& v) { other.m_map.findOrInsert(k) = v; });
}

void CVariantTree::ForEach(const std::function<void(std::string_view, const CVariant&)>& fn) const {
    m_map.forEach(fn);
}

bool CVariantTree::Load(CByteReader& in, IProgress* progress) {
    RemoveAll();
    int32_t count = in.i32();
    if (!in.ok())
        return false;
    if (count < 1)
        return true;
    // Each entry takes at least three bytes; never trust the count beyond that.
    m_map.reserve(std::min<size_t>(static_cast<size_t>(count), in.remaining() / 3));
    // The keys are a part of the rest of the stream: one arena that size
    // (pages it does not use are never touched) saves copying it as it grows.
    m_map.reserveKeyBytes(in.remaining());
    std::string scratch;
    bool ok = true;
    for (int32_t i = 0; i < count; ++i) {
        if (progress && i % kProgressEntries == 0 && !progress->Step(i, count)) {
            RemoveAll();
            return false;
        }
        std::string_view key = in.rawAnsiStringView(scratch);
        CVariant value = in.variant();
        if (!in.ok()) {
            ok = false;
            break;
        }
        // Keys past what the store can address make the stream unreadable
        // rather than wrapping onto other keys.
        if (!m_map.appendUnindexed(key, std::move(value))) {
            ok = false;
            break;
        }
    }
    m_map.indexAppended();
    return ok;
}

void CVariantTree::Store(CByteWriter& out) const {
    out.i32(static_cast<int32_t>(m_map.size()));
    m_map.forEach([&](std::string_view k, const CVariant& v) {
        out.rawAnsiString(k);
        out.variant(v);
    });
}

int CVariantTree::GetCount(std::string_view list) const {
    int n = AsInt(FindAnsi(CountKey(list).view()));
    return n < 0 ? 0 : n;
}

void CVariantTree::SetCount(std::string_view list, int n) {
    auto key = CountKey(list);
    if (n == 0)
        RemoveAnsi(key.view());
    else
        RefAnsi(key.view()) = CVariant(n);
}

int CVariantTree::GetItemId(std::string_view list, int pos) const {
    const CVariant* v = FindAnsi(IdKey(list, pos).view());
    return v ? AsInt(v) : -1;
}

void CVariantTree::SetItemId(std::string_view list, int pos, int id) {
    auto key = IdKey(list, pos);
    if (id == -1)
        RemoveAnsi(key.view());
    else
        RefAnsi(key.view()) = CVariant(id);
}

int CVariantTree::FindItem(std::string_view list, int id) const {
    int n = GetCount(list);
    for (int p = 0; p < n; ++p)
        if (GetItemId(list, p) == id)
            return p;
    return n;
}

void CVariantTree::SwapItems(std::string_view list, int a, int b) {
    int ia = GetItemId(list, a);
    int ib = GetItemId(list, b);
    SetItemId(list, a, ib);
    SetItemId(list, b, ia);
}

int CVariantTree::InsertItem(std::string_view list, int pos, int start) {
    const int n = GetCount(list);
    if (pos != n) {
        for (int q = n - 1; q >= pos; --q)
            SetItemId(list, q + 1, GetItemId(list, q));
    }
    const int count = n + 1;
    // The smallest free identifier not below `start` lies within the next
    // `count` numbers; one pass marks which of them are taken.
    std::vector<bool> taken(static_cast<size_t>(count) + 1, false);
    for (int q = 0; q < count; ++q) {
        if (q == pos)
            continue; // the slot being filled (at the end it does not exist yet)
        int64_t id = GetItemId(list, q);
        int64_t off = id - start;
        if (off >= 0 && off <= count)
            taken[static_cast<size_t>(off)] = true;
    }
    int x = start;
    while (taken[static_cast<size_t>(x - start)])
        ++x;
    // When inserting in the middle the old identifier still stands at `pos`
    // too; it was counted through position pos+1, which is right.
    SetItemId(list, pos, x);
    SetCount(list, count);
    return x;
}

void CVariantTree::AppendItems(std::string_view list, int n) {
    int c = GetCount(list);
    for (int k = 0; k < n; ++k)
        SetItemId(list, c + k, c + k);
    SetCount(list, c + n);
}

void CVariantTree::RemoveItem(std::string_view list, int pos) {
    for (std::string name = GetFirstFieldName(list, pos); !name.empty();
         name = GetFirstFieldName(list, pos))
        SetField(CVariant::Null(), list, pos, name);
    const int n = GetCount(list) - 1;
    for (int q = pos; q < n; ++q) {
        const CVariant* next = FindAnsi(IdKey(list, q + 1).view());
        if (next)
            SetItemId(list, q, AsInt(next));
        else
            RemoveAnsi(IdKey(list, q).view());
    }
    RemoveAnsi(IdKey(list, n).view());
    SetCount(list, n);
}

const CVariant* CVariantTree::FindFieldById(std::string_view list, int id,
                                            std::string_view field) const {
    return FindAnsi(FieldKey(list, id, field).view());
}

const CVariant* CVariantTree::FindField(std::string_view list, int pos,
                                        std::string_view field) const {
    const CVariant* idv = FindAnsi(IdKey(list, pos).view());
    if (!idv)
        return nullptr;
    return FindFieldById(list, AsInt(idv), field);
}

CVariant CVariantTree::GetField(std::string_view list, int pos, std::string_view field) const {
    const CVariant* v = FindField(list, pos, field);
    return v ? *v : CVariant::Null();
}

CVariant CVariantTree::GetFieldById(std::string_view list, int id, std::string_view field) const {
    const CVariant* v = FindFieldById(list, id, field);
    return v ? *v : CVariant::Null();
}

void CVariantTree::RemoveFromFieldIndex(std::string_view list, int id, std::string_view field) {
    auto key = IndexKey(list, id);
    CVariant* entry = m_map.find(key.view());
    if (!entry)
        return;
    std::string index = entry->type() == VT_BSTR ? entry->str() : std::string();
    size_t at = FindIndexEntry(index, field);
    if (at == std::string::npos)
        return;
    size_t len = field.size();
    if (at + len < index.size())
        ++len; // its separator
    index.erase(at, len);
    if (index.empty())
        m_map.erase(key.view());
    else
        *entry = CVariant(std::move(index));
}

void CVariantTree::SetFieldById(const CVariant& value, std::string_view list, int id,
                                std::string_view field) {
    if (value.isNull()) {
        RemoveFromFieldIndex(list, id, field);
        RemoveAnsi(FieldKey(list, id, field).view());
        return;
    }
    CVariant& index = RefAnsi(IndexKey(list, id).view());
    if (index.type() == VT_BSTR && !index.str().empty()) {
        if (FindIndexEntry(index.str(), field) == std::string::npos) {
            std::string s = index.str();
            s.append(field).push_back('|');
            index = CVariant(std::move(s));
        }
    } else {
        std::string s(field);
        s.push_back('|');
        index = CVariant(std::move(s));
    }
    RefAnsi(FieldKey(list, id, field).view()) = value;
}

void CVariantTree::SetField(const CVariant& value, std::string_view list, int pos,
                            std::string_view field) {
    SetFieldById(value, list, GetItemId(list, pos), field);
}

void CVariantTree::SetLastField(const CVariant& value, std::string_view list,
                                std::string_view field) {
    int n = GetCount(list);
    if (n > 0)
        SetField(value, list, n - 1, field);
}

std::string CVariantTree::GetFirstFieldName(std::string_view list, int pos) const {
    const CVariant* idv = FindAnsi(IdKey(list, pos).view());
    if (!idv)
        return {};
    const CVariant* index = FindAnsi(IndexKey(list, AsInt(idv)).view());
    if (!index || index->type() != VT_BSTR)
        return {};
    const std::string& s = index->str();
    return s.substr(0, s.find('|'));
}

CVariant CVariantTree::GetProperty(std::string_view name) const {
    const CVariant* v = FindAnsi(PropertyKey(name).view());
    return v ? *v : CVariant::Null();
}

std::vector<std::string> CVariantTree::PropertyNames(std::string_view prefix) const {
    const auto key = PropertyKey(prefix);
    const std::string_view start = key.view();
    const size_t skip = PropertyKey("").view().size();
    std::vector<std::string> names;
    m_map.forEach([&](std::string_view k, const CVariant&) {
        if (k.substr(0, start.size()) == start)
            names.push_back(AnsiToUtf8(k.substr(skip)));
    });
    return names;
}

void CVariantTree::SetProperty(const CVariant& value, std::string_view name) {
    auto key = PropertyKey(name);
    if (value.isNull())
        RemoveAnsi(key.view());
    else
        RefAnsi(key.view()) = value;
}
