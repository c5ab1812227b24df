// CVekDoc: the one open set of books (a "база данных" to the user) with its
// file, the catalogue of pages of the program folder and the exchange file
// through which pages receive the books.
//
// The document holds no views. The desktop program drives its flows (new,
// open, the "Сохранить" command, the question before discarding changes) and
// tells it about the active view through IDocHost; every question and message
// goes through IPrompt.
#pragma once

#include "document/app_state.h"
#include "store/books_queries.h"
#include "store/progress.h"
#include "store/prompt.h"
#include "store/variant_tree.h"
#include "system/books_lock.h"
#include "turnover/turnover.h"

#include <memory>
#include <string>
#include <vector>

// What the document's flows need to know about the views of the program. The
// defaults are those of a program without views (tools, tests).
class IDocHost {
public:
    virtual ~IDocHost() = default;
    // The HTML source editor is the active view.
    virtual bool SourceEditorActive() { return false; }
    // The source editor's text, one UTF-8 string per line.
    virtual std::vector<std::string> SourceEditorLines() { return {}; }
    // Called before the books may be discarded: a view showing a page that
    // exchanges data with the books takes the page's data in now.
    virtual void TakePageData() {}
    // The path under which to save untitled books, or "" when the user cancels.
    virtual std::string AskSavePath(const std::string& /*title*/) { return {}; }
    // Other books are about to replace the open ones: show the first view of
    // the edition.
    virtual void ShowFirstView() {}
    // An indicator of long work; null shows nothing. The document asks for
    // one when it reads books, which may stop halfway.
    virtual std::unique_ptr<IProgress> Progress(const std::string& /*caption*/) { return nullptr; }
};

class CVekDoc {
public:
    static constexpr size_t kBooksBuckets = 65537;
    static constexpr size_t kCatalogueBuckets = 17;
    static constexpr std::string_view kSignature = "Zorna 3.0";

    // Creates the exchange file and reads the catalogue "htmlist" of the
    // program folder (a missing one is reported and leaves it empty).
    CVekDoc(CAppState& app, IPrompt& prompt);
    // Deletes the exchange file.
    ~CVekDoc();
    CVekDoc(const CVekDoc&) = delete;
    CVekDoc& operator=(const CVekDoc&) = delete;

    CVariantTree& Books() { return m_books; }
    const CVariantTree& Books() const { return m_books; }
    CVariantTree& Results() { return m_results; }
    CVariantTree& Catalogue() { return m_catalogue; }
    const CVariantTree& Catalogue() const { return m_catalogue; }
    // Writes the whole catalogue back to "htmlist" of the program folder. The
    // file is replaced only once the new one is complete, so a failure (it is
    // reported) never leaves a cut catalogue behind.
    bool WriteCatalogue();
    const std::string& ExchangePath() const { return m_exchangePath; }

    // Whether accounts, analytic subaccounts and operation types are still
    // used, with messages through the document's prompt.
    CBooksQueries Queries() const { return CBooksQueries(m_books, m_app.threeDigits, m_prompt); }

    // The page shown in the active browser view, the HTML file open in the
    // source editor, and whether the editor's text changed since it was written.
    const std::string& CurrentHtmlName() const { return m_currentHtmlName; }
    void SetCurrentHtmlName(std::string name) { m_currentHtmlName = std::move(name); }
    const std::string& EditedFilePath() const { return m_editedFilePath; }
    void SetEditedFilePath(std::string path) { m_editedFilePath = std::move(path); }
    bool IsSourceModified() const { return m_sourceModified; }
    void SetSourceModified(bool modified) { m_sourceModified = modified; }

    // The turnover engine of these books: sheets, cards and the values of the
    // calculator, into Results(). It recomputes the main sheet only while the
    // recalculation flag below is set, and clears it.
    CTurnoverEngine& Turnover() { return m_turnover; }

