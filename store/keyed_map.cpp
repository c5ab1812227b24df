#include "store/keyed_map.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include <sys/mman.h>

namespace {

inline uint64_t Mix(uint64_t a, uint64_t b) {
    __uint128_t r = static_cast<__uint128_t>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}

inline uint64_t Read64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

} // namespace

void* CKeyedMap::AllocateLarge(size_t bytes) {
    constexpr size_t kHuge = size_t(2) << 20;
    if (bytes < kHuge) {
        if (void* p = std::malloc(bytes ? bytes : 1))
            return p;
        throw std::bad_alloc();
    }
    bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, bytes);
    if (!p)
        throw std::bad_alloc();
    madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

void CKeyedMap::FreeLarge(void* p) {
    std::free(p);
}

uint64_t CKeyedMap::Hash(std::string_view key) {
    // A small multiply-mix hash over eight bytes at a time: keys are short and
    // mostly share long prefixes ("/@F:_J.0:"), so every byte must count.
    constexpr uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull;
    const char* p = key.data();
    size_t n = key.size();
    uint64_t h = k0 ^ (n * k1);
    while (n >= 8) {
        h = Mix(h ^ Read64(p), k1);
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        h = Mix(h ^ tail, k0 ^ n);
    }
    return Mix(h, k1);
}

CKeyedMap::CKeyedMap(const CKeyedMap& other) {
    *this = other;
}

CKeyedMap::CKeyedMap(CKeyedMap&& other) noexcept {
    *this = std::move(other);
}

CKeyedMap& CKeyedMap::operator=(CKeyedMap&& other) noexcept {
    if (this == &other)
        return *this;
    clear();
    m_chunks.swap(other.m_chunks);
    m_used = std::exchange(other.m_used, 0);
    m_free.swap(other.m_free);
    m_arena.swap(other.m_arena);
    m_garbage = std::exchange(other.m_garbage, 0);
    m_keyLimit = other.m_keyLimit;
    m_slots.swap(other.m_slots);
    m_count = std::exchange(other.m_count, 0);
    m_indexed = std::exchange(other.m_indexed, 0);
    return *this;
}

CKeyedMap::~CKeyedMap() {
    destroyEntries();
}

void CKeyedMap::destroyEntries() {
    for (uint32_t i = 0; i < m_used; ++i)
        entry(i).~Entry();
    for (Entry* chunk : m_chunks)
        FreeLarge(chunk);
    m_chunks.clear();
    m_used = 0;
}

void CKeyedMap::reserveKeyBytes(size_t bytes) {
    if (m_arena.size() < m_keyLimit)
        m_arena.reserve(m_arena.size() + std::min(bytes, m_keyLimit - m_arena.size()));
}

void CKeyedMap::checkRoom(std::string_view key) const {
    if (!fits(key))
        throw std::length_error("the keys of the store would exceed 4 GiB");
}

CKeyedMap& CKeyedMap::operator=(const CKeyedMap& other) {
    if (this == &other)
        return *this;
    clear();
    reserve(other.size());
    other.forEach([&](std::string_view k, const CVariant& v) { findOrInsert(k) = v; });
    return *this;
}

void CKeyedMap::reserve(size_t entries) {
    size_t want = entries + entries / 3 + 1;
    if (want > m_slots.size())
        growIndex(want);
}

void CKeyedMap::clear() {
    destroyEntries();
    m_free.clear();
    m_arena.clear();
    m_arena.shrink_to_fit();
    m_garbage = 0;
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_count = 0;
    m_indexed = 0;
}

size_t CKeyedMap::probe(std::string_view key, uint64_t hash) const {
    const size_t mask = m_slots.size() - 1;
    const uint32_t tag = static_cast<uint32_t>(hash >> 32);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (s.entry == 0)
            return i;
        if (s.tag == tag && keyOf(entry(s.entry - 1)) == key)
            return i;
    }
}

const CVariant* CKeyedMap::find(std::string_view key) const {
    if (m_count == 0)
        return nullptr;
    const Slot& s = m_slots[probe(key, Hash(key))];
    return s.entry ? &entry(s.entry - 1).value : nullptr;
}

CVariant* CKeyedMap::find(std::string_view key) {
    return const_cast<CVariant*>(static_cast<const CKeyedMap*>(this)->find(key));
}

uint32_t CKeyedMap::newEntry(std::string_view key, uint64_t hash, bool reuse) {
    // Refuse before anything changes, so that the map stays whole.
    if (m_garbage > 0 && !fits(key))
        compactArena();
    checkRoom(key);
    uint32_t idx;
    if (reuse && !m_free.empty()) {
        idx = m_free.back();
        m_free.pop_back();
    } else {
        if (ChunkOf(m_used) >= m_chunks.size()) {
            m_chunks.reserve(m_chunks.size() + 1);
            m_chunks.push_back(static_cast<Entry*>(
                AllocateLarge(sizeof(Entry) << (m_chunks.size() + kFirstChunkBits))));
        }
        new (&entry(m_used)) Entry();
        idx = m_used++;
    }
    Entry& e = entry(idx);
    e.hash = hash;
    e.keyOff = static_cast<uint32_t>(m_arena.size());
    e.keyLen = static_cast<uint32_t>(key.size());
    m_arena.append(key);
    e.value = CVariant();
    return idx;
}

