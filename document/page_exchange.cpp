#include "document/page_exchange.h"

#include "store/codepage.h"

#include "store/schema.h"
#include "system/locked_file.h"
#include "system/registry.h"

#include <array>

namespace {

// Thrown out of a pause the user cut short; the exchange ends where it is.
struct CWaitCancelled {};

// The wait's window goes when the exchange ends, however it ends.
struct CFinishWait {
    IExchangeWait& wait;
    ~CFinishWait() { wait.Finished(); }
};

const char* const kSendCancelled = "Передача данных из базы данных в HTML-документ %s прервана.";
const char* const kReceiveCancelled =
    "Ожидание данных из HTML-документа %s прервано. Книги остались без изменений.";

const std::array<std::string_view, 3> kOwnDates = {schema::kDate0, schema::kDate1, schema::kDate2};

// An announcement is pending when the leading string is not empty. A file
// that cannot even be read as a string announces nothing.
bool Pending(CLockedFile& file) {
    std::string bytes = file.ReadToEnd();
    CByteReader in(bytes);
    std::string path = in.rawAnsiString();
    return in.ok() && !path.empty();
}

} // namespace

std::string DataFilePath() {
    std::string folder =
        CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "ProgramDir").value_or("");
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + "/datafile";
}

std::string AnnouncementBytes(std::string_view exchangePath, WindowHandle window) {
    CByteWriter out;
    out.ansiString(exchangePath);
    out.u32(window);
    return out.buffer();
}

bool WriteEmptyAnnouncement() {
    CLockedFile file;
    // At start-up no page runs yet; a lock can only be a stale holder, and
    // waiting for it would hang the start, so a held file counts as a failure.
    return file.Open(DataFilePath(), CLockedFile::Mode::Create) == FileError::None &&
           file.Write(std::string(1, '\0'));
}

CPageExchange::CPageExchange(IPrompt& prompt, IExchangeWait& wait, Hooks hooks)
    : m_prompt(prompt), m_wait(wait), m_hooks(std::move(hooks)),
      m_msgRegister(RegisterWindowMessage(kMsgPageRegister)),
      m_msgModify(RegisterWindowMessage(kMsgPageModify)),
      m_msgStore(RegisterWindowMessage(kMsgStore)) {
    m_mainWindow = CreateWindowHandle([this](uint32_t message, uintptr_t wParam, intptr_t) {
        return OnMessage(message, wParam);
    });
}

CPageExchange::~CPageExchange() {
    DestroyWindowHandle(m_mainWindow);
}

intptr_t CPageExchange::OnMessage(uint32_t message, uintptr_t wParam) {
    if (message == m_msgRegister) {
        m_pageWindow = static_cast<WindowHandle>(wParam);
    } else if (message == m_msgModify) {
        if (m_hooks.pageModified)
            m_hooks.pageModified();
    }
    return 0;
}

void CPageExchange::CannotOpen(const std::string& path) {
    m_prompt.Error(FormatMessage("Нет возможности открыть файл \"%s\"", {path}));
}

void CPageExchange::Pause(int milliseconds) {
    m_wait.Wait(milliseconds);
    if (m_wait.Cancelled())
        throw CWaitCancelled{};
}

bool CPageExchange::SendDataToPage(bool writeBooks, const CVariantTree& books,
                                   const std::string& exchangePath, const std::string& htmlName) {
    // The page reads the path in Windows-1251: one it cannot spell would
    // send it to no file, and the user would hear of it only when the wait
    // for the page ran out.
    if (exchangePath.empty() || AnsiSafe(exchangePath) != exchangePath) {
        CannotOpen(exchangePath);
        return false;
    }
    CFinishWait finish{m_wait};
    try {
        return Send(writeBooks, books, exchangePath, htmlName);
    } catch (const CWaitCancelled&) {
        m_prompt.Warning(FormatMessage(kSendCancelled, {htmlName}));
        return false;
    }
}

