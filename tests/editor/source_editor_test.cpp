// What the source editor keeps between openings and how it maps positions
// between the page text and the editor.
#include "editor/source_file.h"
#include "editor/text_positions.h"

#include <gtest/gtest.h>

namespace {

TEST(TextPositions, LineBreaksAndWideCharactersCountAsTheEditorCountsThem) {
    // "Аб" is 4 bytes and 2 positions, CR LF 2 bytes and 1 position, a lone LF
    // 1 and 1, U+1F600 4 bytes and 2 positions (a surrogate pair).
    const std::string text = "Аб\r\nc\nd\xF0\x9F\x98\x80"
                             "e";
    const CTextPositions map(text);
    struct Case {
        size_t byte;
        size_t editor;
    };
    for (const Case c : {Case{0, 0}, Case{2, 1}, Case{4, 2}, Case{6, 3}, Case{7, 4}, Case{8, 5},
                         Case{9, 6}, Case{13, 8}, Case{14, 9}}) {
        EXPECT_EQ(map.ToEditor(c.byte), c.editor) << c.byte;
        EXPECT_EQ(map.ToByte(c.editor), c.byte) << c.editor;
    }
    EXPECT_EQ(map.EditorLength(), 9u);
    // Inside a character or a line break: that character's position; the
    // way back gives its first byte. Past the end: the end.
    EXPECT_EQ(map.ToEditor(1), 0u);
    EXPECT_EQ(map.ToEditor(5), 2u);
    EXPECT_EQ(map.ToByte(100), text.size());
    EXPECT_EQ(map.ToEditor(100), 9u);
    EXPECT_EQ(CTextPositions("").ToByte(3), 0u);
}

TEST(CaretMemory, TheTwoFilesOfTheLastEntryKeepTheirPlacesAnotherEntryStartsAtTheTop) {
    CCaretMemory memory;
    EXPECT_EQ(memory.Opened(PageListKind::Reports, "Баланс", SourceMode::ReportPage), 0u);
    memory.Leaving(SourceMode::ReportPage, 120);
    EXPECT_EQ(memory.Opened(PageListKind::Reports, "Баланс", SourceMode::DialogPage), 0u);
    memory.Leaving(SourceMode::DialogPage, 40);
    EXPECT_EQ(memory.Opened(PageListKind::Reports, "Баланс", SourceMode::ReportPage), 120u);
    memory.Leaving(SourceMode::ReportPage, 130);
    EXPECT_EQ(memory.Opened(PageListKind::Reports, "Баланс", SourceMode::DialogPage), 40u);
    // Another entry, and an entry of the same name in another list, start anew.
    EXPECT_EQ(memory.Opened(PageListKind::DataSets, "Баланс", SourceMode::DataSetPage), 0u);
    memory.Leaving(SourceMode::DataSetPage, 7);
    EXPECT_EQ(memory.Opened(PageListKind::Reports, "Баланс", SourceMode::ReportPage), 0u);
}

TEST(SourceModes, F7AndF8GoBetweenTheFilesOfAPairOnly) {
    struct Case {
        SourceMode mode;
        bool f7;
        int other; // 0: none
    };
    for (const Case c :
         {Case{SourceMode::DocumentPage, true, 5}, Case{SourceMode::DocumentPage, false, 0},
          Case{SourceMode::Description, false, 1}, Case{SourceMode::Description, true, 0},
          Case{SourceMode::ReportPage, true, 3}, Case{SourceMode::ReportPage, false, 0},
          Case{SourceMode::DialogPage, false, 4}, Case{SourceMode::DialogPage, true, 0},
          Case{SourceMode::DataSetPage, true, 0}, Case{SourceMode::DataSetPage, false, 0}}) {
        SourceMode other{};
        const bool has = OtherFileOfPair(c.mode, c.f7, other);
        EXPECT_EQ(has ? static_cast<int>(other) : 0, c.other)
            << static_cast<int>(c.mode) << (c.f7 ? " F7" : " F8");
    }
}

} // namespace
