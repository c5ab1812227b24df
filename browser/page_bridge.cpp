#include "browser/page_bridge.h"

#include "store/trim.h"
#include "system/control_registry.h"
#include "vbscript/vbs_translator.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

// Script error numbers of the scripting engine.
constexpr int kErrOutOfMemory = 7;
constexpr int kErrTypeMismatch = 13;
constexpr int kErrInternal = 51;
constexpr int kErrObjectRequired = 424;
constexpr int kErrCannotCreate = 429;
constexpr int kErrNoMember = 438;
constexpr int kErrArgCount = 450;

std::string ErrorJson(int number, const std::string& description = {}) {
    std::string json = "{\"vt\":\"error\",\"number\":" + std::to_string(number);
    if (!description.empty())
        json += ",\"description\":" + VariantToJson(CVariant(description));
    return json + "}";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        int hi, lo;
        if (s[i] == '%' && i + 2 < s.size() && (hi = HexDigit(s[i + 1])) >= 0 &&
            (lo = HexDigit(s[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool ParseDouble(std::string_view s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

std::string NumberJson(double d) {
    if (!std::isfinite(d))
        return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// The class identifier of an OBJECT's classid attribute: "clsid:X" gives "{X}".
std::string ClassIdOf(std::string_view attribute) {
    std::string_view s = attribute;
    if (s.size() >= 6 && Lower(s.substr(0, 6)) == "clsid:")
        s.remove_prefix(6);
    s = Trim(s, blank::kSpace);
    if (!s.empty() && s.front() == '{')
        return std::string(s);
    return "{" + std::string(s) + "}";
}

MsgAnswer Ask(IPrompt& prompt, const std::string& text, int buttons, int& result) {
    MsgIcon icon = MsgIcon::None;
    switch (buttons & 0x70) {
    case 16:
        icon = MsgIcon::Stop;
        break;
    case 32:
        icon = MsgIcon::Question;
        break;
    case 48:
        icon = MsgIcon::Exclamation;
        break;
    case 64:
        icon = MsgIcon::Information;
        break;
    }
    // The prompt has four sets of buttons; abort-retry-ignore is asked as
    // yes-no-cancel and retry-cancel as OK-cancel, in the same order.
    constexpr int kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7;
    MsgAnswer a;
    switch (buttons & 7) {
    case 1:
        a = prompt.Show(text, MsgButtons::OkCancel, icon);
        result = a == MsgAnswer::Ok ? kOk : kCancel;
        break;
    case 2:
        a = prompt.Show(text, MsgButtons::YesNoCancel, icon);
        result = a == MsgAnswer::Yes ? kAbort : a == MsgAnswer::No ? kRetry : kIgnore;
        break;
    case 3:
        a = prompt.Show(text, MsgButtons::YesNoCancel, icon);
        result = a == MsgAnswer::Yes ? kYes : a == MsgAnswer::No ? kNo : kCancel;
        break;
    case 4:
        a = prompt.Show(text, MsgButtons::YesNo, icon);
        result = a == MsgAnswer::Yes ? kYes : kNo;
        break;
    case 5:
        a = prompt.Show(text, MsgButtons::OkCancel, icon);
        result = a == MsgAnswer::Ok ? kRetry : kCancel;
        break;
    default:
        a = prompt.Show(text, MsgButtons::Ok, icon);
        result = kOk;
        break;
    }
    return a;
}

} // namespace

// What a control of a page gets from its browser.
class CPageBridge::CSite : public IControlSite {
public:
    CSite(IPageBridgeHost& host, int browser) : m_host(host), m_browser(browser) {}
    IPrompt& Prompt() override { return m_host.Prompt(m_browser); }
    void Beep() override { m_host.Beep(); }
    void Pause(int milliseconds) override { m_host.Pause(milliseconds); }

private:
    IPageBridgeHost& m_host;
    int m_browser;
};

struct CPageBridge::CControl : IControlEvents {
    CControl(IPageBridgeHost& host, int browser, std::string doc, std::string objectId)
        : host(host), browser(browser), doc(std::move(doc)), objectId(std::move(objectId)),
          site(host, browser) {}
    ~CControl() override {
        if (control)
            control->Advise(nullptr);
    }
    void OnControlEvent(int, const std::string& name) override {
        // An event may come from a window message of the program, outside any
        // call of the page: it never carries a failure back there.
        try {
            host.FireEvent(browser, doc, objectId, name);
        } catch (...) {
        }
    }

    IPageBridgeHost& host;
    int browser;
    std::string doc;
    std::string objectId; // as the page spells it
    std::vector<std::pair<std::string, std::string>> params;
    std::string error; // why the control could not be created
    CSite site;
    std::unique_ptr<IDispatchControl> control; // destroyed before the site
};

std::string ScriptErrorText(int line, int number, const std::string& reason) {
    std::string text = "Ошибка сценария VBScript\nСтрока: " + std::to_string(line) + "\nОшибка: ";
    text += reason.empty() ? "#" + std::to_string(number) : reason;
    return text;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (item.empty())
            continue;
        size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            pairs.emplace_back(PercentDecode(item), std::string());
        else
            pairs.emplace_back(PercentDecode(item.substr(0, eq)),
                               PercentDecode(item.substr(eq + 1)));
    }
    return pairs;
}

std::string VariantToJson(const CVariant& v) {
    switch (v.type()) {
    case VT_EMPTY:
        return "null";
    case VT_NULL:
        return "{\"vt\":\"null\"}";
    case VT_I2:
        return std::to_string(v.i2());
    case VT_I4:
        return std::to_string(v.i4());
    case VT_UI1:
        return std::to_string(v.ui1());
    case VT_R4:
        return NumberJson(v.r4());
    case VT_R8:
        return NumberJson(v.r8());
    case VT_CY:
        return "{\"vt\":\"cy\",\"v\":" + NumberJson(CurrencyToDouble(v.cy())) + "}";
    case VT_DATE:
        return "{\"vt\":\"date\",\"v\":" + NumberJson(v.date()) + "}";
    case VT_BOOL:
        return v.boolean() ? "true" : "false";
    case VT_ERROR:
        return std::to_string(v.error());
    case VT_BSTR:
        break;
    }
    std::string json = "\"";
    for (unsigned char c : v.str()) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                json += buf;
            } else {
                json += static_cast<char>(c);
            }
        }
    }
    return json + "\"";
}

bool DecodeArgument(std::string_view text, CVariant& out) {
    if (text.empty())
        return false;
    std::string_view value = text.substr(1);
    double d = 0;
    switch (text.front()) {
    case 's':
        out = CVariant(value);
        return true;
    case 'e':
        out = CVariant();
        return value.empty();
    case 'n':
        out = CVariant::Null();
        return value.empty();
    case 'b':
        if (value != "0" && value != "1")
            return false;
        out = CVariant::Bool(value == "1");
        return true;
    case 'i': {
        int32_t i = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), i);
        if (ec != std::errc() || end != value.data() + value.size())
            return false;
        out = CVariant(i);
        return true;
    }
    case 'r':
        if (!ParseDouble(value, d))
            return false;
        out = CVariant::Double(d);
        return true;
    case 'd':
        if (!ParseDouble(value, d))
            return false;
        out = CVariant::Date(d);
        return true;
    }
    return false;
}

