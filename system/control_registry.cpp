/*
 * Keeps control registrations as string values under "Software\Classes" in the current user's
 * registry through CRegistry: class keys under CLSID, ProgID keys, type library keys, interface
 * keys and component category keys. Registering and unregistering a whole server walk these
 * writers in a fixed order. Creating a control resolves a ProgID to a class identifier and the
 * class identifier to its InprocServer32 library path. The library is loaded with dlopen and its
 * exported factory is called. When that gives no control, the shared libraries in the program's
 * own control folders are tried in turn.
 */
#include "system/control_registry.h"

#include "system/registry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kClasses = "Software\\Classes";

// For example, "{X}" gives "Software\Classes\CLSID\{X}".
std::string ClassKey(std::string_view clsid) {
    return std::string(kClasses) + "\\CLSID\\" + std::string(clsid);
}

// Every write goes to the current user's root; an empty name is the key's default value.
bool Set(const std::string& key, std::string_view name, std::string_view value) {
    return CRegistry::SetString(RegRoot::CurrentUser, key, name, value);
}

// Only the first character is checked: a name starting with '{' is taken as a class identifier,
// and anything else as a ProgID.
bool LooksLikeClsid(std::string_view s) {
    return !s.empty() && s.front() == '{';
}

// RTLD_NOW makes unresolved symbols fail here rather than at a later call. RTLD_LOCAL keeps each
// library's exports private, so many libraries can export the same factory name and dlsym on each
// handle finds that library's own. Nothing here closes the handle.
void* LoadLibrary(const std::string& path, std::string& error) {
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error = "cannot load " + path + (why ? std::string(": ") + why : std::string());
    }
    return lib;
}

// A control of one library; nullptr with `error` set when the library cannot
// be loaded or does not provide the class.
std::unique_ptr<IDispatchControl> CreateFrom(const std::string& path, const std::string& name,
                                             IControlSite& site, std::string& error) {
    void* lib = LoadLibrary(path, error);
    if (!lib)
        return nullptr;
    // The symbol is looked up in this library's handle only.
    auto factory = reinterpret_cast<ControlFactory>(dlsym(lib, kControlFactorySymbol));
    if (!factory) {
        error = path + " is not a control library";
        return nullptr;
    }
    // The unique_ptr takes ownership of what the factory returns. name may be a class identifier
    // or a ProgID that nothing registers.
    std::unique_ptr<IDispatchControl> control(factory(name.c_str(), &site));
    if (!control)
        error = path + " does not provide the class " + name;
    return control;
}

// Reads the Linux /proc link to the running executable. On failure the result is empty, and
// ProgramControlFolders then gives no folders.
std::string ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

} // namespace

// Each pair is a category identifier and its description; RegisterControlClass writes the
// description under the value "409".
std::vector<std::pair<std::string, std::string>> SafeControlCategories() {
    return {{std::string(kCatidSafeForScripting), "Controls that are safely scriptable"},
            {std::string(kCatidSafeForInitializing),
             "Controls safely initializable from persistent data"}};
}

// server is taken by value so that setting the library paths changes only this copy. Steps run in
// order: type library, interfaces, main class, serving classes. The first failure returns at once
// and leaves earlier registrations in place. A failed interface reports the type library failure
// code.
int32_t RegisterControlServer(ControlServer server, const std::string& libraryPath) {
    if (libraryPath.empty())
        return kSelfRegTypeLibFailed;
    server.typeLib.libraryPath = libraryPath;
    server.cls.libraryPath = libraryPath;
    if (!RegisterTypeLibrary(server.typeLib))
        return kSelfRegTypeLibFailed;
    for (const auto& [iid, name] : server.interfaces)
        if (!RegisterInterface(iid, name, server.typeLib.id))
            return kSelfRegTypeLibFailed;
    if (!RegisterControlClass(server.cls))
        return kSelfRegClassFailed;
    for (ControlClass& c : server.servingClasses) {
        c.libraryPath = libraryPath;
        if (!RegisterControlClass(c))
            return kSelfRegClassFailed;
    }
    return kRegOk;
}

