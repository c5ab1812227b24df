#include "browser/page_bridge.h"
#include "browser/page_source.h"
#include "system/control_registry.h"

#include "../common/temp_folder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr const char* kSample = "clsid:0E3B9C2A-1111-4C55-9A0D-5A3C2E7B1D01";

// A prompt that fails as a window system might, with an exception.
struct CFailingPrompt : IPrompt {
    MsgAnswer Show(const std::string&, MsgButtons, MsgIcon) override {
        throw std::runtime_error("no window");
    }
};

struct CHost : IPageBridgeHost {
    CScriptedPrompt prompt;
    CFailingPrompt failingPrompt;
    bool fail = false; // the prompt and the events fail
    std::vector<std::string> events, statuses;
    IPrompt& Prompt(int) override { return fail ? static_cast<IPrompt&>(failingPrompt) : prompt; }
    void Beep() override {}
    void Pause(int) override {}
    void FireEvent(int browser, const std::string& doc, const std::string& id,
                   const std::string& event) override {
        if (fail)
            throw std::out_of_range("no such browser");
        events.push_back(std::to_string(browser) + " " + doc + " " + id + " " + event);
    }
    void StatusText(int, const std::string& text) override { statuses.push_back(text); }
};

class PageBridge : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_EQ(RegisterControlLibrary(SAMPLE_CONTROL_PATH, false, error), kRegOk) << error;
    }
    CTempFolder temp;
    CHost host;
    CPageBridge bridge{host};
};

TEST_F(PageBridge, ControlsOfAPageAreCreatedCalledAndGoWithTheirPage) {
    EXPECT_EQ(bridge.Handle("create",
                            std::string("b=1&d=A&o=p&c=") + kSample +
                                "&pn=x&pv=1&pn=CAPTION&pv=%D0%BF%D0%B5%D1%80%D0%B2%D1%8B%D0%B9"),
              "null");
    EXPECT_EQ(bridge.ControlCount(1), 1u);
    // Created once, whatever spelling later requests use.
    EXPECT_EQ(bridge.Handle("create", std::string("b=1&d=A&o=P&c=") + kSample), "null");
    EXPECT_EQ(bridge.ControlCount(1), 1u);

    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=ADD&a=i40&a=s2"), "42");
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=P&m=Ping&a=s%D0%BF%D1%80%D0%B8%D0%B2%D0%B5%D1%82"),
              "null");
    ASSERT_EQ(host.prompt.messages.size(), 1u);
    EXPECT_EQ(host.prompt.messages[0].text, "привет");
    EXPECT_EQ(host.events, std::vector<std::string>{"1 A p onping"});

    // Errors come back as the script errors the page's engine raises.
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Nope"), R"({"vt":"error","number":438})");
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Add&a=i1"), R"({"vt":"error","number":450})");
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Add&a=sx&a=i1"),
              R"({"vt":"error","number":13})");
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Add&a=q1&a=i1"),
              R"({"vt":"error","number":13})");
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=q&m=Add"), R"({"vt":"error","number":424})");
    // PARAMs and assignments set properties; unknown PARAMs are passed over.
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Caption"), "\"первый\"");
    EXPECT_EQ(bridge.Handle("put", "b=1&d=A&o=p&m=caption&a=i7"), "null");
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Caption"), "\"7\"");
    EXPECT_EQ(bridge.Handle("put", "b=1&d=A&o=p&m=Add&a=i1"), R"({"vt":"error","number":438})");
    EXPECT_EQ(bridge.Handle("put", "b=1&d=A&o=p&m=Caption"), R"({"vt":"error","number":450})");

    // Another browser keeps its own controls; a new page of browser 1 ends
    // the controls of the old one, whose late calls find nothing.
    bridge.Handle("create", std::string("b=2&d=C&o=p&c=") + kSample);
    EXPECT_EQ(bridge.Handle("hello", "b=1&d=B"), "null");
    EXPECT_EQ(bridge.ControlCount(1), 0u);
    EXPECT_EQ(bridge.ControlCount(2), 1u);
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Add&a=i1&a=i1"),
              R"({"vt":"error","number":424})");
    bridge.DropBrowser(2);
    EXPECT_EQ(bridge.ControlCount(2), 0u);
}

TEST_F(PageBridge, AControlThatCannotBeCreatedSaysWhyOnEveryCall) {
    std::string answer =
        bridge.Handle("create", "b=1&d=A&o=x&c=clsid:00000000-0000-0000-0000-000000000000");
    EXPECT_NE(answer.find("\"number\":429"), std::string::npos) << answer;
    EXPECT_NE(answer.find("not registered"), std::string::npos) << answer;
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=x&m=Add"), answer);
}

