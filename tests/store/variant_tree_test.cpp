#include "store/item_block.h"
#include "store/variant_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

std::vector<int> Ids(const CVariantTree& t, const char* list) {
    std::vector<int> ids;
    ids.reserve(t.GetCount(list));
    for (int p = 0; p < t.GetCount(list); ++p)
        ids.push_back(t.GetItemId(list, p));
    return ids;
}

std::map<std::string, std::string> Keys(const CVariantTree& t) {
    std::map<std::string, std::string> keys;
    t.ForEach([&](std::string_view k, const CVariant& v) {
        keys[std::string(k)] = v.type() == VT_BSTR ? v.str() : std::to_string(v.type());
    });
    return keys;
}

} // namespace

TEST(VariantTree, AbsentThingsReadAsDefaults) {
    CVariantTree t;
    EXPECT_EQ(t.GetCount("_Plan"), 0);
    EXPECT_EQ(t.GetItemId("_Plan", 0), -1);
    t.AppendItem("_Plan");
    EXPECT_TRUE(t.GetField("_Plan", -1, "_Name").isNull());
    EXPECT_TRUE(t.GetField("_Plan", 1, "_Name").isNull());
    EXPECT_TRUE(t.GetProperty("_Date0").isNull());
    t.LookupRef("/@QL:_X") = CVariant(-4);
    EXPECT_EQ(t.GetCount("_X"), 0);
}

TEST(VariantTree, KeyForms) {
    CVariantTree t;
    int id = t.AppendItem("_Plan");
    t.SetField(CVariant("Касса"), "_Plan", 0, "_Name");
    t.SetProperty(CVariant::Date(36892), "_Date1");
    auto keys = Keys(t);
    std::map<std::string, std::string> expected = {
        {"/@QL:_Plan", "3"},        {"/@I:_Plan:0", "3"},
        {"/@FI:_Plan:0", "_Name|"}, {"/@F:_Plan:0:_Name", "Касса"},
        {"/@P:_Date1", "7"},
    };
    EXPECT_EQ(id, 0);
    EXPECT_EQ(keys, expected);
}

TEST(VariantTree, CyrillicNamesAreWindows1251Keys) {
    CVariantTree t;
    t.SetProperty(CVariant(1), "Дата");
    std::vector<std::string> keys;
    t.ForEach([&](std::string_view k, const CVariant&) { keys.emplace_back(k); });
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], "/@P:\xC4\xE0\xF2\xE0");
    EXPECT_EQ(VarToInt(t.GetProperty("Дата")), 1);
}

TEST(VariantTree, InsertChoosesSmallestFreeIdentifier) {
    CVariantTree t;
    t.AppendItems("L", 2);  // 0, 1
    t.SetItemId("L", 2, 3); // 0, 1, 3
    t.SetCount("L", 3);
    EXPECT_EQ(t.InsertItem("L", 3, 0), 2);
    EXPECT_EQ(t.InsertItem("L", 4, 5), 5);
    EXPECT_EQ(Ids(t, "L"), (std::vector<int>{0, 1, 3, 2, 5}));
}

TEST(VariantTree, InsertAtFrontKeepsOtherItemsAndFields) {
    CVariantTree t;
    t.SetItemId("L", 0, 7);
    t.SetItemId("L", 1, 8);
    t.SetCount("L", 2);
    t.SetField(CVariant("seven"), "L", 0, "_Name");
    t.SetField(CVariant("eight"), "L", 1, "_Name");
    EXPECT_EQ(t.InsertItem("L", 0), 0);
    EXPECT_EQ(Ids(t, "L"), (std::vector<int>{0, 7, 8}));
    EXPECT_EQ(t.GetField("L", 1, "_Name").str(), "seven");
    EXPECT_EQ(t.GetField("L", 2, "_Name").str(), "eight");
    EXPECT_TRUE(t.GetField("L", 0, "_Name").isNull());
}

TEST(VariantTree, InsertInMiddleDoesNotReuseShiftedIdentifier) {
    CVariantTree t;
    t.AppendItems("L", 3);
    EXPECT_EQ(t.InsertItem("L", 1), 3);
    EXPECT_EQ(Ids(t, "L"), (std::vector<int>{0, 3, 1, 2}));
}

TEST(VariantTree, ABlockInsertedAtOnceIsWhatOneInsertAfterAnotherMakes) {
    // Identifiers with gaps, a field on each item; blocks at the front, in
    // the middle and at the end.
    for (int pos : {0, 2, 4}) {
        CVariantTree one, each;
        for (CVariantTree* t : {&one, &each}) {
            const int ids[] = {4, 0, 7, 2};
            for (int p = 0; p < 4; ++p) {
                t->SetItemId("L", p, ids[p]);
                t->SetField(CVariant(ids[p]), "L", p, "_Oper");
            }
            t->SetCount("L", 4);
        }
        std::vector<int> expected;
        for (int i = 0; i < 5; ++i)
            expected.push_back(each.InsertItem("L", pos + i));
        EXPECT_EQ(InsertItems(one, "L", pos, 5), expected) << pos;
        EXPECT_EQ(Ids(one, "L"), Ids(each, "L")) << pos;
        for (int p = 0; p < 9; ++p)
            EXPECT_EQ(VarToInt(one.GetField("L", p, "_Oper")),
                      VarToInt(each.GetField("L", p, "_Oper")))
                << pos << " " << p;
    }
}

