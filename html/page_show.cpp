/*
 * Resolves an entry of a list of pages to the files it opens. Any page that cannot be read is
 * refused with a message, as is any report or document page that fails the integrity check. Each
 * helper builds a CPageCatalogue view over the given catalogue tree and takes the entry's name
 * from it; a file is that name plus a suffix, placed through app.ProgramFile. PrepareDocument also
 * writes into the books which journal and which document the page is to show.
 */
#include "html/page_show.h"

#include "html/journal_description.h"
#include "html/page_catalogue.h"
#include "html/page_text.h"
#include "store/schema.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr char kCannotOpen[] = "Нет возможности открыть файл \"%s\"";

// The file of the entry at `index` with `suffix`, "" when the entry owns no
// files (a folder, a separator, a position past the end, a name that would
// reach outside the program folder).
std::string EntryFile(const CAppState& app, const CVariantTree& catalogue, PageListKind kind,
                      int index, std::string_view suffix) {
    const CPageCatalogue list(kind, catalogue, app.programDir);
    if (index < 0 || index >= list.Count() || !list.OwnsFiles(index))
        return {};
    return app.ProgramFile(list.NameAt(index) + std::string(suffix));
}

// The path a message names for a file that is not there to open.
std::string NamedPath(const CAppState& app, const CVariantTree& catalogue, PageListKind kind,
                      int index, std::string_view suffix) {
    // Used only when EntryFile gave "", so the message still names the file the entry's name would
    // give.
    const CPageCatalogue list(kind, catalogue, app.programDir);
    return app.ProgramFile(list.NameAt(index) + std::string(suffix));
}

bool Readable(const std::string& path) {
    // An empty path (an entry owning no files) and a directory are refused before any open.
    if (path.empty() || std::filesystem::is_directory(std::filesystem::u8path(path)))
        return false;
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return in.is_open();
}

// The page of an entry, or "" after telling the user it cannot be opened.
std::string OpenablePage(const CAppState& app, const CVariantTree& catalogue, PageListKind kind,
                         int index, std::string_view suffix, IPrompt& prompt) {
    std::string path = EntryFile(app, catalogue, kind, index, suffix);
    if (Readable(path))
        return path;
    prompt.Error(FormatMessage(
        kCannotOpen, {path.empty() ? NamedPath(app, catalogue, kind, index, suffix) : path}));
    return {};
}

bool Intact(const CAppState& app, const std::string& path, IPrompt& prompt) {
    std::string text;
    // The page is read as ReadTextFile gives it, in UTF-8 with CR LF line ends; the integrity sum
    // converts the body back to Windows-1251.
    if (!ReadTextFile(path, text)) {
        prompt.Error(FormatMessage(kCannotOpen, {path}));
        return false;
    }
    return CheckPageIntegrity(text, path, app.programDir, app.uncheckedPageDir, prompt);
}

} // namespace

bool PrepareReport(const CAppState& app, const CVariantTree& catalogue, int index, IPrompt& prompt,
                   CReportPages& out) {
    // The dialog page need only open, while the report page must also pass the check. A failure on
    // the first page stops before the second is tried, so the user sees one message.
    const std::string dialog =
        OpenablePage(app, catalogue, PageListKind::Reports, index, ".3.htm", prompt);
    if (dialog.empty())
        return false;
    const std::string report =
        OpenablePage(app, catalogue, PageListKind::Reports, index, ".4.htm", prompt);
    if (report.empty() || !Intact(app, report, prompt))
        return false;
    out.name = CPageCatalogue(PageListKind::Reports, catalogue, app.programDir).NameAt(index);
    out.dialogPage = dialog;
    out.reportPage = report;
    return true;
}

bool PrepareDataSet(const CAppState& app, const CVariantTree& catalogue, int index, IPrompt& prompt,
                    std::string& page) {
    page = OpenablePage(app, catalogue, PageListKind::DataSets, index, ".2.htm", prompt);
    return !page.empty();
}

bool PrepareDocument(const CAppState& app, const CVariantTree& catalogue, CVariantTree& books,
                     int journal, int document, IPrompt& prompt, CDocumentPage& out) {
    const std::string page =
        OpenablePage(app, catalogue, PageListKind::DocJournals, journal, ".1.htm", prompt);
    if (page.empty() || !Intact(app, page, prompt))
        return false;
    CJournalDescription description;
    // Whether the description could be read does not stop the page: the identifier stored is
    // whatever description.id holds afterwards.
    ReadJournalDescription(EntryFile(app, catalogue, PageListKind::DocJournals, journal, ".1.txt"),
                           description);
    books.SetProperty(CVariant(description.id), schema::kCurrentDoc);
    // The key is "" when `document` is not a position in the journal's list, for example -1 or the
    // count itself.
    books.SetProperty(CVariant(DocumentKey(books, description.id, document)),
                      schema::kCurrentDocDocIndex);
    out.page = page;
    out.journalId = description.id;
    return true;
}

std::string DocumentKey(const CVariantTree& books, std::string_view journalId, int pos) {
    // DocumentCount bounds the position, so GetItemId is asked only for an item the list has.
    if (pos < 0 || pos >= DocumentCount(books, journalId))
        return {};
    return std::to_string(books.GetItemId(schema::Documents(journalId), pos));
}

int DocumentCount(const CVariantTree& books, std::string_view journalId) {
    return books.GetCount(schema::Documents(journalId));
}

std::string SourceFilePath(const CAppState& app, const CVariantTree& catalogue, SourceMode mode) {
    switch (mode) {
    case SourceMode::DocumentPage:
        // The indexes are the current ones in CAppState; an index outside the list, or an entry
        // with no files, gives "".
        return EntryFile(app, catalogue, PageListKind::DocJournals, app.currentDocJournal,
                         ".1.htm");
    case SourceMode::DataSetPage:
        return EntryFile(app, catalogue, PageListKind::DataSets, app.currentDataSet, ".2.htm");
    case SourceMode::DialogPage:
        return EntryFile(app, catalogue, PageListKind::Reports, app.currentReport, ".3.htm");
    case SourceMode::ReportPage:
        return EntryFile(app, catalogue, PageListKind::Reports, app.currentReport, ".4.htm");
    case SourceMode::Description:
        return EntryFile(app, catalogue, PageListKind::DocJournals, app.currentDocJournal,
                         ".1.txt");
    }
    // Reached only for a value outside the named modes.
    return {};
}
