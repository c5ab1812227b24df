#include "system/window_messages.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(WindowMessages, ANameHasOneNumberPerProcess) {
    uint32_t store = RegisterWindowMessage("WM_VEK_STORE");
    EXPECT_GE(store, 0xC000u);
    EXPECT_LE(store, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("WM_VEK_STORE"), store);
    EXPECT_EQ(RegisterWindowMessage("wm_vek_store"), store);
    EXPECT_NE(RegisterWindowMessage("WM_VEK_RELOAD"), store);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST(WindowMessages, SendCallsTheHandlerOfThatWindow) {
    std::vector<std::string> log;
    WindowHandle a = CreateWindowHandle([&](uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
        log.push_back("a " + std::to_string(m) + " " + std::to_string(w) + " " + std::to_string(l));
        return 7;
    });
    WindowHandle b = 0;
    b = CreateWindowHandle([&](uint32_t m, uintptr_t w, intptr_t) -> intptr_t {
        log.push_back("b");
        // A handler may send on, and may destroy its own window meanwhile.
        intptr_t r = SendWindowMessage(a, m + 1, w);
        DestroyWindowHandle(b);
        return r + 1;
    });
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);
    EXPECT_TRUE(IsWindowHandle(a));

    EXPECT_EQ(SendWindowMessage(a, 5, 6, -1), 7);
    EXPECT_EQ(SendWindowMessage(b, 10, 3), 8);
    EXPECT_FALSE(IsWindowHandle(b));
    EXPECT_EQ(SendWindowMessage(b, 10), 0); // gone: nothing is called
    EXPECT_EQ(SendWindowMessage(0, 10), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a 5 6 -1", "b", "a 11 3 0"}));

    DestroyWindowHandle(a);
    WindowHandle c = CreateWindowHandle(nullptr);
    EXPECT_NE(c, a); // handles are not reused
    EXPECT_EQ(SendWindowMessage(c, 1), 0);
    DestroyWindowHandle(c);
}

} // namespace