    // The turnovers are computed again only while this is set.
    bool NeedsRecalc() const { return m_recalc; }
    void SetRecalc(bool recalc) { m_recalc = recalc; }
    // The date a new operation starts with: that of the last operation
    // entered or pasted with a new date; 0 until there is one (then today).
    double WorkingDate() const { return m_workingDate; }
    void SetWorkingDate(double date) { m_workingDate = date; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    // Every change of the books: modified, and the turnovers are out of date.
    void MarkChanged() {
        m_modified = true;
        m_recalc = true;
    }

    // Books another program had open when they were opened: "Сохранить"
    // asks for a new file as for untitled books.
    bool IsReadOnly() const { return m_readOnly; }

    // The file of the books ("" while untitled) and its name for titles.
    const std::string& PathName() const { return m_pathName; }
    std::string Title() const;

    // "Создать": asks about unsaved changes, then builds new books from the
    // template "standard" of the program folder (one journal "Журнал" when it
    // cannot be read). False when the user cancelled.
    bool NewFile(IDocHost& host);
    // Opening a ".vek" or DOS 2.4 file: asks about unsaved changes, then reads
    // the file. A file that cannot be read, is not a set of books or is
    // damaged is refused with a message and the open books stay as they were.
    // Books another running program has open are offered read-only; a lock
    // left by a program that died is taken over after asking.
    bool OpenFile(const std::string& path, IDocHost& host);
    // Opens a backup of books (or any ".vek" file) as new, unsaved books.
    bool RestoreBackup(const std::string& backupPath, IDocHost& host);
    // Whether "Сохранить" has anything to save.
    bool CanSave(IDocHost& host) const;
    // "Сохранить": the source editor's text when it is the active view,
    // otherwise the books (books from a DOS file only after the user agrees to
    // the new format).
    bool Save(IDocHost& host);
    // Writes the books to `path` ("Сохранить как" once the path is chosen).
    // The file it replaces is kept as a backup (document/backups.h). A file
    // another running program has open is refused; the books are locked
    // under their new name and are no longer read-only.
    bool SaveAs(const std::string& path);
    // Before the books are closed, replaced or the program ends: offers to
    // save what changed. False stops the action.
    bool SaveModified(IDocHost& host);

private:
    void CreateExchangeFile();
    void ReadCatalogue();
    // The framework's steps under the flows.
    void DeleteContents();
    void OnNewDocument();
    bool LoadBooks(const std::string& path, std::string_view bytes, IDocHost& host);
    bool ImportDos(const std::string& path, std::string_view bytes);
    void BooksReplaced(const std::string& path);
    bool DoSave(IDocHost& host);
    // Takes the lock of the books at `path` for opening them, asking when
    // another program has or had them. False when the user cancelled.
    bool LockForOpening(const std::string& path, CBooksLock& lock, bool& readOnly);
    bool WriteSourceText(IDocHost& host);
    void SwitchToFirstView(IDocHost& host);
    // "Сохранить изменения ...?" with the conversion lines of a DOS file.
    std::string SaveQuestion(bool okVariant) const;

    CAppState& m_app;
    IPrompt& m_prompt;
    CVariantTree m_books;
    CVariantTree m_results;
    CVariantTree m_catalogue;
    std::string m_exchangePath;
    std::string m_currentHtmlName;
    std::string m_editedFilePath;
    std::string m_pathName;
    CBooksLock m_lock;
    bool m_readOnly = false;
    bool m_sourceModified = false;
    bool m_recalc = false;
    bool m_modified = false;
    double m_workingDate = 0;
    // Failures (amounts beyond the range of currency) are reported, not thrown.
    CTurnoverEngine m_turnover{m_books, m_results, m_recalc,
                               CTurnoverOptions{false, false, &m_prompt}};
};

// Reads the template "standard" of the program folder into `books`. When it
// cannot be read that is reported, `books` are left with one journal
// "Журнал", and the result is false.
bool ReadTemplateBooks(const CAppState& app, CVariantTree& books, IPrompt& prompt);

// The bytes of a ".vek" file: the signature "Zorna 3.0", then the books.
std::string BooksFileBytes(const CVariantTree& books);
