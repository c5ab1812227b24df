/*
 * Checks that CClipboard stores named formats under a prefixed MIME type and returns their bytes
 * exactly, and that each Put replaces every format of the previous one.
 */
#include "widgets/clipboard.h"

#include <gtest/gtest.h>

TEST(Clipboard, NamedFormatsCarryBytesUnchanged) {
    EXPECT_EQ(CClipboard::MimeType("CF_VEK_PLAN1"), "application/x-vek-CF_VEK_PLAN1");

    // The length 8 is passed explicitly so the string keeps the zero bytes where a C string would
    // end.
    const std::string plan1("\x01\x00\xff\x00zero", 8);
    const std::string plan2 = "второй";
    CClipboard::Put({{"CF_VEK_PLAN1", plan1}, {"CF_VEK_PLAN2", plan2}}, "60\tРасчёты");
    std::string got;
    ASSERT_TRUE(CClipboard::Get("CF_VEK_PLAN1", got));
    EXPECT_EQ(got, plan1) << "zero bytes inside a block survive";
    ASSERT_TRUE(CClipboard::Get("CF_VEK_PLAN2", got));
    EXPECT_EQ(got, plan2);
    EXPECT_FALSE(CClipboard::Has("CF_VEK_OPER"));
    EXPECT_FALSE(CClipboard::Get("CF_VEK_OPER", got));

    // A later copy replaces every format of the earlier one.
    CClipboard::Put({{"CF_VEK_OPER", "x"}});
    EXPECT_TRUE(CClipboard::Has("CF_VEK_OPER"));
    EXPECT_FALSE(CClipboard::Has("CF_VEK_PLAN1"));
}
