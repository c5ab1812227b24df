#include "document/vek_doc.h"

#include "document/backups.h"
#include "store/books.h"
#include "store/codepage.h"
#include "store/dos_import.h"
#include "store/progress.h"
#include "store/schema.h"
#include "store/store_file.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <unistd.h>

namespace {

// The host's indicator of reading, remembering whether the user stopped it.
struct CReading : IProgress {
    explicit CReading(std::unique_ptr<IProgress> shown) : indicator(std::move(shown)) {}
    bool Step(int64_t done, int64_t total) override {
        stopped = indicator && !indicator->Step(done, total);
        return !stopped;
    }
    std::unique_ptr<IProgress> indicator;
    bool stopped = false;
};

const char* const kCannotOpen = "Нет возможности открыть файл \"%s\"";
const char* const kCannotSave = "Нет возможности сохранить файл \"%s\"";
const char* const kCannotCreateTemp = "Нет возможности создать временный файл в папке \"%s\"";
const char* const kNotBooks = "Файл \"%s\" не является базой данных Зорна";
const char* const kDamaged = "Файл \"%s\" повреждён или записан не полностью";
const char* const kDosDamaged =
    "Файл \"%s\" программы Зорна версии 2.4 для DOS повреждён (%s) и не может быть открыт";
const char* const kCannotBackup =
    "Книги сохранены, но нет возможности сохранить резервную копию их прежней версии в папке "
    "\"%s\"";
const char* const kHeld =
    "Книги \"%s\" уже открыты другой программой:\nпользователь %s, компьютер %s, процесс %s, "
    "с %s.\n\nОткрыть их только для чтения? Сохранить изменения тогда можно будет только в "
    "другом файле.";
const char* const kAbandoned =
    "Книги \"%s\" были открыты программой, которая завершилась, не закрыв их:\nпользователь %s, "
    "компьютер %s, процесс %s, с %s.\n\nРаботать с ними дальше? При выборе \"Нет\" они "
    "откроются только для чтения.";
const char* const kHeldOnSave =
    "Файл \"%s\" открыт другой программой:\nпользователь %s, компьютер %s, процесс %s, с %s."
    "\n\nСохраните книги в другом файле.";
const char* const kSaveChanges = "Сохранить изменения в \"%s\"?";
const char* const kUntitled = "Безымянный";
const char* const kTextChanged = "Текст изменён. Сохранить?";
const char* const kNotInCodePage =
    "В тексте есть знаки, которых нет в кодировке Windows-1251: %s (первый из них в строке %s). "
    "В файле они будут заменены знаком \"?\".\n\nВсё равно сохранить?";
const char* const kNewJournal = "Журнал";

// Appended to the save questions while the books are those of a DOS file.
const char* const kDosLine = "\n\nЭтот файл имеет формат программы Зорна версии 2.4 для DOS. ";
const char* const kDosLineYes = "При выборе \"Да\" этот фармат будет изменён на формат программы "
                                "Зорна версии 3.0 для Windows.";
const char* const kDosLineOk = "При выборе \"OK\" этот фармат будет изменён на формат программы "
                               "Зорна версии 3.0 для Windows.";
const char* const kDosLineAdvice =
    "\n\nРекомендуется выбрать \"Отмена\" и после этого сохранить данные в новом файле командой "
    "\"Сохранить как...\" из меню \"Файл\".";

// The characters of `lines` that a text file in Windows-1251 cannot hold, a
// few of them quoted, and the line of the first, counted from 0 as the
// editor's line indicator counts. False when every character fits.
bool CharactersNotInCodePage(const std::vector<std::string>& lines, std::string& shown,
                             size_t& firstLine) {
    constexpr size_t kShown = 5;
    std::vector<std::string> found;
    bool any = false;
    for (size_t n = 0; n < lines.size() && found.size() < kShown; ++n) {
        const std::string& line = lines[n];
        if (AnsiSafe(line) == line)
            continue;
        for (size_t pos = 0; pos < line.size() && found.size() < kShown;) {
            const size_t at = pos;
            NextCodePoint(line, pos);
            const std::string character = line.substr(at, pos - at);
            if (AnsiSafe(character) == character)
                continue;
            if (!any) {
                any = true;
                firstLine = n;
            }
            if (std::find(found.begin(), found.end(), character) == found.end())
                found.push_back(character);
        }
    }
    shown.clear();
    for (const std::string& c : found)
        shown += (shown.empty() ? "\"" : ", \"") + c + "\"";
    return any;
}

std::vector<std::string> OwnerArgs(const std::string& path, const CLockOwner& o) {
    char since[32] = "?";
    std::tm tm{};
    if (o.since > 0 && ::localtime_r(&o.since, &tm))
        std::strftime(since, sizeof since, "%d.%m.%Y %H:%M", &tm);
    return {path, o.user.empty() ? "?" : o.user, o.host.empty() ? "?" : o.host,
            std::to_string(o.pid), since};
}

std::string TempFolder() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
}

} // namespace

