#include "store/keyed_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>

namespace {

void ExpectSame(const CKeyedMap& m, const std::map<std::string, int>& model) {
    ASSERT_EQ(m.size(), model.size());
    for (const auto& [k, v] : model) {
        const CVariant* found = m.find(k);
        ASSERT_NE(found, nullptr) << k;
        EXPECT_EQ(found->i4(), v) << k;
    }
    size_t seen = 0;
    m.forEach([&](std::string_view k, const CVariant& v) {
        auto it = model.find(std::string(k));
        ASSERT_NE(it, model.end());
        EXPECT_EQ(v.i4(), it->second);
        ++seen;
    });
    EXPECT_EQ(seen, model.size());
}

} // namespace

// Random inserts, overwrites and removals against an ordered map: probe chains
// must survive every removal (the index shifts entries back into holes).
TEST(KeyedMap, BehavesLikeAMapUnderRandomChanges) {
    std::mt19937 rng(12345);
    CKeyedMap m;
    std::map<std::string, int> model;
    for (int step = 0; step < 60000; ++step) {
        std::string key = "/@F:_J.0:" + std::to_string(rng() % 3000) + ":_Sum";
        int op = static_cast<int>(rng() % 10);
        if (op < 6) {
            m.findOrInsert(key) = CVariant(step);
            model[key] = step;
        } else {
            EXPECT_EQ(m.erase(key), model.erase(key) == 1) << key;
        }
        if (step % 15000 == 0)
            ExpectSame(m, model);
    }
    ExpectSame(m, model);
    CKeyedMap copy(m);
    ExpectSame(copy, model);
    for (const auto& [k, v] : model)
        m.erase(k);
    EXPECT_EQ(m.size(), 0u);
    EXPECT_EQ(m.find("/@F:_J.0:1:_Sum"), nullptr);
}

TEST(KeyedMap, ReferencesSurviveGrowthAndOtherRemovals) {
    CKeyedMap m;
    CVariant& first = m.findOrInsert("first");
    first = CVariant(1);
    for (int i = 0; i < 20000; ++i)
        m.findOrInsert("k" + std::to_string(i)) = CVariant(i);
    for (int i = 0; i < 20000; i += 2)
        m.erase("k" + std::to_string(i));
    EXPECT_EQ(first.i4(), 1);
    EXPECT_EQ(&first, m.find("first"));
}

TEST(KeyedMap, BulkLoadKeepsTheLaterOfTwoEqualKeys) {
    CKeyedMap m;
    m.appendUnindexed("a", CVariant(1));
    m.appendUnindexed("b", CVariant(2));
    m.appendUnindexed("a", CVariant(3));
    m.indexAppended();
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.find("a")->i4(), 3);
    m.findOrInsert("c") = CVariant(4); // reuses the dropped entry
    ExpectSame(m, {{"a", 3}, {"b", 2}, {"c", 4}});
}

// Key offsets are 32-bit: past the limit a key is refused and the map stays as
// it was, instead of an offset wrapping onto other keys. Keys removed earlier
// give their room back.
TEST(KeyedMap, RefusesKeysPastTheArenaLimit) {
    CKeyedMap m;
    m.setKeyBytesLimit(20);
    m.findOrInsert("aaaaaaaaaa") = CVariant(1);
    m.findOrInsert("bbbbbbbbbb") = CVariant(2);
    EXPECT_THROW(m.findOrInsert("c"), std::length_error);
    EXPECT_FALSE(m.appendUnindexed("c", CVariant(3)));
    m.indexAppended();
    ExpectSame(m, {{"aaaaaaaaaa", 1}, {"bbbbbbbbbb", 2}});
    m.findOrInsert("bbbbbbbbbb") = CVariant(5); // an existing key needs no room
    EXPECT_TRUE(m.erase("aaaaaaaaaa"));
    m.findOrInsert("cccccccccc") = CVariant(3);
    ExpectSame(m, {{"bbbbbbbbbb", 5}, {"cccccccccc", 3}});
}

// Entries are built only as they are handed out; moving, clearing and reusing
// a map over several chunks must neither leak nor touch a freed value.
TEST(KeyedMap, MovesAndClearsOverManyChunks) {
    CKeyedMap a;
    for (int i = 0; i < 5000; ++i)
        a.findOrInsert("key " + std::to_string(i)) = CVariant(std::string(40, 'x'));
    CKeyedMap b(std::move(a));
    EXPECT_EQ(a.size(), 0u);
    a.findOrInsert("again") = CVariant(7);
    ExpectSame(a, {{"again", 7}});
    CKeyedMap c;
    c.findOrInsert("gone") = CVariant(std::string(100, 'y'));
    c = std::move(b);
    EXPECT_EQ(c.size(), 5000u);
    EXPECT_EQ(c.find("gone"), nullptr);
    EXPECT_EQ(c.find("key 4999")->str(), std::string(40, 'x'));
    c.clear();
    c.findOrInsert("key 1") = CVariant(1);
    ExpectSame(c, {{"key 1", 1}});
}
