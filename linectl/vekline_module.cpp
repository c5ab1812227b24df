// The entry points of the library VekLine: the factory the hosts call through
// the control registry, and self-registration for installers and tests.
#include "linectl/vek_line_ctrl.h"
#include "system/control_registry.h"

#define VEKLINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

ControlServer Server() {
    ControlServer s;
    s.typeLib.id = kVekLineTypeLib;
    s.typeLib.name = kVekLineTypeLibName;
    s.interfaces = {{std::string(kVekLineDispatchIid), "_DVekLine"},
                    {std::string(kVekLineEventsIid), "_DVekLineEvents"}};
    s.cls.clsid = kVekLineClsid;
    s.cls.progId = kVekLineProgId;
    s.cls.name = "VekLine Control";
    s.cls.typeLibId = kVekLineTypeLib;
    s.cls.insertable = true;
    s.cls.miscStatus = kPageControlMiscStatus;
    s.cls.categories = SafeControlCategories();
    return s;
}

} // namespace

VEKLINE_EXPORT IDispatchControl* VekCreateControl(const char* clsid, IControlSite* site) {
    if (!site || !clsid ||
        !(SameAsciiName(clsid, kVekLineClsid) || SameAsciiName(clsid, kVekLineProgId)))
        return nullptr;
    return new CVekLineCtrl(*site);
}

VEKLINE_EXPORT int32_t DllRegisterServer() {
    return RegisterControlServer(Server(),
                                 LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

VEKLINE_EXPORT int32_t DllUnregisterServer() {
    return UnregisterControlServer(Server());
}
