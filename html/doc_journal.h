// CDocJournal: the rules of the table of a document journal. The journal
// is the current entry of the list of document journals; its description
// file names the identifier J under which its documents live in the books
// (the list "_D." J, each document an element with the fields "_Date",
// "_DocNum" and "_Comment" and the key K the store gave it; its parameters
// the properties J "." K "." name). Journals of the four-column layout keep
// their documents in order of date; the one-column layout holds comments only
// and keeps the order the user gives it.
//
// The view shows the rows, runs the dialogs and puts the blocks on the
// clipboard; every check, message and change of the books is here.
#pragma once

#include "html/journal_description.h"
#include "store/prompt.h"

#include <string>
#include <string_view>
#include <vector>

class CVekDoc;
class CVariantTree;
struct CAppState;

// What the add and change dialogs edit.
struct CDocForm {
    int item = -1;   // position of the document being changed; -1 when adding
    double date = 0; // four-column layout only
    std::string number;
    std::string comment;
    bool Adding() const { return item < 0; }
    std::string Title() const { return Adding() ? "Добавить" : "Изменить"; }
};

enum class CDocField { None, Date, Number, Comment };

// What the paste dialog asked: with `renumber` (its "Да") every pasted
// document takes `date` and the numbers from `firstNumber` on; with
// `zeroSums` the sums of the pasted documents are emptied.
struct CDocPasteChoice {
    bool renumber = false;
    double date = 0;
    std::string firstNumber;
    bool zeroSums = false;
};

// The date of a document as its page reads it: "05.01.2005", and in words:
// "05 января 2005 г." (the day always with two digits). Empty for a value
// that is no date.
std::string DocumentDateText(double date);
std::string DocumentDateWords(double date);

// The number after the largest of `numbers` that are whole numbers written
// in digits ("1" when there is none); other numbers count as 0. Numbers of
// any length are counted exactly.
std::string NextDocumentNumber(const std::vector<std::string>& numbers);
// `first` (digits) plus `offset`, as digits.
std::string AddToNumber(std::string_view first, int offset);

class CDocJournal {
public:
    static constexpr int kMaxDocuments = 99999;
    static constexpr std::string_view kFormatPrefix = "CF_VEK_DOC_";

    CDocJournal(CVekDoc& doc, CAppState& app, IPrompt& prompt);

    // Reads the description of the current document journal. False when
    // there is no journal at all or its description cannot be read (said
    // through the prompt when `report`); the table is then empty and takes
    // nothing.
    bool Load(bool report = true);
    bool Loaded() const { return m_loaded; }
    bool HasJournal() const;
    const std::string& Name() const { return m_name; }
    const CJournalDescription& Description() const { return m_description; }
    bool OneColumn() const { return m_description.OneColumn(); }
    // "CF_VEK_DOC_" and the type code; empty when there is no journal.
    std::string Format() const;

    // The table.
    int Count() const;
    int KeyAt(int pos) const;
    int PositionOfKey(int key) const; // -1 when no document has it
    double DateAt(int pos) const;
    std::string NumberAt(int pos) const;
    std::string CommentAt(int pos) const;
    std::string SumAt(int pos) const;
    std::vector<std::string> ColumnHeads() const;
    std::string CellText(int pos, int column) const;

    // Enabling. `rows` are the selected rows in ascending order, without
    // the placeholder.
    bool CanAdd() const;
    bool CanEdit(const std::vector<int>& rows) const; // change, delete, copy, open
    bool CanPaste() const;
    bool CanMoveUp(const std::vector<int>& rows) const;
    bool CanMoveDown(const std::vector<int>& rows) const;

    // The dialogs. A new document starts with the date last entered (or
    // `today`) and the next number.
    CDocForm NewForm(double today) const;
    CDocForm ChangeForm(int pos) const;
    std::string ProposedNumber() const;
    // OK of the add and change dialogs, the date already a date: texts that
    // cannot be stored are refused, and a date other than `shownDate` (the
    // one the dialog opened with) outside the reporting period or more than a
    // year from `workingDate` is asked about once. The field to go back to
    // after the message or a "Нет"; None when the form may be stored.
    CDocField Check(const CDocForm& form, double shownDate, double workingDate) const;
    // The date of the paste dialog's "Да", asked about as a typed one.
    bool ConfirmPasteDate(double date, double workingDate) const;
    // The date last entered for a document, or pasted with a new date (the
    // start date of the dialogs); `today` until there is one. The table
    // keeps it for as long as the program runs.
    double LastDate(double today) const;

    // The changes. Each returns the position to select afterwards, -1 when
    // nothing changed.
    int Add(const CDocForm& form, int row);
    int Change(const CDocForm& form);
    // Asks first; removes every selected document with all its parameters.
    int Delete(const std::vector<int>& rows);
    // The clipboard block of the selected documents with their parameters.
    std::string Copy(const std::vector<int>& rows) const;
    // The documents of a block in at `row`, in their order; the positions of
    // the pasted documents afterwards (none, after a message, when the block
    // is damaged). `choice` is asked only of the four-column layout.
    std::vector<int> Paste(std::string_view block, int row, const CDocPasteChoice& choice);
    // Swaps the selected block with its neighbour; the block's new rows.
    std::vector<int> Move(const std::vector<int>& rows, bool up);

    // Find: the next row after (down) or before (up) `current` in which one
    // of the cells contains `text`; -1 after the message "Строка "..." не
    // найдена".
    int FindNext(int current, const std::string& text, bool down, bool matchCase) const;

    // The question Delete asks.
    std::string DeleteQuestion() const;

private:
    CVariantTree& Books();
    const CVariantTree& Books() const;
    std::string List() const;
    std::string ParamKey(int key, std::string_view name) const;
    void WriteDate(int pos, double date);
    // Keeps the documents in order of date (stable); the position of the
    // document `key` afterwards.
    int SortByDate(int key);
    void Changed();

    CVekDoc& m_doc;
    CAppState& m_app;
    IPrompt& m_prompt;
    bool m_loaded = false;
    std::string m_name;
    CJournalDescription m_description;
    double m_lastDate = 0;
};
