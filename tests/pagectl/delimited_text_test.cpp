#include "pagectl/delimited_text.h"
#include "pagectl/page_setup.h"
#include "system/registry.h"

#include "../common/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(DelimitedText, FieldsAndSubfields) {
    const struct {
        const char *text, *delimiter, *subDelimiter;
        int field, sub;
        const char* result;
    } cases[] = {
        {"a;b,c;d;", "", "", 1, 1, "c"},
        {"a;b,c;d;", "", "", 1, 0, "b"},
        {"a;b,c;d;", "", "", 1, 2, ""}, // one subdelimiter: subfields 0 and 1
        {"a;b,c;d;", "", "", 3, 0, ""},
        {"a;b,c;d", "", "", 2, 0, ""}, // text after the last delimiter is no field
        {"a;b,c;d;", "", "", -1, 0, ""},
        {"a;b,c;d;", "", "", 0, -1, ""},
        {"  x \t\n y ,z|", "|", "", 0, 0, "x y"},
        {"1:2/3:4/", "/", ":", 1, 1, "4"},
        {"1:2/3:4/", "/x", ":y", 1, 0, "3"}, // only the first character delimits
        {"а№б№в;", "", "№", 0, 2, "в"},      // characters beyond ASCII delimit whole
        {";;", "", "", 1, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSubSubString(c.text, c.delimiter, c.subDelimiter, c.field, c.sub), c.result)
            << c.text << " " << c.field << " " << c.sub;
}

TEST(DelimitedText, FieldByKey) {
    EXPECT_EQ(GetSubSubString2("x,1;y,2;", "", "", "y"), "2");
    EXPECT_EQ(GetSubSubString2("x,1;  y  ,  2 , 3;", "", "", "y"), "2");
    EXPECT_EQ(GetSubSubString2("y;y,5;", "", "", "y"), "5"); // a field without ","is skipped
    EXPECT_EQ(GetSubSubString2("x,1;y,2", "", "", "y"), ""); // not closed by a delimiter
    EXPECT_EQ(GetSubSubString2("x,1;", "", "", "z"), "");
    EXPECT_EQ(GetSubSubString2("k=v|", "|", "=", "k"), "v");
}

TEST(DelimitedText, SmallTextFunctions) {
    EXPECT_EQ(IdentString(" a b\tc\r\nd "), "abcd");
    EXPECT_EQ(GetQChar("a;b;c", ""), 2);
    EXPECT_EQ(GetQChar("a,b,c,", ",x"), 3);
    EXPECT_EQ(GetQChar("абв б", "б"), 2);
    EXPECT_EQ(GetQChar("", "a"), 0);
    EXPECT_EQ(GetHideString("Налог [рег. 5] и [6]"), "рег. 5");
    EXPECT_EQ(GetHideString("a]b[c"), "");
    EXPECT_EQ(GetHideString("a[]"), "");
    EXPECT_EQ(GetHideString("no brackets"), "");
}

std::string PageSetup(const char* name) {
    return CRegistry::GetString(RegRoot::CurrentUser, kPageSetupKey, name).value_or("<none>");
}

TEST(PageSetup, MarginsGoFromTheSettingsIntoTheBrowserKey) {
    CTempFolder temp;
    SetMargins(1);
    EXPECT_EQ(PageSetup("margin_left"), "0.78740");
    EXPECT_EQ(PageSetup("margin_right"), "0.19685");
    EXPECT_EQ(PageSetup("margin_top"), "0.59055");
    EXPECT_EQ(PageSetup("margin_bottom"), "0.70866");
    EXPECT_EQ(PageSetup("orientation"), "1");
    EXPECT_EQ(PageSetup("header"), "");
    EXPECT_EQ(PageSetup("footer"), "");

    SetMargins(2);
    EXPECT_EQ(PageSetup("margin_bottom"), "0.19685");
    EXPECT_EQ(PageSetup("orientation"), "2");

    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "margin_left2", "30");
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "margin_top2", "abc");
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "margin_left1", "254");
    CRegistry::SetString(RegRoot::CurrentUser, kPageSetupKey, "header", "&w&bPage &p");
    SetMargins(2);
    EXPECT_EQ(PageSetup("margin_left"), "1.18110");
    EXPECT_EQ(PageSetup("margin_top"), "0.59055"); // not a number: the default
    EXPECT_EQ(PageSetup("header"), "");
    SetMargins(0); // anything but 2 is portrait
    EXPECT_EQ(PageSetup("margin_left"), "10.00000");
    EXPECT_EQ(PageSetup("orientation"), "1");
}

TEST(PageSetup, TextFilesAreWindows1251WithCrLf) {
    CTempFolder temp(false);
    const std::string path = temp.file("out.txt");
    {
        std::ofstream old(path);
        old << "old and longer content";
    }
    ASSERT_TRUE(WriteTxtFile("Счёт\nитог\r\nконец", path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "\xD1\xF7\xB8\xF2\r\n\xE8\xF2\xEE\xE3\r\n\xEA\xEE\xED\xE5\xF6");
    EXPECT_FALSE(WriteTxtFile("x", temp.file("missing/dir/out.txt")));
}

} // namespace
