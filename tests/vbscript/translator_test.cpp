#include "platform/vbscript/vbs_translator.h"

#include <gtest/gtest.h>

TEST(VbsTranslator, Smoke) {
    auto t = VbsTranslateScript("MsgBox 1");
    EXPECT_TRUE(t.ok);
}
