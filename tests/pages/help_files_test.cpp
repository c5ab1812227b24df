// The two help files that come with the program: F1 in every view opens the
// part about that view, so each file has the anchor the view names, and the
// part the message about a changed page refers to.
#include "html/page_text.h"
#include "views/html/help_window.h"
#include "views/view.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HelpFiles, EveryViewHasItsPartInBothEditionsHelp) {
    for (const char* file : {"Справка Зорна.htm", "Справка Ведомир.htm"}) {
        SCOPED_TRACE(file);
        std::string text;
        ASSERT_TRUE(ReadTextFile(std::string(VEK_PROGRAMDIR_BUILD) + "/" + file, text));
        int anchors = 0;
        for (int kind = 1; kind <= kViewKinds; ++kind) {
            const std::string anchor = HelpAnchor(kind);
            if (anchor.empty())
                continue;
            EXPECT_NE(text.find("<A name=\"" + anchor + "\"></A>"), std::string::npos) << anchor;
            ++anchors;
        }
        EXPECT_GE(anchors, 10);
        EXPECT_NE(text.find("<A name=\"source-code\"></A>Исходный код отчётов"), std::string::npos);
        EXPECT_NE(text.find("Открыть пример"), std::string::npos);
    }
}

} // namespace