bool ReadTemplateBooks(const CAppState& app, CVariantTree& books, IPrompt& prompt) {
    const std::string path = app.ProgramFile("standard");
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        prompt.Error(FormatMessage(kCannotOpen, {path}));
    } else {
        CByteReader in(bytes);
        in.ansiString(); // the template's own title, not used
        CVariantTree loaded;
        loaded.InitHashTable(CVekDoc::kBooksBuckets);
        if (in.ok() && loaded.Load(in)) {
            books = std::move(loaded);
            return true;
        }
        prompt.Error(FormatMessage(kDamaged, {path}));
    }
    books.RemoveAll();
    books.AppendItem(schema::kJournalList);
    books.SetField(CVariant(kNewJournal), schema::kJournalList, 0, schema::kJournal);
    return false;
}

std::string BooksFileBytes(const CVariantTree& books) {
    CByteWriter out;
    out.ansiString(CVekDoc::kSignature);
    books.Store(out);
    return std::move(out.buffer());
}

CVekDoc::CVekDoc(CAppState& app, IPrompt& prompt) : m_app(app), m_prompt(prompt) {
    m_books.InitHashTable(kBooksBuckets);
    m_catalogue.InitHashTable(kCatalogueBuckets);
    // A program killed while it wrote the catalogue or a page left its
    // unfinished new file beside the old one.
    if (!m_app.programDir.empty())
        RemoveStaleTempFilesIn(m_app.programDir);
    CreateExchangeFile();
    ReadCatalogue();
    m_sourceModified = false;
}

CVekDoc::~CVekDoc() {
    if (!m_exchangePath.empty())
        ::unlink(m_exchangePath.c_str());
}

void CVekDoc::CreateExchangeFile() {
    // The path travels to the page in Windows-1251: a temporary folder that
    // code page cannot spell (a Japanese or Greek user name) would reach the
    // page as "?" and the page would load nothing. "/tmp" can always be
    // spelled; only when neither folder takes the file is it reported.
    const std::string temp = TempFolder();
    for (const std::string& dir : {temp, std::string("/tmp")}) {
        if (AnsiSafe(dir) != dir)
            continue;
        std::string path = dir + "/VekXXXXXX";
        int fd = ::mkstemp(path.data());
        // Until a page is sent data the exchange file holds a zero flag and
        // an empty store.
        const char zeros[8] = {};
        bool ok = fd >= 0 && ::write(fd, zeros, sizeof zeros) == static_cast<ssize_t>(sizeof zeros);
        if (fd >= 0)
            ok = ::close(fd) == 0 && ok;
        if (ok) {
            m_exchangePath = path;
            return;
        }
        if (fd >= 0)
            ::unlink(path.c_str());
    }
    m_prompt.Error(FormatMessage(kCannotCreateTemp, {temp}));
}

void CVekDoc::ReadCatalogue() {
    const std::string path = m_app.ProgramFile("htmlist");
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        m_prompt.Error(FormatMessage(kCannotOpen, {path}));
        return;
    }
    CByteReader in(bytes);
    // Every entry of a list has keys of its own: a list that claims more
    // entries than the catalogue has keys is damage, and walking it (menus,
    // lists) would run through a count of billions.
    bool sound = m_catalogue.Load(in);
    for (std::string_view list : {schema::kAccList, schema::kDataList, schema::kDocList})
        sound = sound && static_cast<size_t>(m_catalogue.GetCount(list)) <= m_catalogue.GetSize();
    if (!sound) {
        m_catalogue.RemoveAll();
        m_prompt.Error(FormatMessage(kDamaged, {path}));
    }
}

bool CVekDoc::WriteCatalogue() {
    const std::string path = m_app.ProgramFile("htmlist");
    CByteWriter out;
    m_catalogue.Store(out);
    if (WriteFileAtomically(path, out.buffer()))
        return true;
    m_prompt.Error(FormatMessage(kCannotSave, {path}));
    return false;
}

std::string CVekDoc::Title() const {
    if (m_pathName.empty())
        return kUntitled;
    return std::filesystem::path(m_pathName).filename().string();
}

void CVekDoc::DeleteContents() {
    m_books.RemoveAll();
    m_pathName.clear();
    m_lock.Release();
    m_readOnly = false;
    m_modified = false;
}

