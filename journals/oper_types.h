// COperTypes: the operation types of the current journal ("_O." j) and the
// posting types of each ("_Cor." j "." t) with every rule of editing them:
// what the two dialogs start with and how they normalise and check what was
// typed, the question asked before the postings of a used type change, add,
// change, delete and move, and the clipboard blocks "CF_VEK_OPER" and
// "CF_VEK_COR" with their paste rules.
//
// The view and its dialogs only show and ask. "pos" is a position in a list,
// "id" an item identifier; a `type` argument is the position of the operation
// type in the current journal.
#pragma once

#include "store/bytes.h"
#include "store/prompt.h"
#include "store/variant_tree.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CVekDoc;
struct CAppState;

inline constexpr const char* kOperTypeFormat = "CF_VEK_OPER";
inline constexpr const char* kPostingTypeFormat = "CF_VEK_COR";

// Messages shared with the list of journals.
inline constexpr const char* kClipboardNoData = "Нет возможности получить данные из буфера обмена";

// One posting type and one operation type as they travel on the clipboard:
// accounts as their text, so that a block is resolved against the chart of
// the books it is pasted into.
struct CPostingRecord {
    std::string name;
    std::string debit;
    std::string credit;
    std::string factor;
};

struct COperTypeRecord {
    std::string name;
    std::string doc;
    int period = 0;
    std::vector<CPostingRecord> postings;
};

void WritePostingRecord(CByteWriter& out, const CPostingRecord& r);
bool ReadPostingRecord(CByteReader& in, CPostingRecord& r);
void WriteOperTypeRecord(CByteWriter& out, const COperTypeRecord& r);
bool ReadOperTypeRecord(CByteReader& in, COperTypeRecord& r);

// Text of one side of a posting type: the account's code, with the short name
// of a fixed analytic subaccount (identifier 1 or more).
std::string PostingAccountText(const CVariantTree& books, int account, int analytic,
                               bool threeDigits);
// Whether the account a text names is in the chart: the account and
// subaccount numbers exactly, and an analytic text that is empty, "Другие" or
// the short name of one of the account's analytic subaccounts.
bool AccountTextExists(const CVariantTree& books, std::string_view text);
// "Тип проводки ... не может быть вставлен ..." naming the first account of
// the record that the chart does not hold, or "" when both are there.
std::string MissingAccountMessage(const CVariantTree& books, const CPostingRecord& r);
CPostingRecord PostingRecordAt(const CVariantTree& books, bool threeDigits, int journal, int type,
                               int pos);
COperTypeRecord OperTypeRecordAt(const CVariantTree& books, bool threeDigits, int journal,
                                 int type);
// The account and analytic subaccount a side's text names, as a posting type
// stores them: the analytic subaccount 0 ("Другие", or none named) is chosen
// in each operation.
std::pair<int, int> ResolvedSide(const CVariantTree& books, std::string_view text);
// Writes a posting type into the books with its accounts resolved from their
// texts: a new item at `pos` of the type's list, or `item` >= 0 overwritten.
void PutPostingType(CVariantTree& books, int journal, int typeId, int pos, const CPostingRecord& r);
// "%s %d" with 2, 3, ... until no name of `names` equals it.
std::string UniqueName(const std::string& name, const std::vector<std::string>& names);
// The blanks of a typed name: trimmed, inner runs (tabs, line breaks) made one space.
std::string NormaliseBlanks(std::string_view typed);

// What the operation-type dialog edits.
struct COperTypeForm {
    int item = -1; // position of the type being changed; -1 when adding
    std::string name;
    std::string doc;
    bool period = false;
    bool Adding() const { return item < 0; }
    std::string Title() const { return Adding() ? "Добавить" : "Изменить"; }
};

// What the posting-type dialog edits, and where a refusal puts the focus.
struct CPostingTypeForm {
    int item = -1; // position of the posting type being changed; -1 when adding
    std::string name;
    std::string debit;
    std::string credit;
    std::string factor = "1";
    bool Adding() const { return item < 0; }
    std::string Title() const { return Adding() ? "Добавить" : "Изменить"; }
};
enum class PostingField { None, Name, Debit, Credit };

// The image of a row of operation types.
enum class OperTypeIcon { WithPostings, WithoutPostings, Used, Placeholder };

class COperTypes {
public:
    static constexpr int kMaxTypes = 99999;
    static constexpr int kMaxPostings = 99998;

    COperTypes(CVekDoc& doc, CAppState& app, IPrompt& prompt);

    CVariantTree& Books();
    const CVariantTree& Books() const;
    bool ThreeDigits() const;
    // The current journal's identifier, -1 when the books have none.
    int Journal() const;
    // "Типы операций журнала "Журнал"".
    std::string Caption() const;

    // Rows.
    int TypeCount() const;
    std::string TypeName(int type) const;
    std::string TypeDoc(int type) const;
    bool TypePeriod(int type) const;
    int PostingCount(int type) const;
    CPostingRecord PostingAt(int type, int pos) const;
    COperTypeRecord TypeAt(int type) const;
    // Some operation of the current journal has this type.
    bool TypeUsed(int type) const;
    OperTypeIcon IconAt(int type) const;

    bool CanAddType() const;
    bool CanAddPosting(int type) const;

    // Asked before any change of a used type's postings; false: leave it alone.
    bool ConfirmPostingChange(int type);

    // The operation-type dialog.
    COperTypeForm AddTypeForm() const { return {}; }
    COperTypeForm ChangeTypeForm(int type) const;
    // `docRefused` tells whether a refusal was about the document's field.
    bool CheckType(const COperTypeForm& form, bool* docRefused = nullptr) const;
    // Writes a checked form: a new type goes in at `row`. Returns its position.
    int ApplyType(const COperTypeForm& form, int row);

    // The posting-type dialog. Account fields normalise through the chart.
    CPostingTypeForm AddPostingForm() const;
    CPostingTypeForm ChangePostingForm(int type, int pos) const;
    // The chart's code of a typed account: the account the number names (an
    // account with subaccounts gives its first subaccount) with the analytic
    // subaccount the text names. The empty text when the chart has no
    // account of that number: the user's text is then refused, never
    // replaced by some neighbour of the chart.
    std::string NormaliseAccount(std::string_view typed) const;
    static std::string NormaliseFactor(std::string_view typed);
    // The factor as typed, before it is normalised: a decimal number, a
    // number followed by "%" or two numbers around "/", blanks anywhere.
    // Anything else is refused with a message: the normalising would drop
    // its other characters ("1e3" would become 13) and store a factor that
    // was never typed.
    bool CheckFactor(std::string_view typed) const;
    // Refusals name the field that takes the focus.
    PostingField CheckPosting(int type, const CPostingTypeForm& form) const;
    int ApplyPosting(int type, const CPostingTypeForm& form, int row);

    // Deleting and moving, with their checks and questions; false when
    // nothing changed. Deleting a posting type and moving one ask the use
    // question themselves.
    bool DeleteType(int type);
    bool DeletePosting(int type, int pos);
    bool MoveType(int type, bool up);
    bool MovePosting(int type, int pos, bool up);

    // Clipboard blocks of the selected entry and pasting one in at `row`;
    // paste returns the position of the new entry, or -1 when nothing was
    // pasted (with its message).
    std::string CopyType(int type) const;
    std::string CopyPosting(int type, int pos) const;
    int PasteType(std::string_view block, int row);
    int PastePosting(int type, std::string_view block, int row);

private:
    std::string TypesList() const;
    std::string PostingsList(int type) const;
    void Changed();

    CVekDoc& m_doc;
    CAppState& m_app;
    IPrompt& m_prompt;
};
