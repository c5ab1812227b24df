// CPageList: the rules of editing one list of pages of the catalogue
// (reports, data sets or document journals): the checks of the name dialog,
// add (page files made from the templates only where missing), change (the
// entry's files renamed with it), delete (its files and, for a document
// journal, its documents in the books), the clipboard block of an entry,
// paste under a name of its own, and moving. Every change writes the whole
// catalogue back to "htmlist" at once.
//
// The view only shows, asks for names and puts blocks on the clipboard; it
// rebuilds the menus made from the lists after each change.
#pragma once

#include "html/page_catalogue.h"
#include "store/prompt.h"

#include <string>
#include <string_view>

class CVekDoc;
struct CAppState;

// What the name dialog edits.
struct CPageEntryForm {
    int item = -1; // position of the entry being changed; -1 when adding
    std::string name;
    int menu = 0; // reports: the folder count K
    bool Adding() const { return item < 0; }
    std::string Title() const { return Adding() ? "Добавить" : "Изменить"; }
};

class CPageList : public CPageCatalogue {
public:
    static constexpr int kMaxEntries = 500;
    static constexpr int kMaxReportName = 252; // characters

    CPageList(PageListKind kind, CVekDoc& doc, CAppState& app, IPrompt& prompt);

    // When the commands can run on the entry at `pos` (Count() for the
    // placeholder row, -1 when nothing is selected).
    bool CanAdd() const;
    bool CanChange(int pos) const;
    bool CanDelete(int pos) const;
    bool CanCopy(int pos) const;
    bool CanCut(int pos) const { return CanDelete(pos) && CanCopy(pos); }
    bool CanPaste() const { return Count() < kMaxEntries; }
    bool CanMoveUp(int pos) const { return IsEntry(pos) && pos > 0; }
    bool CanMoveDown(int pos) const { return IsEntry(pos) && pos + 1 < Count(); }

    // A name is the stem of file names: every run of blanks and of the
    // characters a file name cannot hold becomes one space, and the ends
    // are trimmed. Characters Windows-1251 cannot hold count among them.
    static std::string NormaliseName(std::string_view typed);
    CPageEntryForm ChangeForm(int pos) const;
    // The checks on OK; false when a message was shown and the dialog stays
    // open.
    bool Check(const CPageEntryForm& form) const;

    // Each returns the position of the entry to select afterwards, or -1
    // when nothing changed (a failure is reported).
    // A checked new entry goes in at `row` (at the end from the placeholder).
    int Add(const CPageEntryForm& form, int row);
    // A checked form of an existing entry.
    int Change(const CPageEntryForm& form);
    // Asks (with the question of a cut when `cut`), then removes the entry
    // with its files, and a document journal's documents. False when the
    // user kept it or nothing could be removed.
    bool Delete(int pos, bool cut = false);
    // The clipboard block of the entry; false, with the message shown, when
    // one of its files cannot be read.
    bool Copy(int pos, std::string& block) const;
    // Inserts the entry of a block at `row` under a name no entry has,
    // writing its page files from the block. A block that is cut short or
    // damaged changes nothing and is reported.
    int Paste(std::string_view block, int row);
    bool Move(int pos, bool up);

private:
    bool IsEntry(int pos) const { return pos >= 0 && pos < Count(); }
    CVariantTree& Catalogue();
    int& Current();
    // The current entry of the list follows the changes; the current report
    // goes back to the first one after any change.
    void Inserted(int pos);
    void Removed(int pos);
    void Swapped(int a, int b);
    bool Save();
    // The identifier of a document journal's documents, read from its
    // description; false when the description cannot be read.
    bool JournalId(const std::string& name, std::string& id) const;
    void RemoveJournalDocuments(int pos);

    CVekDoc& m_doc;
    CAppState& m_app;
    IPrompt& m_prompt;
};
