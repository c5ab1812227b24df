// A small control library for the tests of the control registry: it is
// registered, loaded and called exactly as the page control is.
#include "system/control_registry.h"

#include <cstring>

namespace {

// Must match the class id the control registry test creates.
constexpr const char* kClsid = "{0E3B9C2A-1111-4C55-9A0D-5A3C2E7B1D01}";

// The methods live in a dispatch table, so name lookup and argument conversion come from
// CDispatchTable; only PutProperty is handled by hand.
class CSampleControl : public IDispatchControl {
public:
    explicit CSampleControl(IControlSite& site) : m_site(site) {
        // The table has already converted the arguments to VT_I4, so i4 works even when the caller
        // passed text such as "2".
        m_table.Add(1, "Add", {VT_I4, VT_I4}, VT_I4,
                    [](const std::vector<CVariant>& a) { return CVariant(a[0].i4() + a[1].i4()); });
        m_table.Add(3, "Caption", {}, VT_BSTR,
                    [this](const std::vector<CVariant>&) { return CVariant(m_caption); });
        // Shows the text through the site's prompt, then fires event 1 if a sink was given through
        // Advise.
        m_table.Add(2, "Ping", {VT_BSTR}, VT_EMPTY, [this](const std::vector<CVariant>& a) {
            m_site.Prompt().Info(a[0].str());
            if (m_sink)
                m_sink->OnControlEvent(1, "onping");
            return CVariant();
        });
    }
    std::optional<int> GetIdOfName(std::string_view name) const override {
        return m_table.IdOfName(name);
    }
    DispStatus Invoke(int id, const std::vector<CVariant>& args, CVariant& result) override {
        return m_table.Invoke(id, args, result);
    }
    // Only the pointer is kept: the sink must outlive later Ping calls, and nullptr stops events.
    void Advise(IControlEvents* sink) override { m_sink = sink; }
    // One text property, read back by the method Caption.
    DispStatus PutProperty(std::string_view name, const CVariant& value) override {
        if (!SameAsciiName(name, "Caption"))
            return DispStatus::UnknownMember;
        CVariant text;
        // Any value that converts to text is accepted; a failed conversion leaves the caption
        // unchanged.
        if (!ChangeVariantType(value, VT_BSTR, text))
            return DispStatus::TypeMismatch;
        m_caption = text.str();
        return DispStatus::Ok;
    }

private:
    IControlSite& m_site;
    IControlEvents* m_sink = nullptr;
    CDispatchTable m_table;
    std::string m_caption;
};

} // namespace

// The loader calls this entry point; it returns a newly allocated control only for this library's
// class id and a non-null site, and nullptr otherwise.
extern "C" __attribute__((visibility("default"))) IDispatchControl*
VekCreateControl(const char* clsid, IControlSite* site) {
    if (!site || std::strcmp(clsid, kClsid) != 0)
        return nullptr;
    return new CSampleControl(*site);
}

extern "C" __attribute__((visibility("default"))) int32_t DllRegisterServer() {
    ControlClass cls;
    cls.clsid = kClsid;
    cls.progId = "VEKTEST.Sample.1";
    cls.name = "Sample";
    // The library path comes from the address of this library's own export, so the registration
    // names the file actually loaded.
    cls.libraryPath = LibraryPathOf(reinterpret_cast<const void*>(&VekCreateControl));
    cls.categories = {{std::string(kCatidSafeForScripting), "Controls that are safely scriptable"}};
    // Returns kRegOk or kSelfRegClassFailed, the codes the registry test expects.
    return RegisterControlClass(cls) ? kRegOk : kSelfRegClassFailed;
}

extern "C" __attribute__((visibility("default"))) int32_t DllUnregisterServer() {
    return UnregisterControlClass(kClsid) ? kRegOk : kSelfRegClassFailed;
}