void CVekDoc::OnNewDocument() {
    DeleteContents();
    m_recalc = true;
    m_app.currentJournal = 0;
    m_app.dosMode = DosMode::Ordinary;
    ReadTemplateBooks(m_app, m_books, m_prompt);
    UpdateThreeDigits(m_books, m_app.threeDigits);
    // New books start on this year: the initial balances and the reporting
    // period on its first day, the period running to its last.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    m_books.SetProperty(CVariant::Date(MakeDate(year, 1, 1)), schema::kDate0);
    m_books.SetProperty(CVariant::Date(MakeDate(year, 1, 1)), schema::kDate1);
    m_books.SetProperty(CVariant::Date(MakeDate(year, 12, 31)), schema::kDate2);
    m_workingDate = 0; // the day of a new operation is today until one is entered
}

void CVekDoc::SwitchToFirstView(IDocHost& host) {
    if (m_app.documentOpened) {
        host.ShowFirstView();
        if (m_app.firstEdition)
            m_app.currentJournal = 0;
        else
            m_app.currentDocJournal = 0;
    }
    m_app.documentOpened = true;
}

bool CVekDoc::NewFile(IDocHost& host) {
    SwitchToFirstView(host);
    if (!SaveModified(host))
        return false;
    OnNewDocument();
    return true;
}

bool CVekDoc::OpenFile(const std::string& path, IDocHost& host) {
    SwitchToFirstView(host);
    if (!SaveModified(host))
        return false;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        m_prompt.Error(FormatMessage(kCannotOpen, {path}));
        return false;
    }
    RemoveStaleTempFiles(path);
    CBooksLock lock;
    bool readOnly = false;
    if (!LockForOpening(path, lock, readOnly))
        return false;
    if (!(IsDosFile(bytes) ? ImportDos(path, bytes) : LoadBooks(path, bytes, host)))
        return false;
    if (!(m_lock.IsOurs() && m_lock.BooksPath() == CBooksLock::RealBooksPath(path)))
        m_lock = std::move(lock);
    m_readOnly = readOnly;
    return true;
}

bool CVekDoc::LockForOpening(const std::string& path, CBooksLock& lock, bool& readOnly) {
    readOnly = false;
    // The books open now are already ours.
    if (m_lock.IsOurs() && m_lock.BooksPath() == CBooksLock::RealBooksPath(path))
        return true;
    CLockOwner owner;
    switch (lock.Take(path, owner)) {
    case CBooksLock::State::Held:
        readOnly = true;
        return m_prompt.AskYesNo(FormatMessage(kHeld, OwnerArgs(path, owner)));
    case CBooksLock::State::Abandoned:
        switch (m_prompt.Show(FormatMessage(kAbandoned, OwnerArgs(path, owner)),
                              MsgButtons::YesNoCancel, MsgIcon::Question)) {
        case MsgAnswer::Yes:
            return lock.TakeOver();
        case MsgAnswer::No:
            lock.Release();
            readOnly = true;
            return true;
        default:
            return false;
        }
    default:
        // Taken, or no lock can be made in that folder (which no program can
        // then write either).
        return true;
    }
}

bool CVekDoc::RestoreBackup(const std::string& backupPath, IDocHost& host) {
    SwitchToFirstView(host);
    if (!SaveModified(host))
        return false;
    std::string bytes;
    if (!ReadWholeFile(backupPath, bytes)) {
        m_prompt.Error(FormatMessage(kCannotOpen, {backupPath}));
        return false;
    }
    if (!LoadBooks(backupPath, bytes, host))
        return false;
    // New books: saving them asks where, and the file they came from stays as
    // it is until then.
    m_pathName.clear();
    m_modified = true;
    m_lock.Release();
    m_readOnly = false;
    return true;
}

bool CVekDoc::LoadBooks(const std::string& path, std::string_view bytes, IDocHost& host) {
    CByteReader in(bytes);
    const std::string leading = in.ansiString();
    if (!in.ok()) {
        m_prompt.Error(FormatMessage(kDamaged, {path}));
        return false;
    }
    if (leading != kSignature) {
        m_prompt.Error(FormatMessage(kNotBooks, {path}));
        return false;
    }
    CVariantTree books;
    books.InitHashTable(kBooksBuckets);
    // The books open so far stay until the new ones are read whole, so the
    // reading may stop halfway: then nothing changed, and nothing is said.
    CReading progress(host.Progress(
        FormatMessage("Открытие книг %s", {std::filesystem::path(path).filename().string()})));
    if (!books.Load(in, &progress)) {
        if (!progress.stopped)
            m_prompt.Error(FormatMessage(kDamaged, {path}));
        return false;
    }
    m_books = std::move(books);
    m_app.dosMode = DosMode::Ordinary;
    BooksReplaced(path);
    return true;
}

bool CVekDoc::ImportDos(const std::string& path, std::string_view bytes) {
    std::string error;
    if (!ImportDosFile(bytes, m_app.importStore, error)) {
        m_prompt.Error(FormatMessage(kDosDamaged, {path, error}));
        return false;
    }
    m_books.RemoveAll();
    m_app.importStore.CopyTo(m_books);
    m_app.importStore.RemoveAll();
    m_app.dosMode = DosMode::Imported;
    BooksReplaced(path);
    return true;
}

