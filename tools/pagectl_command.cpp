// vektool pagectl: a page control made through the control registry, its
// methods called by name from the shell the way a page script calls them.
//
//   vektool pagectl [--class CLASS] [--load] METHOD [ARG...] [-- METHOD [ARG...]]...
//   vektool register LIBRARY      vektool unregister LIBRARY
#include "pagectl/vek_page_ctrl.h"
#include "system/control_registry.h"
#include "tools/tool_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Messages of the control go to the error stream; there is no event loop to
// keep running during a pause.
class CShellSite : public IControlSite {
public:
    class CShellPrompt : public IPrompt {
    public:
        MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon) override {
            std::fprintf(stderr, "%s\n", text.c_str());
            return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel
                       ? MsgAnswer::Yes
                       : MsgAnswer::Ok;
        }
    };
    IPrompt& Prompt() override { return m_prompt; }
    void Beep() override { std::fputc('\a', stderr); }
    void Pause(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    CShellPrompt m_prompt;
};

// The word classifier reads the characters once, without a regular
// expression: the library's matcher recurses once per character and a long
// argument would exhaust the stack.

// Between `min` and `max` decimal digits and nothing else.
bool DigitRun(std::string_view s, size_t min, size_t max) {
    return s.size() >= min && s.size() <= max &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view WithoutMinus(std::string_view s) {
    return s.starts_with('-') ? s.substr(1) : s;
}

bool IsInteger(std::string_view word) { // -?\d{1,10}
    return DigitRun(WithoutMinus(word), 1, 10);
}

bool IsAmount(std::string_view word) { // -?\d+[,.]\d{1,4}
    const std::string_view t = WithoutMinus(word);
    const size_t sep = t.find_first_of(",.");
    return sep != std::string_view::npos && DigitRun(t.substr(0, sep), 1, t.size()) &&
           DigitRun(t.substr(sep + 1), 1, 4);
}

bool IsDate(std::string_view word) { // \d{1,2}\.\d{1,2}\.\d{4}
    const size_t a = word.find('.');
    const size_t b = a == std::string_view::npos ? a : word.find('.', a + 1);
    return b != std::string_view::npos && DigitRun(word.substr(0, a), 1, 2) &&
           DigitRun(word.substr(a + 1, b - a - 1), 1, 2) && DigitRun(word.substr(b + 1), 4, 4);
}

// A shell word as a script value: whole numbers, amounts such as 1234,56,
// dates such as 05.01.2004, and text for anything else.
CVariant ValueOfWord(const std::string& word) {
    CVariant out;
    if (IsInteger(word) && ChangeVariantType(CVariant(word), VT_I4, out))
        return out;
    if (IsAmount(word) && ChangeVariantType(CVariant(word), VT_CY, out))
        return out;
    if (IsDate(word) && ChangeVariantType(CVariant(word), VT_DATE, out))
        return out;
    return CVariant(word);
}

const char* StatusText(DispStatus s) {
    switch (s) {
    case DispStatus::UnknownMember:
        return "no such method";
    case DispStatus::BadParamCount:
        return "wrong number of arguments";
    case DispStatus::TypeMismatch:
        return "an argument does not fit the method";
    case DispStatus::Ok:
        break;
    }
    return "";
}

int RunPageControl(const std::vector<std::string>& args) {
    std::vector<std::string> words = args;
    // Another control than the page control, by class identifier or ProgID.
    std::string cls(kVekPageClsid);
    if (words.size() >= 2 && words.front() == "--class") {
        cls = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    bool load = !words.empty() && words.front() == "--load";
    if (load)
        words.erase(words.begin());
    std::vector<std::vector<std::string>> calls(1);
    for (const std::string& w : words) {
        if (w == "--")
            calls.emplace_back();
        else
            calls.back().push_back(w);
    }
    std::erase_if(calls, [](const auto& c) { return c.empty(); });
    if (calls.empty() && !load) {
        std::fprintf(stderr, "vektool pagectl: name a method to call\n");
        return 2;
    }

    CShellSite site;
    std::string error;
    std::unique_ptr<IDispatchControl> control = CreateControl(cls, site, error);
    if (!control) {
        std::fprintf(stderr,
                     "vektool pagectl: %s\n(register the control with: vektool register "
                     "PATH/LIBRARY.so)\n",
                     error.c_str());
        return 1;
    }
    CVariant result;
    if (load)
        control->InvokeByName("Load", {}, result);
    for (const auto& call : calls) {
        std::vector<CVariant> values;
        for (size_t i = 1; i < call.size(); ++i)
            values.push_back(ValueOfWord(call[i]));
        DispStatus s = control->InvokeByName(call[0], values, result);
        if (s != DispStatus::Ok) {
            std::fprintf(stderr, "vektool pagectl: %s: %s\n", call[0].c_str(), StatusText(s));
            return 2;
        }
        CVariant text;
        if (!ChangeVariantType(result, VT_BSTR, text))
            text = CVariant("");
        std::printf("%s\n", text.str().c_str());
    }
    return 0;
}

int Register(const std::vector<std::string>& args, bool unregister) {
    if (args.size() != 1) {
        std::fprintf(stderr, "vektool: name one control library\n");
        return 2;
    }
    std::string error;
    int32_t r = RegisterControlLibrary(args[0], unregister, error);
    if (r != kRegOk) {
        std::fprintf(stderr, "vektool: %s failed (0x%08X)%s%s\n",
                     unregister ? "unregistering" : "registering", static_cast<unsigned>(r),
                     error.empty() ? "" : ": ", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

VEKTOOL_COMMAND("pagectl",
                "pagectl [--class CLASS] [--load] METHOD [ARG...] [-- METHOD [ARG...]]...\n"
                "call methods of a page control (or of the control of CLASS, a class\n"
                "identifier or ProgID) made through the control registry, one result\n"
                "a line; --load first takes a pending announcement",
                RunPageControl);
VEKTOOL_COMMAND("register", "register LIBRARY     register a control library (VekPage.so)",
                [](const std::vector<std::string>& a) { return Register(a, false); });
VEKTOOL_COMMAND("unregister", "unregister LIBRARY   remove a control library's registration",
                [](const std::vector<std::string>& a) { return Register(a, true); });
