/*
 * Carries out the edits of one list of pages, keeping the catalogue tree, the page files on disk
 * and the list's current index in step. Each edit first does its file work (templates made, files
 * renamed, written or removed) and undoes it if a step fails. Only then does it touch the
 * catalogue, move the current index with Inserted, Removed or Swapped, and write the catalogue
 * with Save. Check runs on the dialog's OK before Add or Change, and Paste reads back the block
 * that Copy makes.
 */
#include "html/page_list.h"

#include "document/app_state.h"
#include "document/vek_doc.h"
#include "html/documents.h"
#include "html/journal_description.h"
#include "html/page_entry_block.h"
#include "html/page_text.h"
#include "journals/oper_types.h"
#include "store/codepage.h"
#include "store/schema.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// Message formats whose "%s" are filled in order by FormatMessage, so kDeleteData needs the name
// twice and the journal questions need it three times.
constexpr const char* kCannotOpen = "Нет возможности открыть файл \"%s\"";
constexpr const char* kCannotSave = "Нет возможности сохранить файл \"%s\"";
constexpr const char* kFileExists = "Файл \"%s\" уже существует";

constexpr const char* kEnterReportName = "Введите имя отчёта";
constexpr const char* kEnterDataName = "Введите имя реквизитов";
constexpr const char* kEnterJournalName = "Введите имя журнала документов";
constexpr const char* kReportExists = "Отчёт \"%s\" уже существует";
constexpr const char* kDataExists = "Реквизиты \"%s\" уже существуют";
constexpr const char* kDataExistsChange = "Реквизиты исходные данные \"%s\" уже существуют";
constexpr const char* kJournalExists = "Журнал документов \"%s\" уже существует";

constexpr const char* kDeleteSeparator = "Удалить разделитель?";
constexpr const char* kDeleteFolder = "Удалить папку \"%s\"";
constexpr const char* kDeleteReport = "Удалить отчёт \"%s\"";
constexpr const char* kDeleteData =
    "При удалении реквизитов будет безвозвратно удален файл \"%s.2.htm\".\n\nУдалить реквизиты "
    "\"%s\"";
constexpr const char* kCutData = "Удалить реквизиты  \"%s\"";
constexpr const char* kDeleteJournal =
    "При удалении журнала документов будут безвозвратно удалены все документы этого журнала, "
    "а так же файлы \"%s.1.htm\" и \"%s.1.txt\".\n\nУдалить журнал документов \"%s\"?";
constexpr const char* kCutJournal =
    "При удалении журнала документов будут безвозвратно удалены все документы этого журнала. "
    "В буфер обмена скопировано только наименование журнала и файлы \"%s.1.htm\" и "
    "\"%s.1.txt\".\n\nУдалить журнал документов \"%s\"?";

// False both when the path is missing and when the file system reports an error, which `ec`
// swallows.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::u8path(path), ec);
}

// Whether the file can be opened for reading, as the check before a template
// is written asks.
bool Readable(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

} // namespace

CPageList::CPageList(PageListKind kind, CVekDoc& doc, CAppState& app, IPrompt& prompt)
    : CPageCatalogue(kind, doc.Catalogue(), app.programDir), m_doc(doc), m_app(app),
      m_prompt(prompt) {}

CVariantTree& CPageList::Catalogue() {
    return m_doc.Catalogue();
}

// Returns a reference to the index held in CAppState for this kind of list, so assigning through
// it changes the application's selection. Document journals, and any kind the switch does not
// name, use currentDocJournal.
int& CPageList::Current() {
    switch (Kind()) {
    case PageListKind::Reports:
        return m_app.currentReport;
    case PageListKind::DataSets:
        return m_app.currentDataSet;
    case PageListKind::DocJournals:
        break;
    }
    return m_app.currentDocJournal;
}

// Called after InsertItem, so Count() already counts the new entry: with current 3 and an insert
// at 2, current becomes 4. When the new entry is the only one, current is left unchanged.
void CPageList::Inserted(int pos) {
    int& current = Current();
    if (Kind() == PageListKind::Reports)
        current = 0;
    else if (Count() > 1 && current >= pos)
        ++current;
}

