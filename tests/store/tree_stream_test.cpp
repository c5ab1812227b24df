#include "store/store_file.h"
#include "store/variant_tree.h"
#include "tests/common/temp_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string StoreBytes(const CVariantTree& t) {
    CByteWriter w;
    t.Store(w);
    return w.buffer();
}

std::string Hex(std::string_view s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

} // namespace

TEST(TreeStream, ExactBytesOfOneEntryPerValueType) {
    struct Case {
        CVariant value;
        const char* hex; // after count 1 and key "/@P:k"
    } cases[] = {
        {CVariant(258), "03 00 02 01 00 00"},
        {CVariant(Currency{-1}), "06 00 FF FF FF FF FF FF FF FF"},
        {CVariant::Date(1.0), "07 00 00 00 00 00 00 00 F0 3F"},
        {CVariant("Аб"), "08 00 04 00 00 00 10 04 31 04"},
        {CVariant::Short(-2), "02 00 FE FF"},
        {CVariant::Bool(true), "0B 00 FF FF"},
        {CVariant::Byte(9), "11 00 09"},
        {CVariant::Error(5), "0A 00 05 00 00 00"},
        {CVariant::Double(2.0), "05 00 00 00 00 00 00 00 00 40"},
        {CVariant::Single(1.0f), "04 00 00 00 80 3F"},
        {CVariant(), "00 00"},
    };
    for (const auto& c : cases) {
        CVariantTree t;
        t.LookupRef("/@P:k") = c.value;
        std::string bytes = StoreBytes(t);
        EXPECT_EQ(Hex(bytes), std::string("01 00 00 00 05 2F 40 50 3A 6B ") + c.hex);
        CVariantTree back;
        CByteReader in(bytes);
        ASSERT_TRUE(back.Load(in));
        ASSERT_NE(back.Find("/@P:k"), nullptr);
        EXPECT_TRUE(*back.Find("/@P:k") == c.value) << c.hex;
    }
}

TEST(TreeStream, LengthPrefixForms) {
    struct Case {
        size_t len;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {300, Bytes({0xFF, 0x2C, 0x01})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        CByteWriter w;
        w.rawAnsiString(std::string(c.len, 'k'));
        EXPECT_EQ(w.buffer().substr(0, c.prefix.size()), c.prefix) << c.len;
        EXPECT_EQ(w.buffer().size(), c.prefix.size() + c.len);
        CByteReader r(w.buffer());
        EXPECT_EQ(r.rawAnsiString().size(), c.len);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(TreeStream, LongStringValueHasByteCount) {
    CByteWriter w;
    w.variant(CVariant(std::string(300, 'x')));
    EXPECT_EQ(Hex(w.buffer().substr(0, 6)), "08 00 58 02 00 00");
    EXPECT_EQ(w.buffer().size(), 6u + 600u);
}

TEST(TreeStream, WideStringMarkIsRead) {
    std::string bytes = Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x10, 0x04, 0x41, 0x00});
    CByteReader r(bytes);
    EXPECT_EQ(r.ansiString(), "АA");
    EXPECT_TRUE(r.ok());
}

TEST(TreeStream, DuplicateKeyKeepsLaterValueAndCountsBelowOneAreEmpty) {
    std::string twice = Bytes({2, 0, 0, 0, 1, 'a', 3, 0, 1, 0, 0, 0, 1, 'a', 3, 0, 2, 0, 0, 0});
    CVariantTree t;
    CByteReader in(twice);
    ASSERT_TRUE(t.Load(in));
    EXPECT_EQ(VarToInt(*t.Find("a")), 2);

    for (std::string s : {Bytes({0, 0, 0, 0}), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 'a', 3, 0})}) {
        CVariantTree e;
        e.SetProperty(CVariant(1), "old");
        CByteReader r(s);
        EXPECT_TRUE(e.Load(r));
        EXPECT_EQ(e.GetSize(), 0u);
    }
}

TEST(TreeStream, DamageIsReportedAndEarlierEntriesStay) {
    std::string good = Bytes({1, 'a', 3, 0, 7, 0, 0, 0});
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in count", Bytes({3, 0})},
        {"cut in second key", Bytes({3, 0, 0, 0}) + good + Bytes({5, 'b'})},
        {"cut in payload", Bytes({3, 0, 0, 0}) + good + Bytes({1, 'b', 6, 0, 1, 2})},
        {"unknown type", Bytes({3, 0, 0, 0}) + good + Bytes({1, 'b', 0x44, 0})},
        {"huge key length",
         Bytes({3, 0, 0, 0}) + good + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"huge string value",
         Bytes({3, 0, 0, 0}) + good + Bytes({1, 'b', 8, 0, 0xFE, 0xFF, 0xFF, 0x7F})},
        {"odd string byte count",
         Bytes({3, 0, 0, 0}) + good + Bytes({1, 'b', 8, 0, 1, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        CVariantTree t;
        CByteReader in(c.bytes);
        EXPECT_FALSE(t.Load(in)) << c.what;
        if (c.bytes.size() > 4) {
            ASSERT_NE(t.Find("a"), nullptr) << c.what;
            EXPECT_EQ(VarToInt(*t.Find("a")), 7) << c.what;
        }
    }
}

TEST(TreeStream, BooksRoundTrip) {
    CVariantTree t;
    for (int i = 0; i < 50; ++i) {
        t.AppendItem("_J.0");
        t.SetLastField(CVariant::Date(40000 + i), "_J.0", "_Date");
        t.SetLastField(CVariant(Currency{i * 12345}), "_J.0", "_Sum");
        t.SetLastField(CVariant("Оплата поставщику №" + std::to_string(i)), "_J.0", "_Comment2");
    }
    CVariantTree back;
    std::string bytes = StoreBytes(t);
    CByteReader in(bytes);
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.GetSize(), t.GetSize());
    EXPECT_EQ(StoreBytes(back).size(), StoreBytes(t).size());
    EXPECT_EQ(back.GetField("_J.0", 49, "_Comment2").str(), "Оплата поставщику №49");
    EXPECT_EQ(back.GetField("_J.0", 10, "_Sum").cy().raw, 123450);
}

// A file is read whole whatever size it reports: a regular file exactly, one
// that reports no size (as /proc does) to its end; a directory or a missing
// file is a failure.
TEST(ReadWholeFile, ReadsToTheEndOrFails) {
    const std::string path = TestTempPath("read_whole_file_test.bin");
    std::string written;
    for (int i = 0; i < 300000; ++i)
        written += static_cast<char>(i * 7 + i / 256);
    {
        std::ofstream out(path, std::ios::binary);
        out << written;
    }
    std::string bytes = "stale";
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_TRUE(bytes == written);
    ASSERT_TRUE(ReadWholeFile("/proc/self/status", bytes));
    EXPECT_EQ(bytes.rfind("Name:", 0), 0u);
    EXPECT_NE(bytes.find("VmPeak"), std::string::npos);
    bytes = "kept";
    EXPECT_FALSE(ReadWholeFile(std::filesystem::temp_directory_path().string(), bytes));
    EXPECT_FALSE(ReadWholeFile(path + ".missing", bytes));
    EXPECT_EQ(bytes, "kept");
    std::filesystem::remove(path);
}