int32_t UnregisterControlServer(const ControlServer& server) {
    // Every class is tried even after one fails, because the call comes before && in the
    // accumulation below.
    bool cls = UnregisterControlClass(server.cls.clsid);
    for (const ControlClass& c : server.servingClasses)
        cls = UnregisterControlClass(c.clsid) && cls;
    // Interface removal results are ignored.
    for (const auto& [iid, name] : server.interfaces)
        UnregisterInterface(iid);
    // A type library failure takes precedence over a class failure in the result.
    if (!UnregisterTypeLibrary(server.typeLib.id, server.typeLib.version))
        return kSelfRegTypeLibFailed;
    return cls ? kRegOk : kSelfRegClassFailed;
}

// For example, id "{L}" at version "1.0" holds its name in the default value of
// "Software\Classes\TypeLib\{L}\1.0". The library path goes under "\0\linux" below that. HELPDIR
// is written even when helpFile is empty.
bool RegisterTypeLibrary(const TypeLibrary& lib) {
    std::string key = std::string(kClasses) + "\\TypeLib\\" + lib.id + "\\" + lib.version;
    return Set(key, "", lib.name) && Set(key + "\\0\\linux", "", lib.libraryPath) &&
           Set(key + "\\FLAGS", "", "0") && Set(key + "\\HELPDIR", "", lib.helpFile);
}

bool RegisterInterface(std::string_view iid, std::string_view name, std::string_view typeLibId) {
    std::string key = std::string(kClasses) + "\\Interface\\" + std::string(iid);
    return Set(key, "", name) && Set(key + "\\TypeLib", "", typeLibId);
}

bool UnregisterInterface(std::string_view iid) {
    return CRegistry::DeleteKey(RegRoot::CurrentUser,
                                std::string(kClasses) + "\\Interface\\" + std::string(iid));
}

// Only the given version is removed at first. The identifier's key goes too when no other version
// remains, and the result reflects only the version's removal.
bool UnregisterTypeLibrary(std::string_view id, std::string_view version) {
    std::string lib = std::string(kClasses) + "\\TypeLib\\" + std::string(id);
    bool removed = CRegistry::DeleteKey(RegRoot::CurrentUser, lib + "\\" + std::string(version));
    if (CRegistry::SubKeys(RegRoot::CurrentUser, lib).empty())
        CRegistry::DeleteKey(RegRoot::CurrentUser, lib);
    return removed;
}

// Writes the class name, InprocServer32 path and threading model, and the link between class and
// ProgID in both directions. && stops at the first failed write.
bool RegisterControlClass(const ControlClass& cls) {
    std::string key = ClassKey(cls.clsid);
    bool ok = Set(key, "", cls.name) && Set(key + "\\InprocServer32", "", cls.libraryPath) &&
              Set(key + "\\InprocServer32", "ThreadingModel", cls.threadingModel) &&
              Set(key + "\\ProgID", "", cls.progId) &&
              Set(std::string(kClasses) + "\\" + cls.progId, "", cls.name) &&
              Set(std::string(kClasses) + "\\" + cls.progId + "\\CLSID", "", cls.clsid);
    // Only a control gets the Control and MiscStatus keys. The status flags go as decimal text in
    // the "1" subkey, kPageControlMiscStatus for example.
    if (ok && cls.control)
        ok = Set(key + "\\Control", "", "") && Set(key + "\\MiscStatus", "", "0") &&
             Set(key + "\\MiscStatus\\1", "", std::to_string(cls.miscStatus));
    if (ok && cls.insertable)
        ok = Set(key + "\\Insertable", "", "");
    if (ok && !cls.typeLibId.empty())
        ok = Set(key + "\\TypeLib", "", cls.typeLibId);
    for (const auto& [catid, description] : cls.categories) {
        // The category itself is created when missing, as the category manager does.
        std::string cat = std::string(kClasses) + "\\Component Categories\\" + catid;
        // An existing description of the category is left unchanged. Once ok is false, each later
        // category is passed over without writes.
        if (ok && !CRegistry::GetString(RegRoot::CurrentUser, cat, "409"))
            ok = Set(cat, "409", description);
        ok = ok &&
             CRegistry::CreateKey(RegRoot::CurrentUser, key + "\\Implemented Categories\\" + catid);
    }
    return ok;
}