bool CPageExchange::Send(bool writeBooks, const CVariantTree& books,
                         const std::string& exchangePath, const std::string& htmlName) {
    const std::string dataPath = DataFilePath();
    CLockedFile data;
    // Wait until the previous announcement has been taken by its page; after
    // about fifteen seconds it is overwritten all the same.
    auto pause = [this](int ms) { Pause(ms); };
    for (int waits = 0;;) {
        // The program owns the data file: one deleted meanwhile is made anew.
        if (data.OpenWhenFree(dataPath, CLockedFile::Mode::OpenAlways, pause) != FileError::None) {
            CannotOpen(dataPath);
            return false;
        }
        if (waits >= kMaxWaits || !Pending(data))
            break;
        data.Close();
        Pause(kPauseMs);
        if (++waits == kMaxWaits - 1)
            m_prompt.Error(FormatMessage(
                "Не были переданы данные из базы данных в HTML-документ %s", {htmlName}));
    }
    if (!data.Rewind() || !data.Write(AnnouncementBytes(exchangePath, m_mainWindow)) ||
        !data.Truncate()) {
        CannotOpen(dataPath);
        return false;
    }
    if (!writeBooks)
        return true;
    // The data file stays held until the books are written, so that a page
    // can never read an announcement whose books are not there yet.
    // Should the books not get there (the page holds the exchange file until
    // the user gives up, or it cannot be written) the announcement is taken
    // back: a page must not load the books of an earlier exchange as these,
    // and the next exchange must not wait for a page to take it.
    struct CWithdraw {
        CLockedFile& data;
        bool keep = false;
        ~CWithdraw() {
            if (!keep && data.Rewind() && data.Write(std::string(1, '\0')))
                data.Truncate();
        }
    } withdraw{data};
    CByteWriter out;
    out.i32(0);
    out.i32(0);
    books.Store(out);
    CLockedFile exchange;
    if (exchange.OpenWhenFree(exchangePath, CLockedFile::Mode::Create, pause) != FileError::None ||
        !exchange.Write(out.buffer())) {
        CannotOpen(exchangePath);
        return false;
    }
    withdraw.keep = true;
    return true;
}

PageReceipt CPageExchange::ReceiveDataFromPage(CVariantTree& books, const std::string& exchangePath,
                                               const std::string& htmlName) {
    // What comes back is the page's: whatever it holds (a length beyond the
    // memory, a damaged store), it is refused and the books stay as they were.
    CFinishWait finish{m_wait};
    try {
        return Receive(books, exchangePath, htmlName);
    } catch (const CWaitCancelled&) {
        m_prompt.Warning(FormatMessage(kReceiveCancelled, {htmlName}));
        return PageReceipt::Failed;
    } catch (...) {
        m_prompt.Error(FormatMessage("Не были переданы данные из HTML-документа %s в базу данных.",
                                     {htmlName}));
        return PageReceipt::Failed;
    }
}

PageReceipt CPageExchange::Receive(CVariantTree& books, const std::string& exchangePath,
                                   const std::string& htmlName) {
    std::array<double, 3> noted{};
    for (size_t i = 0; i < kOwnDates.size(); ++i)
        noted[i] = VarToDate(books.GetProperty(kOwnDates[i]));

    // The window of a page that has gone (the report's dialog page, closed)
    // is none: the page that follows registers its own.
    for (int waits = 0; !IsWindowHandle(m_pageWindow) && waits < kMaxWaits; ++waits)
        Pause(kPauseMs);
    if (IsWindowHandle(m_pageWindow))
        SendWindowMessage(m_pageWindow, m_msgStore, 0, 0);

    const std::string notReturned =
        FormatMessage("Не были переданы данные из HTML-документа %s в базу данных.", {htmlName});
    auto pause = [this](int ms) { Pause(ms); };
    for (int polls = 0;;) {
        CLockedFile exchange;
        if (exchange.OpenWhenFree(exchangePath, CLockedFile::Mode::Read, pause) !=
            FileError::None) {
            CannotOpen(exchangePath);
            return PageReceipt::Failed;
        }
        std::string bytes = exchange.ReadToEnd();
        exchange.Close();
        CByteReader in(bytes);
        int32_t returned = in.i32();
        if (!in.ok() || returned == 0) {
            Pause(kPauseMs);
            if (++polls == kMaxWaits) {
                m_prompt.Error(notReturned);
                return PageReceipt::Failed;
            }
            continue;
        }
        int32_t changed = in.i32();
        if (!in.ok())
            break;
        if (changed == 0)
            return PageReceipt::Unchanged;
        // Read into a store of its own first: damaged data never replace
        // the books, not even in part.
        CVariantTree returnedBooks;
        if (!returnedBooks.Load(in) || in.remaining() != 0)
            break;
        // A move cannot fail half-way.
        books = std::move(returnedBooks);
        if (m_hooks.booksTaken)
            m_hooks.booksTaken();
        for (size_t i = 0; i < kOwnDates.size(); ++i)
            if (VarToDate(books.GetProperty(kOwnDates[i])) != noted[i])
                books.SetProperty(CVariant::Date(noted[i]), kOwnDates[i]);
        return PageReceipt::Taken;
    }
    m_prompt.Error(notReturned);
    return PageReceipt::Failed;
}