TEST_F(PageBridge, MessageBoxesErrorsAndStatusReachTheProgram) {
    host.prompt.answers = {MsgAnswer::No, MsgAnswer::Cancel};
    EXPECT_EQ(bridge.Handle("msgbox", "b=1&t=a&k=36"), "7"); // yes/no, question: No
    EXPECT_EQ(bridge.Handle("msgbox", "b=1&t=b&k=1"), "2");  // OK/cancel: Cancel
    EXPECT_EQ(bridge.Handle("msgbox", "b=1&t=c&k=64"), "1");
    ASSERT_EQ(host.prompt.messages.size(), 3u);
    EXPECT_EQ(host.prompt.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(host.prompt.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(host.prompt.messages[2].icon, MsgIcon::Information);

    bridge.Handle("error", "b=1&l=12&n=11&t=%D0%94%D0%B5%D0%BB%D0%B5%D0%BD%D0%B8%D0%B5");
    EXPECT_EQ(host.prompt.messages.back().text,
              "Ошибка сценария VBScript\nСтрока: 12\nОшибка: Деление");
    EXPECT_EQ(host.prompt.messages.back().icon, MsgIcon::Stop);

    bridge.Handle("status", "b=1&t=%D0%93%D0%BE%D1%82%D0%BE%D0%B2%D0%BE");
    EXPECT_EQ(host.statuses, std::vector<std::string>{"Готово"});
}

TEST_F(PageBridge, AFailureInsideARequestIsAScriptErrorNotTheEndOfTheProgram) {
    ASSERT_EQ(bridge.Handle("create", std::string("b=1&d=A&o=p&c=") + kSample), "null");
    host.fail = true;
    // The control's prompt throws inside its method; its event throws too.
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Ping&a=sx"), R"({"vt":"error","number":51})");
    EXPECT_EQ(bridge.Handle("msgbox", "b=1&t=a&k=0"), R"({"vt":"error","number":51})");
    EXPECT_EQ(bridge.Handle("error", "b=1&l=1&n=5&t=x"), R"({"vt":"error","number":51})");
    // The control is still there and answers.
    host.fail = false;
    EXPECT_EQ(bridge.Handle("call", "b=1&d=A&o=p&m=Add&a=i1&a=i2"), "3");
}

TEST(PageBridgeValues, ArgumentsAndResultsKeepTheirTypes) {
    struct {
        const char* text;
        CVariant value;
    } args[] = {
        {"s", CVariant("")},
        {"sa&b", CVariant("a&b")},
        {"i-7", CVariant(-7)},
        {"r2.5", CVariant::Double(2.5)},
        {"r1e+21", CVariant::Double(1e21)},
        {"b1", CVariant::Bool(true)},
        {"e", CVariant()},
        {"n", CVariant::Null()},
        {"d38353.5", CVariant::Date(38353.5)},
    };
    for (const auto& a : args) {
        CVariant v;
        ASSERT_TRUE(DecodeArgument(a.text, v)) << a.text;
        EXPECT_EQ(v, a.value) << a.text;
    }
    CVariant v;
    for (const char* bad : {"", "i", "i3000000000", "i1.5", "rx", "rnan", "b2", "ex", "z1"})
        EXPECT_FALSE(DecodeArgument(bad, v)) << bad;

    struct {
        CVariant value;
        const char* json;
    } results[] = {
        {CVariant("a\"b\\c\n\x01"), R"("a\"b\\c\n\u0001")"},
        {CVariant("Отчёт"), "\"Отчёт\""},
        {CVariant(42), "42"},
        {CVariant(Currency::FromRaw(-1234567)), R"({"vt":"cy","v":-123.4567})"},
        {CVariant::Date(38353), R"({"vt":"date","v":38353})"},
        {CVariant::Bool(false), "false"},
        {CVariant(), "null"},
        {CVariant::Null(), R"({"vt":"null"})"},
        {CVariant::Double(0.1), "0.10000000000000001"},
    };
    for (const auto& r : results)
        EXPECT_EQ(VariantToJson(r.value), r.json);

    auto pairs = ParseQuery("a=1%202&&b=%zz&c&d=%41+");
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0], std::make_pair(std::string("a"), std::string("1 2")));
    EXPECT_EQ(pairs[1], std::make_pair(std::string("b"), std::string("%zz")));
    EXPECT_EQ(pairs[2], std::make_pair(std::string("c"), std::string()));
    EXPECT_EQ(pairs[3], std::make_pair(std::string("d"), std::string("A+")));
}

TEST(PageSource, PagesAreWindows1251UnlessTheyDeclareAnotherEncoding) {
    struct {
        std::string bytes;
        const char* charset;
        const char* text;
    } cases[] = {
        {"<HTML><BODY>\xCE\xF2\xF7\xB8\xF2</BODY>", "", "<HTML><BODY>Отчёт</BODY>"},
        {"<meta http-equiv=Content-Type content=\"text/html; charset=UTF-8\">\xD0\xAF", "utf-8",
         "<meta http-equiv=Content-Type content=\"text/html; charset=UTF-8\">Я"},
        {"<META charset='koi8-r'>", "koi8-r", nullptr},
        {"\xEF\xBB\xBF\xD0\xAF", "utf-8", "Я"},
        {std::string("\xFF\xFE\x2F\x04", 4), "utf-16le", "Я"},
        {std::string("\xFE\xFF\x04\x2F", 4), "utf-16be", "Я"},
        {"<meta charset=windows-1251>\xDF", "windows-1251", "<meta charset=windows-1251>Я"},
        {"<meta charset=cp866>\x9F", "cp866", "<meta charset=cp866>Я"},
        // A charset far into the page, or outside a META element, is no declaration.
        {std::string(1100, ' ') + "<meta charset=utf-8>", "", nullptr},
        {"<p>charset=utf-8</p>", "", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeclaredCharset(c.bytes), c.charset) << c.bytes;
        std::string text;
        if (c.text) {
            ASSERT_TRUE(DecodeText(c.bytes, DeclaredCharset(c.bytes), text)) << c.bytes;
            EXPECT_EQ(text, c.text);
        }
    }
    std::string text;
    EXPECT_FALSE(DecodeText("x", "koi8-r", text));
    EXPECT_EQ(StyleSheetCharset("@charset \"UTF-8\";\nP {}"), "utf-8");
    EXPECT_EQ(StyleSheetCharset("P { font-family: \xC0 }"), "");
}

} // namespace
