// The help window of the running edition: F1 opens it at the part about the
// view shown, its buttons move through the help, and a beep says there is
// nowhere to go.
#include "browser/page_service.h"
#include "tests/html/page_views_fixture.h"
#include "views/html/help_window.h"
#include "widgets/command_ids.h"

#include <set>

namespace {

// The beep hook is set per test with a lambda that counts into a local variable, so TearDown
// clears it before that variable is gone.
class HelpWindowTest : public PageViewsTest {
protected:
    void TearDown() override { CPageService::Instance().SetBeep(nullptr); }

    // Where the help window's browser is: the file and the anchor.
    static std::string Place(CWebBrowser2& b) {
        // The last segment of the page path, then "#" and the URL fragment, e.g. "Справка
        // Зорна.htm#plan"; with no fragment the text ends in "#".
        return b.PagePath().section('/', -1).toStdString() + "#" + b.url().fragment().toStdString();
    }
    bool WaitForPlace(CWebBrowser2& b, const std::string& place) {
        // Navigation is asynchronous, so the place is polled for up to 15000 ms.
        return WaitFor([&] { return Place(b) == place; }, 15000);
    }
    static void Click(CHelpWindow& w, const char* button) {
        // Buttons are found by object name.
        w.findChild<QPushButton*>(button)->click();
    }
};

TEST_F(HelpWindowTest, F1OpensTheViewsPartAndTheButtonsMoveThroughTheHelp) {
    int beeps = 0;
    // Beeps are counted instead of sounded.
    CPageService::Instance().SetBeep([&] { ++beeps; });
    ASSERT_TRUE(WriteTextFile(File("Справка Зорна.htm"),
                              "<HTML><BODY><H1>Оглавление</H1><P style='height:2000px'>...</P>"
                              "<H2 id=plan>План счетов</H2><P style='height:2000px'>...</P>"
                              "</BODY></HTML>"));
    // The view opened by "plan" is expected to use plan, the id of the second heading, as its help
    // anchor.
    ASSERT_TRUE(Trigger("plan"));
    OnNextDialog<CHelpWindow>([&](CHelpWindow& w) {
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Справка"));
        CWebBrowser2& b = w.Browser();
        ASSERT_TRUE(b.WaitLoaded());
        EXPECT_EQ(Place(b), "Справка Зорна.htm#plan");
        Keep("help", &w);
        // Back on the first page has nowhere to go and beeps once. Contents, back and forward then
        // walk the history, each move awaited.
        Click(w, "back");
        EXPECT_EQ(beeps, 1) << "nothing before the first page";
        Click(w, "contents");
        ASSERT_TRUE(WaitForPlace(b, "Справка Зорна.htm#"));
        Click(w, "back");
        ASSERT_TRUE(WaitForPlace(b, "Справка Зорна.htm#plan"));
        Click(w, "forward");
        ASSERT_TRUE(WaitForPlace(b, "Справка Зорна.htm#"));
        Click(w, "forward");
        EXPECT_EQ(beeps, 2) << "nothing after the last page";
        // After the clicks, focus is expected on the browser or on its focus proxy.
        EXPECT_TRUE(b.hasFocus() || b.focusProxy()->hasFocus());
        Click(w, "close");
        EXPECT_FALSE(w.isVisible());
    });
    // The help window is modal, so its handler is set before F1, which is sent with no target
    // widget.
    Press(nullptr, Qt::Key_F1);
    ASSERT_TRUE(DialogSeen());
}

TEST_F(HelpWindowTest, EveryViewHasItsOwnPartAndAMissingFileIsNamed) {
    std::set<std::string> anchors;
    // Each view kind from 1 to kViewKinds needs a non-empty anchor. A set size equal to kViewKinds
    // shows that no two kinds share one.
    for (int kind = 1; kind <= kViewKinds; ++kind) {
        const std::string anchor = HelpAnchor(kind);
        EXPECT_FALSE(anchor.empty()) << kind;
        anchors.insert(anchor);
    }
    EXPECT_EQ(anchors.size(), static_cast<size_t>(kViewKinds));

    // No help file is written in this test, so opening the index reports the full path with the
    // stop icon.
    ASSERT_TRUE(Trigger("helpIndex"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Нет возможности открыть файл \"" + File("Справка Зорна.htm") + "\"");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Stop);
}

} // namespace