TEST(VariantTree, ABlockRemovedAtOnceIsWhatOneRemoveAfterAnotherLeaves) {
    for (const std::vector<int>& gone : {std::vector<int>{0, 1, 2}, std::vector<int>{1, 3},
                                         std::vector<int>{4}, std::vector<int>{}}) {
        CVariantTree one, each;
        for (CVariantTree* t : {&one, &each}) {
            const int ids[] = {4, 0, 7, 2, 9};
            for (int p = 0; p < 5; ++p) {
                t->SetItemId("L", p, ids[p]);
                t->SetField(CVariant(ids[p]), "L", p, "_Oper");
                t->SetField(CVariant("x"), "L", p, "_Doc");
            }
            t->SetCount("L", 5);
        }
        for (auto it = gone.rbegin(); it != gone.rend(); ++it)
            each.RemoveItem("L", *it);
        RemoveItems(one, "L", gone);
        EXPECT_EQ(Ids(one, "L"), Ids(each, "L")) << gone.size();
        EXPECT_EQ(one.GetSize(), each.GetSize()) << "no field of a removed item is left";
        for (int p = 0; p < one.GetCount("L"); ++p)
            EXPECT_EQ(VarToInt(one.GetField("L", p, "_Oper")),
                      VarToInt(each.GetField("L", p, "_Oper")));
    }
}

TEST(VariantTree, RemovingTheOnlyItemLeavesNoKeyOfTheList) {
    CVariantTree t;
    t.AppendItem("_J.0");
    t.SetField(CVariant(1), "_J.0", 0, "_Oper");
    t.SetField(CVariant(Currency{10000}), "_J.0", 0, "_Sum");
    t.RemoveItem("_J.0", 0);
    EXPECT_EQ(t.GetSize(), 0u);
}

TEST(VariantTree, RemovedIdentifierIsReusedWithoutOldFields) {
    CVariantTree t;
    t.AppendItems("L", 4);
    t.SetField(CVariant("old"), "L", 2, "_Name");
    t.RemoveItem("L", 2);
    EXPECT_EQ(Ids(t, "L"), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(t.AppendItem("L"), 2);
    EXPECT_TRUE(t.GetField("L", 3, "_Name").isNull());
}

TEST(VariantTree, FieldIndexKeepsOrderAndWholeEntries) {
    CVariantTree t;
    t.AppendItem("L");
    t.SetField(CVariant(2), "L", 0, "_QCount");
    t.SetField(CVariant(5), "L", 0, "_Count");
    EXPECT_EQ(t.Find("/@FI:L:0")->str(), "_QCount|_Count|");
    EXPECT_EQ(t.GetFirstFieldName("L", 0), "_QCount");

    t.AppendItem("M");
    t.SetField(CVariant(1), "M", 0, "_A_B");
    t.SetField(CVariant(2), "M", 0, "_B");
    EXPECT_EQ(t.Find("/@FI:M:0")->str(), "_A_B|_B|");
    t.SetField(CVariant::Null(), "M", 0, "_B");
    EXPECT_EQ(t.Find("/@FI:M:0")->str(), "_A_B|");
    t.SetField(CVariant::Null(), "M", 0, "_Missing");
    EXPECT_EQ(t.Find("/@FI:M:0")->str(), "_A_B|");
    t.SetField(CVariant::Null(), "M", 0, "_A_B");
    EXPECT_EQ(t.Find("/@FI:M:0"), nullptr);

    t.RemoveItem("L", 0);
    EXPECT_EQ(t.Find("/@F:L:0:_QCount"), nullptr);
    EXPECT_EQ(t.Find("/@F:L:0:_Count"), nullptr);
}

TEST(VariantTree, SwapMovesFieldsWithItems) {
    CVariantTree t;
    t.AppendItems("L", 2);
    t.SetField(CVariant("a"), "L", 0, "F");
    t.SetField(CVariant("b"), "L", 1, "F");
    t.SwapItems("L", 0, 1);
    EXPECT_EQ(t.GetField("L", 0, "F").str(), "b");
    EXPECT_EQ(t.FindItem("L", 0), 1);
    EXPECT_EQ(t.FindItem("L", 9), 2);
}

TEST(VariantTree, SetLastFieldAndNullProperty) {
    CVariantTree t;
    t.SetLastField(CVariant(1), "L", "F"); // empty list: nothing happens
    EXPECT_EQ(t.GetSize(), 0u);
    t.AppendItems("L", 2);
    t.SetLastField(CVariant(9), "L", "F");
    EXPECT_EQ(VarToInt(t.GetField("L", 1, "F")), 9);
    t.SetProperty(CVariant(1), "_P");
    t.SetProperty(CVariant::Null(), "_P");
    EXPECT_TRUE(t.GetProperty("_P").isNull());
}

TEST(VariantTree, CopyToOverwritesAndKeeps) {
    CVariantTree a, b;
    a.SetProperty(CVariant(1), "x");
    b.SetProperty(CVariant(2), "x");
    b.SetProperty(CVariant(3), "y");
    a.CopyTo(b);
    EXPECT_EQ(VarToInt(b.GetProperty("x")), 1);
    EXPECT_EQ(VarToInt(b.GetProperty("y")), 3);
}
