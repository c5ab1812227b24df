// The dictionary under CVariantTree: byte-string keys to variants.
//
// Sized for the books of a large firm (millions of entries), where every
// access formats a key and looks it up: keys live in one arena, entries in
// fixed chunks (so references stay valid while other entries come and go),
// and an open-addressing index holds a hash tag beside each entry number so
// that a lookup usually touches one index slot and one entry.
#pragma once

#include "store/variant.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CKeyedMap {
public:
    CKeyedMap() = default;
    CKeyedMap(const CKeyedMap& other);
    CKeyedMap& operator=(const CKeyedMap& other);
    CKeyedMap(CKeyedMap&& other) noexcept;
    CKeyedMap& operator=(CKeyedMap&& other) noexcept;
    ~CKeyedMap();

    // Keys are addressed by 32-bit offsets into one arena: a map whose keys
    // would need more refuses the key that would not fit.
    static constexpr size_t kMaxKeyBytes = 0xFFFFFFFEu;

    size_t size() const { return m_count; }
    void reserve(size_t entries);
    // Room for `bytes` more bytes of keys (a hint before loading many).
    void reserveKeyBytes(size_t bytes);
    void clear();

    CVariant* find(std::string_view key);
    const CVariant* find(std::string_view key) const;
    // The value under `key`, inserted empty when absent. References to values
    // stay valid until their own entry is erased or the map is cleared.
    CVariant& findOrInsert(std::string_view key);
    void insertOrAssign(std::string_view key, CVariant&& value);
    bool erase(std::string_view key);

    // Bulk loading: append entries without indexing them, then index them all
    // at once (a later entry with the same key replaces an earlier one). No
    // other call may come between the appends and indexAppended.
    // False (and nothing appended) when the key would not fit in the arena.
    bool appendUnindexed(std::string_view key, CVariant&& value);
    void indexAppended();

    template <class F> void forEach(F&& fn) const {
        for (uint32_t i = 0; i < m_used; ++i) {
            const Entry& e = entry(i);
            if (e.keyLen != kDead)
                fn(std::string_view(m_arena.data() + e.keyOff, e.keyLen), e.value);
        }
    }

private:
    struct Entry {
        uint64_t hash = 0;
        uint32_t keyOff = 0;
        uint32_t keyLen = 0;
        CVariant value;
    };
    struct Slot {
        uint32_t tag = 0;
        uint32_t entry = 0; // entry number + 1; 0 marks an empty slot
    };
    static constexpr uint32_t kDead = 0xFFFFFFFFu;
    // Chunk k holds 16 << k entries, so a small store stays small and a large
    // one needs few chunks; entry i lives in chunk bit_width(i + 16) - 5.
    static constexpr unsigned kFirstChunkBits = 4;
    static unsigned ChunkOf(uint32_t i) {
        return static_cast<unsigned>(std::bit_width(uint64_t(i) + (1u << kFirstChunkBits))) -
               kFirstChunkBits - 1;
    }
    static uint32_t ChunkStart(unsigned k) {
        return static_cast<uint32_t>((uint64_t(1) << (k + kFirstChunkBits)) -
                                     (1u << kFirstChunkBits));
    }

    static uint64_t Hash(std::string_view key);
    // Throws std::length_error when `key` would take the arena past its limit.
    void checkRoom(std::string_view key) const;
    bool fits(std::string_view key) const {
        return m_arena.size() <= m_keyLimit && key.size() <= m_keyLimit - m_arena.size();
    }
    void destroyEntries();
    static void* AllocateLarge(size_t bytes);
    static void FreeLarge(void* p);
    Entry& entry(uint32_t i) {
        unsigned k = ChunkOf(i);
        return m_chunks[k][i - ChunkStart(k)];
    }
    const Entry& entry(uint32_t i) const {
        unsigned k = ChunkOf(i);
        return m_chunks[k][i - ChunkStart(k)];
    }
    std::string_view keyOf(const Entry& e) const {
        return std::string_view(m_arena.data() + e.keyOff, e.keyLen);
    }
    // Slot holding `key`, or the empty slot where it would go.
    size_t probe(std::string_view key, uint64_t hash) const;
    // `reuse`: take a freed number when there is one.
    uint32_t newEntry(std::string_view key, uint64_t hash, bool reuse);
    void growIndex(size_t minSlots);
    void compactArena();

    // Raw memory: an entry is constructed when its number is first handed out
    // (below m_used), so a large chunk costs only the pages actually used.
    std::vector<Entry*> m_chunks;
    uint32_t m_used = 0; // entry numbers handed out, live or dead
    std::vector<uint32_t> m_free;
    std::string m_arena;
    size_t m_garbage = 0; // arena bytes of removed keys
    size_t m_keyLimit = kMaxKeyBytes;

public:
    // A lower limit for the key arena, so that the refusal can be tried
    // without gigabytes of keys.
    void setKeyBytesLimit(size_t bytes) {
        m_keyLimit = bytes < kMaxKeyBytes ? bytes : kMaxKeyBytes;
    }

private:
    // Large tables ask the kernel for huge pages: the index is read at random
    // and page-table misses would otherwise cost more than the lookups.
    template <class T> struct HugePageAllocator {
        using value_type = T;
        HugePageAllocator() = default;
        template <class U> HugePageAllocator(const HugePageAllocator<U>&) {}
        T* allocate(size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
        void deallocate(T* p, size_t) { FreeLarge(p); }
        template <class U> bool operator==(const HugePageAllocator<U>&) const { return true; }
    };
    std::vector<Slot, HugePageAllocator<Slot>> m_slots;
    size_t m_count = 0;
    uint32_t m_indexed = 0; // entries below this number are in the index
};
