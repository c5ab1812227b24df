/*
 * Keeps one process-wide table, guarded by one mutex, of registered message names and of window
 * handles with their handler functions. RegisterWindowMessage gives each distinct name a lasting
 * number, CreateWindowHandle and DestroyWindowHandle add and remove handlers, and
 * SendWindowMessage looks a handler up and calls it.
 */
#include "system/window_messages.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct CWindowTable {
    std::mutex mutex;
    std::map<std::string, uint32_t> messages; // lower-case name to number
    uint32_t nextMessage = 0xC000;
    std::unordered_map<WindowHandle, std::shared_ptr<WindowProc>> windows;
    WindowHandle nextWindow = 0x10000;
};

CWindowTable& Table() {
    // A function-local static is built on first use, so calls made during other static
    // initialization find it ready.
    static CWindowTable table;
    return table;
}

// Message names are ASCII by convention; other bytes are compared as they are.
std::string Folded(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

uint32_t RegisterWindowMessage(std::string_view name) {
    if (name.empty())
        return 0;
    CWindowTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Names that differ only in ASCII case share one number, and a repeated name gets its first
    // number back.
    auto [it, added] = t.messages.emplace(Folded(name), t.nextMessage);
    if (added) {
        // Numbers run from 0xC000 to 0xFFFE; once they are used up, a new name is removed again
        // and gets 0, while known names still get theirs.
        if (t.nextMessage == 0xFFFF) {
            t.messages.erase(it);
            return 0;
        }
        ++t.nextMessage;
    }
    return it->second;
}

WindowHandle CreateWindowHandle(WindowProc proc) {
    CWindowTable& t = Table();
    std::lock_guard lock(t.mutex);
    WindowHandle h = t.nextWindow;
    // Handles step by two, and when the counter wraps past its largest value it restarts at
    // 0x10000.
    t.nextWindow += 2;
    if (t.nextWindow < 0x10000) // after four billion windows, start over above the low range
        t.nextWindow = 0x10000;
    t.windows[h] = std::make_shared<WindowProc>(std::move(proc));
    return h;
}

void DestroyWindowHandle(WindowHandle window) {
    CWindowTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.windows.erase(window);
}

bool IsWindowHandle(WindowHandle window) {
    CWindowTable& t = Table();
    std::lock_guard lock(t.mutex);
    return t.windows.count(window) != 0;
}

intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam) {
    std::shared_ptr<WindowProc> proc;
    {
        CWindowTable& t = Table();
        std::lock_guard lock(t.mutex);
        auto it = t.windows.find(window);
        if (it == t.windows.end())
            return 0;
        proc = it->second; // keeps the handler alive if it destroys its own window
    }
    // The handler runs after the lock is released, so it may create, destroy or send to windows
    // without deadlocking on the mutex; an empty handler yields 0.
    return *proc ? (*proc)(message, wParam, lParam) : 0;
}
