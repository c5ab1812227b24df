/*
 * Tests the helpers that read, check and seal report pages. The integrity sum is taken over the
 * text between "<BODY" and "</BODY>". The page stores the value that must match it in a "<!--N-->"
 * comment, compared as text. Sealing writes that comment. The prompt-based check refuses a changed
 * page unless the page is in the authors' folder. The remaining tests cover reading and writing
 * text files with code page and CRLF conversion, and finding the content of a tag.
 */
#include "html/page_text.h"
#include "html/templates.h"
#include "store/codepage.h"
#include "store/store_file.h"
#include "tests/common/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

std::string TempPath(const char* name) {
    return TestTempPath(name);
}

// Binary mode keeps the bytes exactly as given. A failed ASSERT here returns only from this
// helper, not from the calling test.
void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

TEST(IntegritySum, WeightsBytesByPosition) {
    // The sum of "abc" is negative, and the text the page must store is its negation, "988".
    EXPECT_EQ(IntegritySum("<BODY>abc</BODY>"), -988);
    EXPECT_EQ(IntegrityValueText("<HTML><BODY bgcolor=x>abc</BODY><!--988-->"), "988");
    EXPECT_TRUE(PassesIntegrityCheck("<BODY bgcolor=x>abc</BODY><!--988-->"));
    // Cyrillic letters count as negative bytes of the code page: "я" is 0xFF = -1.
    EXPECT_EQ(IntegritySum("<BODY>я</BODY>"), -3);
    // The ninth byte has the weight of the first again.
    EXPECT_EQ(IntegritySum("<BODY>\x01\x01\x01\x01\x01\x01\x01\x01\x02</BODY>"), 0 + 6);
}

TEST(IntegritySum, MissingPartsGiveEmptyBodyOrValue) {
    EXPECT_EQ(IntegritySum("<BODY abc</BODY>"), 0); // ">" comes only after "</BODY"
    EXPECT_EQ(IntegritySum("<BODY>abc</body>"), 0); // the tags are matched exactly
    EXPECT_EQ(StoredIntegrityValue("<BODY>a</BODY>"), "");
    EXPECT_EQ(StoredIntegrityValue("<BODY>a</BODY>\r\n</HTML><!--7-->"), "7");
    // A page without the comment always fails, even with an empty body.
    EXPECT_FALSE(PassesIntegrityCheck("<BODY></BODY>"));
    // An empty body sums to 0, so "<!--0-->" matches it.
    EXPECT_TRUE(PassesIntegrityCheck("<BODY></BODY><!--0-->"));
    // The leading space makes the stored text differ from "988", so the check fails.
    EXPECT_FALSE(PassesIntegrityCheck("<BODY>abc</BODY><!-- 988-->"));
}

TEST(IntegritySum, SealThenCheckAndTamper) {
    std::string page = PageTemplateText(PageTemplateKind::ReportPage, "Баланс");
    EXPECT_FALSE(PassesIntegrityCheck(page)); // the template carries "0"
    ASSERT_TRUE(SealPage(page));
    EXPECT_TRUE(PassesIntegrityCheck(page));
    // Sealing replaces the template's comment instead of adding a second one.
    EXPECT_EQ(page.find("<!--0-->"), std::string::npos);
    EXPECT_NE(page.find("</BODY><!--" + IntegrityValueText(page) + "-->\r\n</HTML>"),
              std::string::npos);

    // 13 is the length of "lemonchiffon>", so `at` is the first character of the body.
    size_t at = page.find("lemonchiffon>") + 13;
    std::string edited = page;
    edited.insert(at, "x");
    EXPECT_FALSE(PassesIntegrityCheck(edited));
    edited.erase(at, 1);
    EXPECT_TRUE(PassesIntegrityCheck(edited));

    // A page without a seal gets one right after "</BODY>". The later "<!--note-->" is left
    // untouched.
    std::string bare = "<BODY>abc</BODY>\r\n</HTML>\r\n<!--note-->";
    ASSERT_TRUE(SealPage(bare));
    EXPECT_EQ(bare, "<BODY>abc</BODY><!--988-->\r\n</HTML>\r\n<!--note-->");
    std::string noBody = "<HTML></HTML>";
    // A page without a body is not sealed and stays unchanged.
    EXPECT_FALSE(SealPage(noBody));
    EXPECT_EQ(noBody, "<HTML></HTML>");
}

TEST(IntegritySum, RefusalOutsideTheAuthorsFolder) {
    std::string page = "<BODY>abc</BODY><!--988-->";
    std::string edited = "<BODY>abd</BODY><!--988-->";
    CScriptedPrompt prompt;
    EXPECT_TRUE(CheckPageIntegrity(page, "/opt/vek/R.4.htm", "/opt/vek", "", prompt));
    // The authors' own folder, when one is named, is exactly that folder.
    EXPECT_TRUE(
        CheckPageIntegrity(edited, "/home/a/vek/R.4.htm", "/home/a/vek", "/home/a/vek", prompt));
    // Neither an unchanged page nor a changed page in the authors' folder raises a message.
    EXPECT_TRUE(prompt.messages.empty());
    // No folder named (the default), another folder, or one written otherwise.
    for (const char* unchecked : {"", "/home/a/vek", "/opt/vek/"}) {
        prompt.messages.clear();
        // The folders are compared as strings, so "/opt/vek/" does not match "/opt/vek".
        EXPECT_FALSE(CheckPageIntegrity(edited, "/opt/vek/R.4.htm", "/opt/vek", unchecked, prompt))
            << unchecked;
        ASSERT_EQ(prompt.messages.size(), 1u);
    }
    // The messages are cleared on each pass, so only the last refusal remains.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
    EXPECT_EQ(prompt.messages[0].text,
              "Недопустимые изменения в файле \"/opt/vek/R.4.htm\". Для восстановления "
              "работоспособности переустановите программу (см. раздел справки \"Исходный код "
              "отчётов\").");
}

TEST(PageText, ReadJoinsLinesWithCrLfAndWriteRoundTrips) {
    std::string path = TempPath("vek_page_text_test.txt");
    // A lone "\n" and a missing final line end both become CRLF when read.
    WriteBytes(path, "\xC0\r\nb\nlast");
    std::string text;
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_EQ(text, "А\r\nb\r\nlast\r\n");

    // Writing converts to the code page and turns a lone "\n" into CRLF without doubling an
    // existing "\r\n". It also ends the text with CRLF.
    ASSERT_TRUE(WriteTextFile(path, "Я\r\n\r\nx\ny"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "\xDF\r\n\r\nx\r\ny\r\n");
    std::filesystem::remove(path);
    // Reading a file that no longer exists fails.
    EXPECT_FALSE(ReadTextFile(path, text));
}

TEST(PageText, TagContent) {
    std::string_view page = "<HEAD><TITLE>Отчёт</TITLE></HEAD><BODY bgcolor=x>\r\nB</BODY>";
    // The start tag has no ">", so attributes may follow it. The content begins after the next
    // ">".
    TextSpan title = FindTagContent(page, "<TITLE", "</TITLE>");
    ASSERT_TRUE(title.found);
    EXPECT_EQ(page.substr(title.begin, title.size()), "Отчёт");
    // With the last argument true, the lower-case tags still match the page's upper-case ones.
    TextSpan body = FindTagContent(page, "<body", "</body>", 0, true);
    ASSERT_TRUE(body.found);
    EXPECT_EQ(page.substr(body.begin, body.size()), "\r\nB");
    EXPECT_FALSE(FindTagContent(page, "<STYLE", "</STYLE>").found);
}