CPageBridge::~CPageBridge() = default;

CPageBridge::CDocument* CPageBridge::Document(int browser, const std::string& token,
                                              bool makeCurrent) {
    auto it = m_browsers.find(browser);
    if (it != m_browsers.end() && it->second.token == token)
        return &it->second;
    if (!makeCurrent)
        return nullptr;
    // A new document of the browser: its earlier page has been unloaded, and
    // its controls go with it. The map entry is replaced before the old
    // controls die, so that nothing they do on the way finds them again.
    CDocument old;
    CDocument& doc = m_browsers[browser];
    std::swap(old, doc);
    doc.token = token;
    return &doc;
}

std::string CPageBridge::Handle(std::string_view action, std::string_view query) {
    // Nothing a page asks may end the program: a request that fails in a
    // control, a prompt or for want of memory is the script error of the call.
    try {
        return HandleRequest(action, query);
    } catch (const std::bad_alloc&) {
        return ErrorJson(kErrOutOfMemory);
    } catch (...) {
        return ErrorJson(kErrInternal);
    }
}

std::string CPageBridge::HandleRequest(std::string_view action, std::string_view query) {
    std::string browserText, doc, objectId, member, classId, text, buttons, line, number;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> params;
    for (auto& [name, value] : ParseQuery(query)) {
        if (name == "b")
            browserText = value;
        else if (name == "d")
            doc = value;
        else if (name == "o")
            objectId = value;
        else if (name == "m")
            member = value;
        else if (name == "c")
            classId = value;
        else if (name == "a")
            args.push_back(value);
        else if (name == "pn")
            params.emplace_back(value, std::string());
        else if (name == "pv" && !params.empty())
            params.back().second = value;
        else if (name == "t")
            text = value;
        else if (name == "k")
            buttons = value;
        else if (name == "l")
            line = value;
        else if (name == "n")
            number = value;
    }
    int browser = 0;
    std::from_chars(browserText.data(), browserText.data() + browserText.size(), browser);
    auto toInt = [](const std::string& s) {
        int i = 0;
        std::from_chars(s.data(), s.data() + s.size(), i);
        return i;
    };

    if (action == "hello") {
        Document(browser, doc, true);
        return "null";
    }
    if (action == "create")
        return Create(browser, doc, objectId, classId, std::move(params));
    if (action == "call" || action == "put")
        return Call(browser, doc, objectId, member, args, action == "put");
    if (action == "picture")
        return Picture(browser, doc, objectId);
    if (action == "msgbox") {
        int result = 1;
        Ask(m_host.Prompt(browser), text, toInt(buttons), result);
        return std::to_string(result);
    }
    if (action == "error") {
        m_host.Prompt(browser).Error(ScriptErrorText(toInt(line), toInt(number), text));
        return "null";
    }
    if (action == "translate")
        return VariantToJson(CVariant(VbsTranslateDynamic(text, toInt(buttons))));
    if (action == "status") {
        m_host.StatusText(browser, text);
        return "null";
    }
    return ErrorJson(kErrNoMember);
}