// With current 5, removing 2 gives 4; removing the current entry itself sends the selection back
// to the first entry.
void CPageList::Removed(int pos) {
    int& current = Current();
    if (Kind() == PageListKind::Reports || current == pos)
        current = 0;
    else if (current > pos)
        --current;
}

void CPageList::Swapped(int a, int b) {
    int& current = Current();
    if (Kind() == PageListKind::Reports)
        current = 0;
    else if (current == a)
        current = b;
    else if (current == b)
        current = a;
}

bool CPageList::Save() {
    return m_doc.WriteCatalogue();
}

// ------------------------------------------------------------- enabling

bool CPageList::CanAdd() const {
    // Reports can be added only in developer mode, and every list stops at kMaxEntries.
    if (Kind() == PageListKind::Reports && !m_app.developerMode)
        return false;
    return Count() < kMaxEntries;
}

bool CPageList::CanChange(int pos) const {
    return IsEntry(pos) && KindAt(pos) != PageEntryKind::Separator;
}

bool CPageList::CanDelete(int pos) const {
    // Two entries at least: the row list holds three with the placeholder.
    return IsEntry(pos) && Count() >= 2;
}

bool CPageList::CanCopy(int pos) const {
    // A block carries the texts of the entry's files, so only entries for which OwnsFiles holds
    // can be copied.
    return IsEntry(pos) && OwnsFiles(pos);
}

// ------------------------------------------------------------- the dialog

