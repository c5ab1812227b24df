// The entry points of the library VekPage: the factory the hosts call through
// the control registry, and self-registration for installers and tests.
#include "pagectl/vek_page_ctrl.h"
#include "system/control_registry.h"

#define VEKPAGE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The status flags of the control: activate when visible, set client site
// first, inside-out, can't link inside, recompose on resize.
constexpr uint32_t kMiscStatus = 0x100 | 0x20000 | 0x80 | 0x10 | 0x1;

std::string OwnPath();

} // namespace

VEKPAGE_EXPORT IDispatchControl* VekCreateControl(const char* clsid, IControlSite* site) {
    if (!site || !clsid || !SameAsciiName(clsid, kVekPageClsid))
        return nullptr;
    return new CVekPageCtrl(*site);
}

VEKPAGE_EXPORT int32_t DllRegisterServer() {
    TypeLibrary lib;
    lib.id = kVekPageTypeLib;
    lib.name = kVekPageTypeLibName;
    lib.libraryPath = OwnPath();
    lib.helpFile = kVekPageHelpFile;
    if (lib.libraryPath.empty() || !RegisterTypeLibrary(lib) ||
        !RegisterInterface(kVekPageDispatchIid, "_DVekPage", kVekPageTypeLib) ||
        !RegisterInterface(kVekPageEventsIid, "_DVekPageEvents", kVekPageTypeLib))
        return kSelfRegTypeLibFailed;
    ControlClass cls;
    cls.clsid = kVekPageClsid;
    cls.progId = kVekPageProgId;
    cls.name = "VekPage Control";
    cls.libraryPath = lib.libraryPath;
    cls.typeLibId = kVekPageTypeLib;
    cls.insertable = true;
    cls.threadingModel = "Apartment";
    cls.miscStatus = kMiscStatus;
    cls.categories = {{std::string(kCatidSafeForScripting), "Controls that are safely scriptable"},
                      {std::string(kCatidSafeForInitializing),
                       "Controls safely initializable from persistent data"}};
    return RegisterControlClass(cls) ? kRegOk : kSelfRegClassFailed;
}

VEKPAGE_EXPORT int32_t DllUnregisterServer() {
    bool cls = UnregisterControlClass(kVekPageClsid);
    UnregisterInterface(kVekPageDispatchIid);
    UnregisterInterface(kVekPageEventsIid);
    bool lib = UnregisterTypeLibrary(kVekPageTypeLib);
    if (!lib)
        return kSelfRegTypeLibFailed;
    return cls ? kRegOk : kSelfRegClassFailed;
}

namespace {

std::string OwnPath() {
    return LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
}

} // namespace
