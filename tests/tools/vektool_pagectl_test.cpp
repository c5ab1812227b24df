#include "document/page_exchange.h"
#include "pagectl/vek_page_ctrl.h"
#include "system/registry.h"

#include "../common/temp_folder.h"
#include "tests/tools/run_tool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CNoWait : IExchangeWait {
    void Wait(int) override {}
};

// The tool of the build tree finds the page control built with it on an
// account where nothing is registered, as an installed one does.
TEST(VektoolPagectl, CallsMethodsOfTheProgramsOwnControlOneAfterAnother) {
    CTempFolder temp; // the child process inherits the registry's new place
    RunResult r = RunTool("pagectl AbcSum 1234,56 -- AbcNumber 2 1 2 -- GetLastDay 2 2003 -- "
                          "CYToStr 1234567,89 -- AbcDate 05.01.2004 -- SetParam 5 x -- GetParam x");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Одна тысяча двести тридцать четыре рубля 56 копеек\n"
                     "две\n"
                     "28.02.2003\n"
                     "1 234 567,89\n"
                     "05 январь 2004 г.\n"
                     "\n"
                     "5\n");
    // Arguments of any length are classified without a crash (one call each:
    // the shell's command line is one argument, which the system limits).
    const std::string digits(50000, '9');
    const struct {
        std::string argument;
        const char* words;
    } longArguments[] = {
        {digits, "Ошибочная денежная сумма\n"},
        {"1," + digits, "Два рубля 00 копеек\n"},
        {"1.1." + digits, "Ошибочная денежная сумма\n"},
    };
    for (const auto& a : longArguments) {
        r = RunTool("pagectl AbcSum " + a.argument);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, a.words);
    }

    r = RunTool("pagectl GetParam");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("GetParam: wrong number of arguments"), std::string::npos);
    EXPECT_EQ(RunTool("pagectl NoSuchMethod").status, 2);

    // --load takes the books a program announced, as a page does.
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir", temp.path());
    CScriptedPrompt prompt;
    CNoWait wait;
    CPageExchange program(prompt, wait, {});
    CVariantTree books;
    books.SetProperty(CVariant("Ромашка"), "Покупатель");
    ASSERT_TRUE(WriteEmptyAnnouncement());
    ASSERT_TRUE(program.SendDataToPage(true, books, temp.file("Vek1.tmp"), "Счёт"));
    r = RunTool("pagectl --load GetParam Покупатель");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Ромашка\n");
    EXPECT_EQ(RunTool("pagectl --load GetParam Покупатель").out, "\n"); // consumed

    // A registration of the user's is used, and one whose library has gone
    // leaves the program's own control in its place.
    ASSERT_EQ(RunTool(std::string("register ") + VEKPAGE_PATH).status, 0);
    EXPECT_EQ(RunTool("pagectl GetAbcMonth 3").out, "март\n");
    const std::string server =
        "Software\\Classes\\CLSID\\" + std::string(kVekPageClsid) + "\\InprocServer32";
    ASSERT_TRUE(CRegistry::SetString(RegRoot::CurrentUser, server, "", temp.file("gone.so")));
    EXPECT_EQ(RunTool("pagectl GetAbcMonth 3").out, "март\n");
    EXPECT_EQ(RunTool(std::string("unregister ") + VEKPAGE_PATH).status, 0);
    EXPECT_EQ(RunTool("pagectl AbcSum 1").status, 0);

    // The line control built with it, by its ProgID; a class nobody provides.
    EXPECT_EQ(RunTool("pagectl --class VEKLINE.VekLineCtrl.1 GetVer 1 -- Print").out,
              "2005 года\n0\n");
    r = RunTool("pagectl --class NOBODY.Control.1 GetVer 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("class not registered: NOBODY.Control.1"), std::string::npos) << r.out;
}

} // namespace