std::string CPageList::NormaliseName(std::string_view typed) {
    const std::string safe = AnsiSafe(typed);
    auto cut = [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == '\\' || c == '/' ||
               c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
    };
    std::string out;
    // `pending` records a cut run seen after kept text. The space is written only before the next
    // kept character, so leading and trailing runs vanish: "  a//b  " gives "a b".
    bool pending = false;
    for (char c : safe) {
        if (cut(c)) {
            pending = !out.empty();
            continue;
        }
        if (pending)
            out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

CPageEntryForm CPageList::ChangeForm(int pos) const {
    return {pos, NameAt(pos), MenuAt(pos)};
}

bool CPageList::Check(const CPageEntryForm& form) const {
    const PageListKind kind = Kind();
    // An empty report name makes a separator; a report or a folder that is
    // there already stays what it is.
    if (form.name.empty() && (kind != PageListKind::Reports || !form.Adding())) {
        const char* message = kEnterJournalName;
        if (kind == PageListKind::Reports)
            message = kEnterReportName;
        else if (kind == PageListKind::DataSets)
            message = kEnterDataName;
        m_prompt.Error(message);
        return false;
    }
    // Names are compared exactly. The entry being changed is skipped, and an added form (item -1)
    // is compared with every entry.
    if (!form.name.empty()) {
        for (int pos = 0; pos < Count(); ++pos) {
            if (pos == form.item || NameAt(pos) != form.name)
                continue;
            const char* message = kJournalExists;
            if (kind == PageListKind::Reports)
                message = kReportExists;
            else if (kind == PageListKind::DataSets)
                message = form.Adding() ? kDataExists : kDataExistsChange;
            m_prompt.Error(FormatMessage(message, {form.name}));
            return false;
        }
    }
    // A rename must not put the entry's files in the place of files that are
    // there already: they would be lost.
    if (!form.Adding() && IsEntry(form.item) && OwnsFiles(form.item) &&
        form.name != NameAt(form.item)) {
        // Checked only when an entry that owns files really gets a new name. Every file of the
        // list's traits must be free under the new name, whether or not the old file is there.
        for (const CPageFile& file : m_traits.files) {
            const std::string target = FilePath(form.name, file);
            if (Exists(target)) {
                m_prompt.Error(FormatMessage(kFileExists, {target}));
                return false;
            }
        }
    }
    return true;
}

// ------------------------------------------------------------- changes

int CPageList::Add(const CPageEntryForm& form, int row) {
    // A row equal to Count() (the placeholder) appends; -1 or any other value out of range is
    // pulled to the nearest end.
    const int pos = std::clamp(row, 0, Count());
    const bool report = Kind() == PageListKind::Reports;
    // A separator holds nothing.
    const int menu = report && !form.name.empty() ? std::max(0, form.menu) : 0;
    // Page files are made for every entry of the other lists, but for a report only when it is
    // named and its menu is 0. A report entry with a positive menu or an empty name goes into the
    // catalogue alone.
    if (!report || (!form.name.empty() && menu == 0)) {
        std::vector<std::string> made;
        for (const CPageFile& file : m_traits.files) {
            const std::string path = FilePath(form.name, file);
            if (Readable(path))
                continue; // an existing page is kept as it is
            // `existed` says whether a failed write may have left a new partial file that the
            // cleanup must also remove; a file that was there before is left in place.
            const bool existed = Exists(path);
            if (!WritePageTemplate(path, file.templateKind, form.name)) {
                m_prompt.Error(FormatMessage(kCannotSave, {path}));
                if (!existed)
                    made.push_back(path);
                // Undoes only what this call wrote, then returns before the catalogue is touched,
                // so a failed add leaves the list as it was.
                for (const std::string& p : made)
                    std::remove(p.c_str());
                return -1;
            }
            made.push_back(path);
        }
    }
    CVariantTree& pages = Catalogue();
    pages.InsertItem(m_traits.list, pos);
    pages.SetField(CVariant(form.name), m_traits.list, pos, m_traits.nameField);
    if (report)
        pages.SetField(CVariant(menu), m_traits.list, pos, schema::kMenu);
    Inserted(pos);
    Save();
    return pos;
}

int CPageList::Change(const CPageEntryForm& form) {
    const int pos = form.item;
    // Refused for separators and positions outside the list, and for an empty name, which only an
    // added report may have.
    if (!CanChange(pos) || form.name.empty())
        return -1;
    const std::string oldName = NameAt(pos);
    const int oldMenu = MenuAt(pos);
    // A report stays a report and a folder stays a folder.
    const int menu = oldMenu == 0 || form.menu <= 0 ? oldMenu : form.menu;
    // Nothing changed: no file is touched and the catalogue is not saved.
    if (form.name == oldName && menu == oldMenu)
        return pos;
    if (form.name != oldName && OwnsFiles(pos)) {
        std::vector<std::pair<std::string, std::string>> renamed;
        for (const CPageFile& file : m_traits.files) {
            const std::string from = FilePath(oldName, file);
            const std::string to = FilePath(form.name, file);
            if (!Exists(from))
                continue;
            // The target is looked at again here as well as in Check, so a rename never replaces
            // an existing file.
            const bool taken = Exists(to);
            if (taken || std::rename(from.c_str(), to.c_str()) != 0) {
                m_prompt.Error(FormatMessage(taken ? kFileExists : kCannotSave, {to}));
                // Puts back every file already renamed, so a failure leaves the old file names and
                // leaves the catalogue untouched.
                for (const auto& [a, b] : renamed)
                    std::rename(b.c_str(), a.c_str());
                return -1;
            }
            renamed.emplace_back(from, to);
        }
    }
    CVariantTree& pages = Catalogue();
    pages.SetField(CVariant(form.name), m_traits.list, pos, m_traits.nameField);
    if (Kind() == PageListKind::Reports) {
        pages.SetField(CVariant(menu), m_traits.list, pos, schema::kMenu);
        // The current report goes back to the first one. Other lists keep their index, because the
        // entry stays at its position.
        Current() = 0;
    }
    Save();
    return pos;
}

bool CPageList::Delete(int pos, bool cut) {
    if (!IsEntry(pos))
        return false;
    const std::string name = NameAt(pos);
    std::string question;
    // The question depends on what the entry is; `cut` only changes its wording, and the removal
    // is the same either way.
    switch (KindAt(pos)) {
    case PageEntryKind::Separator:
        question = kDeleteSeparator;
        break;
    case PageEntryKind::Folder:
        question = FormatMessage(kDeleteFolder, {name});
        break;
    case PageEntryKind::Report:
        question = FormatMessage(kDeleteReport, {name});
        break;
    case PageEntryKind::Entry:
        if (Kind() == PageListKind::DataSets)
            question =
                cut ? FormatMessage(kCutData, {name}) : FormatMessage(kDeleteData, {name, name});
        else
            question = FormatMessage(cut ? kCutJournal : kDeleteJournal, {name, name, name});
        break;
    }
    if (!m_prompt.AskYesNo(question))
        return false;
    // Documents go first, because their identifier is read from the journal's description file,
    // which the next loop removes.
    if (Kind() == PageListKind::DocJournals)
        RemoveJournalDocuments(pos);
    for (const std::string& path : FilesAt(pos))
        std::remove(path.c_str());
    Catalogue().RemoveItem(m_traits.list, pos);
    Removed(pos);
    Save();
    return true;
}

bool CPageList::JournalId(const std::string& name, std::string& id) const {
    CJournalDescription description;
    // files[1] is taken as the description file, the second of a document journal's files
    // (N.1.htm, N.1.txt); only a document journal list calls this.
    if (!ReadJournalDescription(FilePath(name, m_traits.files[1]), description))
        return false;
    id = description.id;
    return true;
}

void CPageList::RemoveJournalDocuments(int pos) {
    std::string id;
    // Without its description the journal's documents cannot be found.
    if (!JournalId(NameAt(pos), id))
        return;
    // Journals with one identifier show the same documents: while another
    // journal shows them they are not this journal's alone to take along.
    for (int other = 0; other < Count(); ++other) {
        std::string otherId;
        // A journal whose description cannot be read does not count as sharing the identifier.
        if (other != pos && JournalId(NameAt(other), otherId) && otherId == id)
            return;
    }
    // The document is marked changed only when documents were removed, so deleting a journal
    // without documents leaves it unmodified.
    if (RemoveAllDocuments(m_doc.Books(), id) > 0)
        m_doc.MarkChanged();
}

bool CPageList::Copy(int pos, std::string& block) const {
    if (!CanCopy(pos))
        return false;
    // The texts follow FilesAt(pos), and Paste reads them back as the files of m_traits.files in
    // their order, so the two orders must agree.
    CPageEntryBlock entry;
    entry.name = NameAt(pos);
    for (const std::string& path : FilesAt(pos)) {
        std::string text;
        // One unreadable file fails the whole copy and leaves `block` unchanged.
        if (!ReadPageFileText(path, text)) {
            m_prompt.Error(FormatMessage(kCannotOpen, {path}));
            return false;
        }
        entry.texts.push_back(std::move(text));
    }
    block = WritePageEntryBlock(entry);
    return true;
}

int CPageList::Paste(std::string_view block, int row) {
    CPageEntryBlock entry;
    // The name comes from outside: it must be a name this list can hold,
    // never a path.
    if (!ReadPageEntryBlock(block, m_traits.files.size(), entry) ||
        NormaliseName(entry.name).empty()) {
        m_prompt.Error(kClipboardNoData);
        return -1;
    }
    // Checked after the block is read, so damaged data is reported even when the list is full; a
    // full list returns -1 without a message here.
    if (!CanPaste())
        return -1;
    // UniqueName is given every name of the list, so the pasted entry does not take the name of an
    // existing one.
    const std::string name = UniqueName(NormaliseName(entry.name), Names());
    std::vector<std::string> written;
    for (size_t f = 0; f < m_traits.files.size(); ++f) {
        const std::string path = FilePath(name, m_traits.files[f]);
        const bool existed = Exists(path);
        // The block's texts use line feeds; WriteTextFile writes them with CR LF line ends in
        // Windows-1251.
        if (!WriteTextFile(path, entry.texts[f])) {
            m_prompt.Error(FormatMessage(kCannotSave, {path}));
            // The same cleanup as in Add: every file this call wrote, plus the failing one if it
            // was new.
            if (!existed)
                written.push_back(path);
            for (const std::string& p : written)
                std::remove(p.c_str());
            return -1;
        }
        written.push_back(path);
    }
    const int pos = std::clamp(row, 0, Count());
    CVariantTree& pages = Catalogue();
    pages.InsertItem(m_traits.list, pos);
    pages.SetField(CVariant(name), m_traits.list, pos, m_traits.nameField);
    if (Kind() == PageListKind::Reports)
        pages.SetField(CVariant(0), m_traits.list, pos, schema::kMenu);
    Inserted(pos);
    Save();
    return pos;
}

bool CPageList::Move(int pos, bool up) {
    if (!(up ? CanMoveUp(pos) : CanMoveDown(pos)))
        return false;
    // Moving swaps the entry with its neighbour; CanMoveUp and CanMoveDown keep both positions
    // inside the list.
    const int other = up ? pos - 1 : pos + 1;
    Catalogue().SwapItems(m_traits.list, pos, other);
    Swapped(pos, other);
    Save();
    return true;
}
