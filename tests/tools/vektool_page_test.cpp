#include "html/page_text.h"
#include "html/templates.h"
#include "tests/common/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int Status(const std::string& args) {
    std::string cmd = std::string(VEKTOOL_PATH) + " " + args + " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST(VektoolPage, TemplateSealAndCheck) {
    std::string path = TestTempPath("vek_tool_page.htm");
    ASSERT_EQ(Status("template 4 'Отчёт о прибылях' " + path), 0);
    std::string text;
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_EQ(text, PageTemplateText(PageTemplateKind::ReportPage, "Отчёт о прибылях"));

    EXPECT_EQ(Status("check " + path), 1); // the template carries "0"
    EXPECT_EQ(Status("seal " + path), 0);
    EXPECT_EQ(Status("check " + path), 0);
    ASSERT_TRUE(ReadTextFile(path, text));
    EXPECT_TRUE(PassesIntegrityCheck(text));

    EXPECT_EQ(Status("template 7 x " + path), 2);
    EXPECT_EQ(Status("template 4 x"), 2);
    EXPECT_EQ(Status("check " + path + ".missing"), 2);
    std::filesystem::remove(path);
}
