// The program's side of the exchange with the page control.
//
// The program and the control of an HTML page meet through three things: the
// data file "datafile" in the program folder, in which the program announces
// the exchange file and its main window; the exchange file, which carries the
// books both ways; and registered window messages. The control's side is in
// pagectl/. Both sides open both files only exclusively (CLockedFile) and
// retry every 500 ms while the other side holds one.
#pragma once

#include "store/prompt.h"
#include "store/variant_tree.h"
#include "system/window_messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Names of the registered messages between the program and the page.
inline constexpr std::string_view kMsgPageRegister = "WM_VEKPAGE_REGISTER";
inline constexpr std::string_view kMsgPageModify = "WM_VEKPAGE_MODIFY";
inline constexpr std::string_view kMsgStore = "WM_VEK_STORE";
inline constexpr std::string_view kMsgReload = "WM_VEK_RELOAD";

// The pause between two tries. The page runs in the program's own event loop,
// so the desktop program waits by running that loop (never by sleeping) or
// the page could not answer; tests act the page's part inside the wait.
class IExchangeWait {
public:
    virtual ~IExchangeWait() = default;
    virtual void Wait(int milliseconds) = 0;
    // The user gave up waiting for the page: the exchange stops at once and
    // the books stay as they were.
    virtual bool Cancelled() { return false; }
    // The exchange is over, whichever way: what the waits showed goes away
    // and the next exchange starts afresh.
    virtual void Finished() {}
};

// The data file of the program folder ("ProgramDir" of the settings).
std::string DataFilePath();
// The data file's bytes for an announcement: the exchange path as a
// length-prefixed string, then the window handle.
std::string AnnouncementBytes(std::string_view exchangePath, WindowHandle window);
// Writes the empty announcement (one zero byte) into the data file, creating
// it; done at start-up before any page can run. False when it cannot.
bool WriteEmptyAnnouncement();

enum class PageReceipt {
    Taken,     // the page returned changed books; they replaced the working store
    Unchanged, // the page returned without changes
    Failed     // no data came back; the user was told
};

class CPageExchange {
public:
    struct Hooks {
        std::function<void()> booksTaken;   // set the recalculation flag, mark modified
        std::function<void()> pageModified; // "WM_VEKPAGE_MODIFY": mark modified
    };

    // Registers the messages and creates the main window that pages talk to.
    CPageExchange(IPrompt& prompt, IExchangeWait& wait, Hooks hooks);
    ~CPageExchange();
    CPageExchange(const CPageExchange&) = delete;
    CPageExchange& operator=(const CPageExchange&) = delete;

    WindowHandle MainWindow() const { return m_mainWindow; }
    // The window of the page control that registered last (0 before any).
    WindowHandle PageWindow() const { return m_pageWindow; }

    // Announces the exchange file to the next page and, with `writeBooks`,
    // writes the books into it. `htmlName` names the page in messages.
    // False when the user was told of a failure.
    bool SendDataToPage(bool writeBooks, const CVariantTree& books, const std::string& exchangePath,
                        const std::string& htmlName);
    // Asks the page to store, waits for its data and takes changed books
    // into `books`, keeping the program's own "_Date0", "_Date1", "_Date2".
    PageReceipt ReceiveDataFromPage(CVariantTree& books, const std::string& exchangePath,
                                    const std::string& htmlName);

    static constexpr int kPauseMs = 500;
    static constexpr int kMaxWaits = 30;

private:
    PageReceipt Receive(CVariantTree& books, const std::string& exchangePath,
                        const std::string& htmlName);
    bool Send(bool writeBooks, const CVariantTree& books, const std::string& exchangePath,
              const std::string& htmlName);
    // One pause; ends the exchange (by an exception the two entry points
    // catch) when the user gave up.
    void Pause(int milliseconds);
    intptr_t OnMessage(uint32_t message, uintptr_t wParam);
    void CannotOpen(const std::string& path);

    IPrompt& m_prompt;
    IExchangeWait& m_wait;
    Hooks m_hooks;
    uint32_t m_msgRegister, m_msgModify, m_msgStore;
    WindowHandle m_mainWindow = 0;
    WindowHandle m_pageWindow = 0;
};