// Returns false when the class key does not exist. The ProgID is read from the class key, so it
// must be removed before the class key is deleted.
bool UnregisterControlClass(std::string_view clsid) {
    std::string key = ClassKey(clsid);
    if (!CRegistry::KeyExists(RegRoot::CurrentUser, key))
        return false;
    CRegistry::DeleteKey(RegRoot::CurrentUser, key + "\\Implemented Categories");
    if (auto progId = CRegistry::GetString(RegRoot::CurrentUser, key + "\\ProgID", ""))
        if (!progId->empty())
            CRegistry::DeleteKey(RegRoot::CurrentUser, std::string(kClasses) + "\\" + *progId);
    return CRegistry::DeleteKey(RegRoot::CurrentUser, key);
}

std::optional<std::string> ClsidOfProgId(std::string_view progId) {
    return CRegistry::GetString(RegRoot::CurrentUser,
                                std::string(kClasses) + "\\" + std::string(progId) + "\\CLSID", "");
}

// nullopt when a ProgID has no registered class identifier, or the class has no default
// InprocServer32 value.
std::optional<std::string> ControlLibraryPath(std::string_view clsidOrProgId) {
    std::string clsid(clsidOrProgId);
    if (!LooksLikeClsid(clsid)) {
        auto found = ClsidOfProgId(clsid);
        if (!found)
            return std::nullopt;
        clsid = *found;
    }
    return CRegistry::GetString(RegRoot::CurrentUser, ClassKey(clsid) + "\\InprocServer32", "");
}

std::vector<std::string> ProgramControlFolders() {
    const std::string program = ProgramFolder();
    std::vector<std::string> folders;
    if (program.empty())
        return folders;
    // Both are relative to the executable's folder. For example, with the executable in
    // /opt/p/bin, "../controls" gives /opt/p/controls.
    for (const char* relative : {VEK_PROGRAM_CONTROLS, "../controls"}) {
        std::error_code ec;
        fs::path folder = fs::weakly_canonical(fs::path(program) / relative, ec);
        // Both candidates are canonical, so two relative forms naming one folder are added once;
        // folders that do not exist are dropped.
        if (!ec && fs::is_directory(folder, ec) &&
            std::find(folders.begin(), folders.end(), folder.string()) == folders.end())
            folders.push_back(folder.string());
    }
    return folders;
}

std::unique_ptr<IDispatchControl> CreateControl(std::string_view clsidOrProgId, IControlSite& site,
                                                std::string& error) {
    std::string name(clsidOrProgId);
    // An unregistered ProgID stays as given and is what the factories receive.
    if (!LooksLikeClsid(name))
        if (auto clsid = ClsidOfProgId(name))
            name = *clsid;
    // Cleared so that only a failure of the registered library is reported at the end.
    error.clear();
    // A registered but empty library path is skipped in favour of the program's folders.
    if (auto path = ControlLibraryPath(name); path && !path->empty())
        if (auto control = CreateFrom(*path, name, site, error))
            return control;
    for (const std::string& folder : ProgramControlFolders()) {
        std::error_code ec;
        std::vector<std::string> libraries;
        // A folder that cannot be listed sets ec and yields no entries.
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".so" && entry.is_regular_file(ec))
                libraries.push_back(entry.path().string());
        // Sorted by path so that the first library providing the class is chosen the same way on
        // every run. Errors from these libraries are discarded.
        std::sort(libraries.begin(), libraries.end());
        for (const std::string& library : libraries) {
            std::string ignored;
            if (auto control = CreateFrom(library, name, site, ignored))
                return control;
        }
    }
    // The generic message is used only when the registered library gave no error of its own.
    if (error.empty())
        error = "class not registered: " + name;
    return nullptr;
}

int32_t RegisterControlLibrary(const std::string& libraryPath, bool unregister,
                               std::string& error) {
    void* lib = LoadLibrary(libraryPath, error);
    if (!lib)
        return kSelfRegClassFailed;
    const char* symbol = unregister ? kUnregisterServerSymbol : kRegisterServerSymbol;
    auto entry = reinterpret_cast<RegisterServerEntry>(dlsym(lib, symbol));
    if (!entry) {
        error = libraryPath + " has no " + symbol;
        return kSelfRegClassFailed;
    }
    // The entry point's result is returned unchanged; the library stays loaded.
    return entry();
}

// Empty when the address lies in no loaded object or dladdr gives no file name.
std::string LibraryPathOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    return info.dli_fname;
}
