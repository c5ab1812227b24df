/*
 * Checks how ReadJournalDescription fills CJournalDescription from a journal's text lines: type
 * code, identifier, a line on which OneColumn depends, comment caption, then a parameter count
 * followed by the names. Cases: the template's file, a count above what is read, short files and a
 * missing file.
 */
#include "html/journal_description.h"
#include "html/page_text.h"
#include "html/templates.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(JournalDescription, ReadsTheTemplateAndCutsTheParametersAtAThousand) {
    CTempFolder temp(false);
    const std::string path = temp.file("Счета.1.txt");
    ASSERT_TRUE(WritePageTemplate(path, PageTemplateKind::JournalDescription, "Счета"));
    CJournalDescription d;
    ASSERT_TRUE(ReadJournalDescription(path, d));
    EXPECT_EQ(d.typeCode, "DOC");
    EXPECT_EQ(d.id, "ДОК");
    EXPECT_FALSE(d.OneColumn());
    EXPECT_EQ(d.commentCaption, "Комментарий");
    EXPECT_EQ(d.params,
              (std::vector<std::string>{"_Date", "_AbcDate", "_Sum", "_AbcSum1", "_AbcSum2"}));

    // 2000 names are promised and 1200 written, and only the first 1000, p0 to p999, are kept.
    std::string text = "DOC\nJ\n1\nСтроки\n2000\n";
    for (int i = 0; i < 1200; ++i)
        text += "p" + std::to_string(i) + "\n";
    ASSERT_TRUE(WriteTextFile(path, text));
    ASSERT_TRUE(ReadJournalDescription(path, d));
    EXPECT_TRUE(d.OneColumn());
    ASSERT_EQ(d.params.size(), 1000u);
    EXPECT_EQ(d.params.back(), "p999");

    // Fewer lines than the count promises; a file of one line.
    ASSERT_TRUE(WriteTextFile(path, "DOC\nJ\n4\nК\n3\nодин\n"));
    ASSERT_TRUE(ReadJournalDescription(path, d));
    EXPECT_EQ(d.params, std::vector<std::string>{"один"});
    // A file of one line still reads, leaving the identifier empty and no parameters.
    ASSERT_TRUE(WriteTextFile(path, "DOC\n"));
    ASSERT_TRUE(ReadJournalDescription(path, d));
    EXPECT_EQ(d.id, "");
    EXPECT_TRUE(d.params.empty());
    EXPECT_FALSE(ReadJournalDescription(temp.file("нет.1.txt"), d));
}

} // namespace
