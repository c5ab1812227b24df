// Windows and registered messages within one process.
//
// A window is a 32-bit handle with a handler. A message name gets one number
// for the whole process, however many libraries ask for it, and a synchronous
// send to a handle calls that window's handler before it returns. The program
// and the control libraries loaded into it find each other only through these
// handles and numbers, so the table lives in one shared library of the
// process (vekplatform) rather than in each static copy of the core.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

using WindowHandle = uint32_t;
using WindowProc = std::function<intptr_t(uint32_t message, uintptr_t wParam, intptr_t lParam)>;

// The number of a named message (0xC000..0xFFFF); the same name, compared
// without regard to case, always gives the same number. 0 for an empty name.
uint32_t RegisterWindowMessage(std::string_view name);

// A new window with its handler; handles are never 0 and never reused.
WindowHandle CreateWindowHandle(WindowProc proc);
void DestroyWindowHandle(WindowHandle window);
bool IsWindowHandle(WindowHandle window);

// Calls the window's handler and returns its result; 0 when there is no such
// window. The handler may itself send messages.
intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam = 0,
                           intptr_t lParam = 0);