void CVekDoc::BooksReplaced(const std::string& path) {
    m_pathName = path;
    m_modified = false;
    m_recalc = true;
    m_app.currentJournal = 0;
    UpdateThreeDigits(m_books, m_app.threeDigits);
}

bool CVekDoc::CanSave(IDocHost& host) const {
    if (host.SourceEditorActive())
        return m_sourceModified;
    // Books from a DOS file are not yet in the new format even when unchanged.
    return m_modified || m_app.dosMode == DosMode::Imported;
}

bool CVekDoc::Save(IDocHost& host) {
    if (host.SourceEditorActive())
        return WriteSourceText(host);
    if (m_app.dosMode == DosMode::Imported &&
        m_prompt.Show(SaveQuestion(true), MsgButtons::OkCancel, MsgIcon::Exclamation) !=
            MsgAnswer::Ok)
        return false;
    return DoSave(host);
}

bool CVekDoc::DoSave(IDocHost& host) {
    std::string path = m_readOnly ? std::string() : m_pathName;
    if (path.empty())
        path = host.AskSavePath(Title());
    if (path.empty())
        return false;
    return SaveAs(path);
}

bool CVekDoc::SaveAs(const std::string& path) {
    const bool locked = m_lock.IsOurs() && m_lock.BooksPath() == CBooksLock::RealBooksPath(path);
    CBooksLock lock;
    if (!locked) {
        CLockOwner owner;
        switch (lock.Take(path, owner)) {
        case CBooksLock::State::Held:
            m_prompt.Error(FormatMessage(kHeldOnSave, OwnerArgs(path, owner)));
            return false;
        case CBooksLock::State::Abandoned:
            lock.TakeOver();
            break;
        default:
            break;
        }
    }
    RemoveStaleTempFiles(path);
    // The version being replaced is kept as a backup once the new one is
    // complete; a backup that cannot be made does not hold up the save.
    const CBackupSettings backups = ReadBackupSettings();
    bool backedUp = true;
    auto keep = [&](const std::string& target) {
        backedUp = KeepBackup(target, backups);
        return true;
    };
    if (!WriteFileAtomically(path, BooksFileBytes(m_books), keep)) {
        m_prompt.Error(FormatMessage(kCannotSave, {path}));
        return false;
    }
    if (!backedUp)
        m_prompt.Show(FormatMessage(kCannotBackup, {BackupFolder(path, backups)}), MsgButtons::Ok,
                      MsgIcon::Exclamation);
    if (!locked)
        m_lock = std::move(lock);
    m_readOnly = false;
    m_pathName = path;
    m_modified = false;
    m_app.dosMode = DosMode::Ordinary;
    return true;
}

bool CVekDoc::WriteSourceText(IDocHost& host) {
    const std::vector<std::string> lines = host.SourceEditorLines();
    // The file is Windows-1251: what it cannot hold would be lost as "?"
    // without a word, so the author decides, and can mend the text first.
    std::string shown;
    size_t firstLine = 0;
    if (CharactersNotInCodePage(lines, shown, firstLine) &&
        m_prompt.Show(FormatMessage(kNotInCodePage, {shown, std::to_string(firstLine)}),
                      MsgButtons::YesNo, MsgIcon::Exclamation) != MsgAnswer::Yes)
        return false;
    std::string text;
    for (const std::string& line : lines) {
        text += Utf8ToAnsi(line);
        text += "\r\n";
    }
    if (m_editedFilePath.empty() || !WriteFileAtomically(m_editedFilePath, text)) {
        m_prompt.Error(FormatMessage(kCannotSave, {m_editedFilePath}));
        return false;
    }
    m_sourceModified = false;
    return true;
}

bool CVekDoc::SaveModified(IDocHost& host) {
    if (host.SourceEditorActive() && m_sourceModified && m_prompt.AskYesNo(kTextChanged) &&
        !WriteSourceText(host))
        return false;
    host.TakePageData();
    if (!m_modified)
        return true;
    switch (m_prompt.Show(SaveQuestion(false), MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgAnswer::Cancel:
        return false;
    case MsgAnswer::Yes:
        return DoSave(host);
    default:
        return true;
    }
}

std::string CVekDoc::SaveQuestion(bool okVariant) const {
    std::string text = FormatMessage(kSaveChanges, {m_pathName.empty() ? Title() : m_pathName});
    if (m_app.dosMode == DosMode::Imported) {
        text += kDosLine;
        text += okVariant ? kDosLineOk : kDosLineYes;
        text += kDosLineAdvice;
    }
    return text;
}
