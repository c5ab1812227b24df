// The operations of one journal ("_J." j) as the journal screen and the entry
// dialog change them: reading and writing one operation, the postings an
// operation shows, the accounts that need an analytic choice, the checks of
// the entry dialog, and adding, changing, deleting, copying, pasting, sorting
// and moving operations with their questions.
#pragma once

#include "store/prompt.h"
#include "store/variant.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CVariantTree;

// The stored fields of one operation.
struct COperationData {
    int type = 0; // "_Oper": identifier of its operation type
    double date = 0;
    std::string docType, doc, comment1, period, year, comment2;
    Currency sum;
    std::vector<std::pair<int, int>> choices; // ("_Count" k, "_SubCount" k)
};

COperationData ReadOperation(const CVariantTree& books, int journal, int pos);
// Overwrites every field of the operation at `pos` (stale choice fields beyond
// the new count are removed).
void WriteOperation(CVariantTree& books, int journal, int pos, const COperationData& op);

// One posting of an operation as the screens show it.
struct CPostingLine {
    std::string name; // "_Cor", tax-register text removed unless shown
    std::string debit, credit;
    std::string factor; // the posting type's coefficient text
    Currency amount;
    bool overflow = false; // the amount lies beyond the range of currency
};

// The posting name as shown: without its "[...]" part unless `showTaxInfo`.
std::string PostingName(std::string_view name, bool showTaxInfo);
// The amount of a posting: the sum itself for the coefficient "1", else the
// product rounded to currency.
bool PostingAmountOf(Currency sum, const std::string& factor, Currency& amount);

// The postings of an operation of type `type` with the analytic choices of
// `choices`, for the entry dialog's preview as well as the journal rows.
std::vector<CPostingLine> PostingLines(const CVariantTree& books, int journal, int type,
                                       Currency sum,
                                       const std::vector<std::pair<int, int>>& choices,
                                       bool threeDigits, bool showTaxInfo);

// The same for many operations of one journal: each operation type's posting
// types are read once and each account text formatted once. The books must
// not change while it is in use.
class CPostingCache {
public:
    CPostingCache(const CVariantTree& books, int journal, bool threeDigits, bool showTaxInfo)
        : m_books(books), m_journal(journal), m_threeDigits(threeDigits),
          m_showTaxInfo(showTaxInfo) {}
    std::vector<CPostingLine> Lines(int type, Currency sum,
                                    const std::vector<std::pair<int, int>>& choices);
    // The operation type's fields: name, fixed document type, period flag.
    struct CType {
        std::string name, doc;
        bool period = false;
    };
    const CType& Type(int type);

private:
    struct CSide {
        int account = 0, fixed = 0;
        bool analytics = false;
    };
    struct CPosting {
        std::string name, factor;
        CSide debit, credit;
    };
    const std::vector<CPosting>& Postings(int type);
    const std::string& Code(const CSide& side, const std::vector<std::pair<int, int>>& choices);

    const CVariantTree& m_books;
    int m_journal;
    bool m_threeDigits, m_showTaxInfo;
    std::map<int, std::vector<CPosting>> m_postings;
    std::map<int, CType> m_types;
    std::map<std::pair<int, int>, std::string> m_codes;
};

// The accounts of type `type` whose analytic subaccount each operation
// chooses, in order of first appearance (debit side before credit side).
std::vector<int> ChoiceAccounts(const CVariantTree& books, int journal, int type);

// The 19 period texts of the period combo.
const std::vector<std::string>& PeriodTexts();
// The years of the year combo: "2000" through five years after
// `currentYear`, and `stored` (the year an operation already has) in its
// place when it lies outside them.
std::vector<std::string> YearTexts(int currentYear, const std::string& stored = {});
// The selections of the period combos for a type with the period flag: the
// stored period (else the first); the stored year, else the year of
// `workDate`, else the current year.
int PeriodIndex(const std::string& stored);
int YearIndex(const std::vector<std::string>& years, const std::string& stored, double workDate,
              int currentYear);

// The description of an operation (the "Операция" text of its main row).
std::string OperationDescription(const CVariantTree& books, int journal, const COperationData& op);
std::string OperationDescription(const CPostingCache::CType& type, const COperationData& op);

// The date check of the entry dialog's OK: not before "_Date0".
bool CheckOperationDate(const CVariantTree& books, double date, IPrompt& prompt);
// The amount check of the entry dialog's OK: the typed text read whole as a
// money text into `sum` (empty is 0). A text the money parser would only read
// in part ("1e3" as 13,00) or beyond the range (as 0) is refused, so that
// what is stored is what was typed.
bool CheckOperationSum(std::string_view text, Currency& sum, IPrompt& prompt);
// A date outside the default reporting period ("_Date1" to "_Date2"), or
// more than a year away from the working date (when there is one), is asked
// about once before it is stored: a slip of the keyboard must not book an
// operation to another year unseen. True when the date may be stored.
// `ending` closes the message: what is about to be written.
bool ConfirmUnusualDate(const CVariantTree& books, double date, double workingDate, IPrompt& prompt,
                        const char* ending = "Записать операцию с этой датой?");

// Operations copied by Copy and Cut, read by Paste.
using COperationsBuffer = std::vector<COperationData>;

class COperationRules {
public:
    static constexpr int kAskAbove = 699; // from 700 operations on Add asks first
    static constexpr int kMaxOperations = 99999;

    COperationRules(CVariantTree& books, IPrompt& prompt) : m_books(books), m_prompt(prompt) {}

    int Count(int journal) const;
    // The question before adding to a long journal; false when the user stops.
    bool ConfirmAdd(int journal, const std::string& journalName) const;
    // Inserts at `pos`, then sorts by date; returns the new position.
    int Add(int journal, int pos, const COperationData& op);
    // Overwrites in place, then sorts; returns the operation's new position.
    int Change(int journal, int pos, const COperationData& op);
    // Asks "Удалить выделенные операции?"; removes the operations at the
    // positions of `ops` (ascending). False when the user said no.
    bool Delete(int journal, const std::vector<int>& ops);
    COperationsBuffer Copy(int journal, const std::vector<int>& ops) const;
    // Inserts the buffer before `pos` (with `newDate` when set, sums zeroed
    // when `zeroSums`) and sorts. Returns the positions of the pasted
    // operations after the sort; none, after the date check's message, when
    // an operation would be dated before the initial balances.
    std::vector<int> Paste(int journal, int pos, const COperationsBuffer& buffer,
                           const double* newDate, bool zeroSums);
    // Stable sort by date; the order within one date stays.
    void SortByDate(int journal);
    // Move the block [first, last] one operation up or down, within one date.
    bool CanMoveUp(int journal, int first, int last) const;
    bool CanMoveDown(int journal, int first, int last) const;
    void MoveUp(int journal, int first, int last);
    void MoveDown(int journal, int first, int last);

private:
    double DateAt(int journal, int pos) const;

    CVariantTree& m_books;
    IPrompt& m_prompt;
};
