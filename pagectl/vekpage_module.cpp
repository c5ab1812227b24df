// The entry points of the library VekPage: the factory the hosts call through
// the control registry, and self-registration for installers and tests.
#include "pagectl/vek_page_ctrl.h"
#include "system/control_registry.h"

#define VEKPAGE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

ControlServer Server() {
    ControlServer s;
    s.typeLib.id = kVekPageTypeLib;
    s.typeLib.name = kVekPageTypeLibName;
    s.typeLib.helpFile = kVekPageHelpFile;
    s.interfaces = {{std::string(kVekPageDispatchIid), "_DVekPage"},
                    {std::string(kVekPageEventsIid), "_DVekPageEvents"}};
    s.cls.clsid = kVekPageClsid;
    s.cls.progId = kVekPageProgId;
    s.cls.name = "VekPage Control";
    s.cls.typeLibId = kVekPageTypeLib;
    s.cls.insertable = true;
    s.cls.miscStatus = kPageControlMiscStatus;
    s.cls.categories = SafeControlCategories();
    ControlClass page;
    page.clsid = kVekPagePropPageClsid;
    page.progId = kVekPagePropPageProgId;
    page.name = "VekPage Property Page";
    page.control = false;
    s.servingClasses.push_back(page);
    return s;
}

} // namespace

VEKPAGE_EXPORT IDispatchControl* VekCreateControl(const char* clsid, IControlSite* site) {
    if (!site || !clsid ||
        !(SameAsciiName(clsid, kVekPageClsid) || SameAsciiName(clsid, kVekPageProgId)))
        return nullptr;
    return new CVekPageCtrl(*site);
}

VEKPAGE_EXPORT int32_t DllRegisterServer() {
    return RegisterControlServer(Server(),
                                 LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

VEKPAGE_EXPORT int32_t DllUnregisterServer() {
    return UnregisterControlServer(Server());
}
