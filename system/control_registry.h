// Registration and creation of controls, in place of the system's component
// registration.
//
// A control library registers its class (class identifier, ProgID, the path
// of the library) and its type library in the registry of the current user,
// under "Software\Classes" as the system keeps them. A host (the browser of
// the program, vektool, tests) creates a control by class identifier or
// ProgID: the library is loaded and its factory, the exported C function
// named by kControlFactorySymbol, makes the control.
//
// The control libraries that come with the running program need no
// registration: when the user's registry gives no control for a class, the
// libraries in the program's controls folder are asked in turn (see
// ProgramControlFolders). So a fresh account finds VekPage and VekLine, the
// program always gets the controls built with it, and a registration of the
// user's own (a developer's library) still comes first.
#pragma once

#include "system/dispatch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Results of the registration entry points of a control library.
inline constexpr int32_t kRegOk = 0;
inline constexpr int32_t kSelfRegTypeLibFailed =
    static_cast<int32_t>(0x80040200); // SELFREG_E_TYPELIB
inline constexpr int32_t kSelfRegClassFailed = static_cast<int32_t>(0x80040201); // SELFREG_E_CLASS

// Component categories a control declares.
inline constexpr std::string_view kCatidSafeForScripting = "{7DD95801-9882-11CF-9FA9-00AA006C42C4}";
inline constexpr std::string_view kCatidSafeForInitializing =
    "{7DD95802-9882-11CF-9FA9-00AA006C42C4}";

struct ControlClass {
    std::string clsid; // "{...}"
    std::string progId;
    std::string name; // the class's display name
    std::string libraryPath;
    std::string typeLibId;
    bool insertable = false;
    std::string threadingModel = "Apartment";
    uint32_t miscStatus = 0;
    std::vector<std::pair<std::string, std::string>> categories; // id and description
    // A control placed in pages; false for a class that serves one (its
    // property page), which has no control keys and no status flags.
    bool control = true;
};

struct TypeLibrary {
    std::string id;
    std::string version = "1.0";
    std::string name;
    std::string libraryPath;
    std::string helpFile;
};

// The status flags of a control placed in pages: activate when visible, set
// client site first, inside-out, can't link inside, recompose on resize.
inline constexpr uint32_t kPageControlMiscStatus = 0x100 | 0x20000 | 0x80 | 0x10 | 0x1;
// The component categories of a control that pages may script and
// initialise from their PARAMs.
std::vector<std::pair<std::string, std::string>> SafeControlCategories();

// Everything a control library registers: its type library, the dispatch
// and event interfaces the type library describes, and the control class.
struct ControlServer {
    TypeLibrary typeLib;
    std::vector<std::pair<std::string, std::string>> interfaces; // id and name
    ControlClass cls;
    // The control's other class factories (its property pages), registered
    // and unregistered with it.
    std::vector<ControlClass> servingClasses;
};
// What DllRegisterServer and DllUnregisterServer of a library do, with their
// results; the library paths are set to `libraryPath`.
int32_t RegisterControlServer(ControlServer server, const std::string& libraryPath);
int32_t UnregisterControlServer(const ControlServer& server);

bool RegisterTypeLibrary(const TypeLibrary& lib);
// The dispatch and event interfaces a type library describes.
bool RegisterInterface(std::string_view iid, std::string_view name, std::string_view typeLibId);
bool UnregisterInterface(std::string_view iid);
bool UnregisterTypeLibrary(std::string_view id, std::string_view version = "1.0");
bool RegisterControlClass(const ControlClass& cls);
// Removes the categories from the class, the class and its ProgID.
bool UnregisterControlClass(std::string_view clsid);

// The library path registered for a class identifier (or a ProgID).
std::optional<std::string> ControlLibraryPath(std::string_view clsidOrProgId);
std::optional<std::string> ClsidOfProgId(std::string_view progId);

// The factory every control library exports. It gets the class identifier,
// or the ProgID when no registration names the class, and returns nullptr
// for a class the library does not provide.
using ControlFactory = IDispatchControl* (*)(const char* clsid, IControlSite* site);
inline constexpr const char* kControlFactorySymbol = "VekCreateControl";
// The registration entry points of a control library.
using RegisterServerEntry = int32_t (*)();
inline constexpr const char* kRegisterServerSymbol = "DllRegisterServer";
inline constexpr const char* kUnregisterServerSymbol = "DllUnregisterServer";

// The folders of the control libraries that come with the running program,
// beside the folder of its executable: "../lib/zorna-vek/controls" (as
// installed; the part after ".." follows the installation's library folder)
// and "../controls" (the build tree). Only the folders that exist.
std::vector<std::string> ProgramControlFolders();

// Creates a control: through the user's registration of the class first,
// then from the program's own control libraries; on failure returns nullptr
// and says why in `error` (the registration's failure when there was one).
// A library stays loaded for the life of the process.
std::unique_ptr<IDispatchControl> CreateControl(std::string_view clsidOrProgId, IControlSite& site,
                                                std::string& error);

// Calls DllRegisterServer or DllUnregisterServer of a library file (what an
// installer does); returns the entry point's result, or kSelfRegClassFailed
// with `error` set when the library cannot be loaded.
int32_t RegisterControlLibrary(const std::string& libraryPath, bool unregister, std::string& error);

// The path of the loaded library that holds `address` (a control library
// uses it to register itself).
std::string LibraryPathOf(const void* address);