CVariant& CKeyedMap::findOrInsert(std::string_view key) {
    if ((m_count + 1) * 4 > m_slots.size() * 3)
        growIndex((m_count + 1) * 2);
    const uint64_t hash = Hash(key);
    Slot& s = m_slots[probe(key, hash)];
    if (s.entry)
        return entry(s.entry - 1).value;
    uint32_t idx = newEntry(key, hash, true);
    s.tag = static_cast<uint32_t>(hash >> 32);
    s.entry = idx + 1;
    ++m_count;
    if (idx >= m_indexed)
        m_indexed = idx + 1;
    return entry(idx).value;
}

bool CKeyedMap::appendUnindexed(std::string_view key, CVariant&& value) {
    if (!fits(key))
        return false;
    // Always a fresh number at the end, so that indexAppended finds it.
    uint32_t idx = newEntry(key, Hash(key), false);
    entry(idx).value = std::move(value);
    return true;
}

void CKeyedMap::indexAppended() {
    const size_t pending = m_used - m_indexed;
    if ((m_count + pending) * 4 > m_slots.size() * 3)
        growIndex((m_count + pending) * 4 / 3 + 1);
    const size_t mask = m_slots.size() - 1;
    // Index in order, fetching the slot of an entry a little ahead: the slots
    // are scattered over a large table, and waiting for each in turn would
    // dominate the cost of opening a large set of books.
    constexpr uint32_t kAhead = 16;
    for (uint32_t i = m_indexed; i < m_used; ++i) {
        if (i + kAhead < m_used)
            __builtin_prefetch(&m_slots[entry(i + kAhead).hash & mask]);
        Entry& e = entry(i);
        size_t pos = probe(keyOf(e), e.hash);
        Slot& s = m_slots[pos];
        if (s.entry) {
            Entry& old = entry(s.entry - 1);
            m_garbage += old.keyLen;
            old.keyLen = kDead;
            old.value = CVariant();
            m_free.push_back(s.entry - 1);
            s.entry = i + 1;
        } else {
            s = Slot{static_cast<uint32_t>(e.hash >> 32), i + 1};
            ++m_count;
        }
    }
    m_indexed = m_used;
}

void CKeyedMap::insertOrAssign(std::string_view key, CVariant&& value) {
    findOrInsert(key) = std::move(value);
}

bool CKeyedMap::erase(std::string_view key) {
    if (m_count == 0)
        return false;
    const size_t mask = m_slots.size() - 1;
    size_t hole = probe(key, Hash(key));
    if (m_slots[hole].entry == 0)
        return false;
    uint32_t idx = m_slots[hole].entry - 1;
    Entry& e = entry(idx);
    m_garbage += e.keyLen;
    e.keyLen = kDead;
    e.value = CVariant();
    m_free.push_back(idx);
    --m_count;
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    for (size_t i = (hole + 1) & mask; m_slots[i].entry != 0; i = (i + 1) & mask) {
        size_t home = entry(m_slots[i].entry - 1).hash & mask;
        // The entry may fill the hole when the hole lies on its probe path.
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            m_slots[hole] = m_slots[i];
            hole = i;
        }
    }
    m_slots[hole] = Slot{};
    if (m_count == 0)
        clear();
    else if (m_garbage > (1u << 20) && m_garbage > m_arena.size() / 2)
        compactArena();
    return true;
}

void CKeyedMap::growIndex(size_t minSlots) {
    size_t cap = 16;
    while (cap < minSlots)
        cap <<= 1;
    if (cap <= m_slots.size())
        return;
    decltype(m_slots) slots(cap);
    const size_t mask = cap - 1;
    for (uint32_t i = 0; i < m_indexed; ++i) {
        const Entry& e = entry(i);
        if (e.keyLen == kDead)
            continue;
        size_t p = e.hash & mask;
        while (slots[p].entry != 0)
            p = (p + 1) & mask;
        slots[p] = Slot{static_cast<uint32_t>(e.hash >> 32), i + 1};
    }
    m_slots.swap(slots);
}

void CKeyedMap::compactArena() {
    std::string arena;
    arena.reserve(m_arena.size() - m_garbage);
    for (uint32_t i = 0; i < m_used; ++i) {
        Entry& e = entry(i);
        if (e.keyLen == kDead)
            continue;
        uint32_t off = static_cast<uint32_t>(arena.size());
        arena.append(m_arena, e.keyOff, e.keyLen);
        e.keyOff = off;
    }
    m_arena.swap(arena);
    m_garbage = 0;
}