std::string CPageBridge::Create(int browser, const std::string& doc, const std::string& objectId,
                                const std::string& classId,
                                std::vector<std::pair<std::string, std::string>> params) {
    CDocument* document = Document(browser, doc, true);
    std::string key = Lower(objectId);
    if (key.empty())
        return ErrorJson(kErrObjectRequired);
    if (document->controls.count(key))
        return "null"; // created before, by the first call or the parsed page
    auto entry = std::make_shared<CControl>(m_host, browser, doc, objectId);
    entry->params = std::move(params);
    document->controls[key] = entry;
    std::string error;
    entry->control = CreateControl(ClassIdOf(classId), entry->site, error);
    if (!entry->control) {
        entry->error = error.empty() ? "cannot create " + classId : error;
        return ErrorJson(kErrCannotCreate, entry->error);
    }
    entry->control->Advise(entry.get());
    // The PARAMs as the control's persistent properties; one the control
    // does not know is passed over, as a property bag would.
    for (const auto& [name, value] : entry->params)
        entry->control->PutProperty(name, CVariant(value));
    return "null";
}

std::string CPageBridge::Call(int browser, const std::string& doc, const std::string& objectId,
                              const std::string& member, const std::vector<std::string>& args,
                              bool put) {
    CDocument* document = Document(browser, doc, false);
    if (!document)
        return ErrorJson(kErrObjectRequired);
    auto it = document->controls.find(Lower(objectId));
    if (it == document->controls.end())
        return ErrorJson(kErrObjectRequired);
    // The call may run the event loop, and the page may be replaced meanwhile:
    // the control lives until its call returns.
    std::shared_ptr<CControl> entry = it->second;
    if (!entry->control)
        return ErrorJson(kErrCannotCreate, entry->error);
    std::vector<CVariant> values(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        if (!DecodeArgument(args[i], values[i]))
            return ErrorJson(kErrTypeMismatch);
    if (put && values.size() != 1)
        return ErrorJson(kErrArgCount);
    CVariant result;
    DispStatus status = put ? entry->control->PutProperty(member, values[0])
                            : entry->control->InvokeByName(member, values, result);
    switch (status) {
    case DispStatus::Ok:
        return VariantToJson(result);
    case DispStatus::UnknownMember:
        return ErrorJson(kErrNoMember);
    case DispStatus::BadParamCount:
        return ErrorJson(kErrArgCount);
    case DispStatus::TypeMismatch:
        return ErrorJson(kErrTypeMismatch);
    }
    return "null";
}

std::string CPageBridge::Picture(int browser, const std::string& doc, const std::string& objectId) {
    CDocument* document = Document(browser, doc, false);
    if (!document)
        return "null";
    auto it = document->controls.find(Lower(objectId));
    if (it == document->controls.end() || !it->second->control)
        return "null";
    std::string svg = it->second->control->BoxPicture();
    return svg.empty() ? "null" : VariantToJson(CVariant(svg));
}

void CPageBridge::DropBrowser(int browser) {
    auto it = m_browsers.find(browser);
    if (it == m_browsers.end())
        return;
    CDocument old = std::move(it->second);
    m_browsers.erase(it);
}

size_t CPageBridge::ControlCount(int browser) const {
    auto it = m_browsers.find(browser);
    if (it == m_browsers.end())
        return 0;
    size_t n = 0;
    for (const auto& [key, entry] : it->second.controls)
        n += entry->control ? 1 : 0;
    return n;
}

IDispatchControl* CPageBridge::Control(int browser, std::string_view objectId) const {
    auto it = m_browsers.find(browser);
    if (it == m_browsers.end())
        return nullptr;
    auto c = it->second.controls.find(Lower(objectId));
    return c == it->second.controls.end() ? nullptr : c->second->control.get();
}
