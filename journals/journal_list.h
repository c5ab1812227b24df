// CJournalList: the operations journals of the books ("_JournalList") with
// the rules of editing the list: the name dialog's checks, add, change,
// delete (with everything the journal owns), move, and the clipboard block
// "CF_VEK_JOURNALLIST" that carries a whole journal (its operation types with
// their posting types and, when the user wants them, its operations) from one
// set of books into another.
//
// Every change makes the first journal current. The view only shows and asks;
// it rebuilds the menus of the journals after each change.
#pragma once

#include "store/prompt.h"
#include "store/variant_tree.h"

#include <string>
#include <string_view>

class CVekDoc;
struct CAppState;

inline constexpr const char* kJournalListFormat = "CF_VEK_JOURNALLIST";

// What the name dialog edits.
struct CJournalForm {
    int item = -1; // position of the journal being renamed; -1 when adding
    std::string name;
    bool Adding() const { return item < 0; }
    std::string Title() const { return Adding() ? "Добавить" : "Изменить"; }
};

class CJournalList {
public:
    static constexpr int kMaxJournals = 100;

    CJournalList(CVekDoc& doc, CAppState& app, IPrompt& prompt);

    const CVariantTree& Books() const;
    int Count() const;
    std::string NameAt(int pos) const;

    bool CanAdd() const { return Count() < kMaxJournals; }
    // A journal is selected and it is not the only one.
    bool CanDelete(int pos) const { return pos >= 0 && pos < Count() && Count() >= 2; }

    CJournalForm ChangeForm(int pos) const;
    // Leaving the name field: only blanks are touched.
    static std::string NormaliseName(std::string_view typed);
    // False: a message was shown and the dialog stays open.
    bool Check(const CJournalForm& form) const;
    // Writes a checked form: a new journal goes in at `row`. Returns its position.
    int Apply(const CJournalForm& form, int row);

    // Asks, then removes the journal with its operations, operation types and
    // posting types. False when the user kept it.
    bool Delete(int pos);
    bool Move(int pos, bool up);

    // The block of a whole journal; asks whether its operations go along.
    std::string Copy(int pos) const;
    // Inserts the journal of a block at `row` under a name of its own; the
    // position of the new journal, or -1 when the block cannot be read.
    int Paste(std::string_view block, int row);

private:
    CVariantTree& Books();
    void Changed();

    CVekDoc& m_doc;
    CAppState& m_app;
    IPrompt& m_prompt;
};
