// The initial balances of the accounts ("_Begin" and its "_B." lines) as the
// screen "Начальное состояние счетов" shows and edits them.
//
// Two levels: the accounts that have a balance, and the lines of one account
// with analytic subaccounts (one line per analytic subaccount, "Другие"
// first). Everything the screen does to the books goes through here: what a
// row shows, the totals, what the entry dialog starts with, the checks of its
// OK and their messages, adding, changing, deleting and keeping the order.
#pragma once

#include "store/money_sum.h"
#include "store/prompt.h"
#include "store/variant.h"

#include <string>

class CVekDoc;
struct CAppState;
class CVariantTree;

// One row of the list.
struct CBeginRow {
    std::string code; // account code, or the analytic short name
    // An account's sum of its analytic lines may not fit: empty then.
    MoneySum debit;
    MoneySum credit;
    bool analytics = false; // account level: the account has analytic subaccounts
};

// The fields of the entry dialog.
struct CBeginEntry {
    std::string code; // account code, or the analytic short name at the analytic level
    std::string debit;
    std::string credit;
    bool codeEnabled = true;    // false for the line of "Другие"
    bool amountsEnabled = true; // false for an account with analytic subaccounts
};

// The field a refused OK returns the focus to.
enum class CBeginField { None, Code, Debit, Credit };

class CBeginBalances {
public:
    static constexpr int kMaxItems = 99999;

    CBeginBalances(CVekDoc& doc, const CAppState& app, IPrompt& prompt);

    // Levels. The analytic level shows the lines of the "_Begin" item at
    // `pos`, which must be an account with analytic subaccounts.
    bool AccountLevel() const { return m_item < 0; }
    bool CanOpen(int pos) const;
    bool Open(int pos);
    // Back to the accounts; returns the position of the account that was open.
    int LevelUp();
    // Books replaced: back to the accounts.
    void Reset() { m_item = -1; }

    // What the screen shows at the current level.
    std::string Caption() const;
    std::string AccountLine() const; // analytic level: "Счёт 60 - Расчёты ..."
    std::string CodeHeader() const { return AccountLevel() ? "Счёт" : "Субсчёт"; }
    int Count() const;
    CBeginRow Row(int pos) const;
    // Empty when the total is beyond the range of currency.
    MoneySum TotalDebit() const { return Total(&CBeginRow::debit); }
    MoneySum TotalCredit() const { return Total(&CBeginRow::credit); }
    bool CanAdd() const { return Count() < kMaxItems; }

    // The entry dialog: what it starts with when adding, or when changing the
    // row at `pos` (false, after the notice, when the row cannot be changed).
    CBeginEntry NewEntry() const;
    bool EntryOf(int pos, CBeginEntry& entry) const;
    // Leaving the code field: the normal text of the code, and whether the
    // amounts may be typed for it.
    std::string NormalizeCode(const std::string& text) const;
    bool AmountsAllowed(const std::string& code) const;
    // The account picker: the account (analytic subaccount at the analytic
    // level) a code names, -1 when none, and the code of a choice.
    int ChoiceOfCode(const std::string& code) const;
    std::string CodeOfChoice(int id) const;
    // The account whose lines the analytic level shows.
    int OpenAccount() const;
    // The checks of OK, in order, with their messages; `editing` is the
    // position of the row being changed, -1 when adding. Returns the field
    // to return the focus to, None when the entry is accepted.
    CBeginField Check(const CBeginEntry& entry, int editing) const;

    // Writing an accepted entry. Each returns the position of the entry
    // afterwards (the list is sorted again).
    int Add(int pos, const CBeginEntry& entry);
    int Change(int pos, const CBeginEntry& entry);
    // Asks, then deletes the row at `pos`; false when nothing was deleted.
    bool Delete(int pos);

private:
    CVariantTree& Books() const;
    MoneySum Total(MoneySum CBeginRow::*side) const;
    std::string Lines() const; // "_B." list of the open item
    int AccountOfItem(int beginPos) const;
    std::string AccountCodeText(int account) const;
    std::string AnalyticCode(int account, int analytic) const;
    // The account or analytic subaccount an entry names, -1 when none.
    int AccountOfCode(const std::string& code) const;
    int AnalyticOfCode(const std::string& code) const;
    int LineAnalytic(int linePos) const;
    // The account of the "_Begin" item at `pos` and the amounts of its line.
    void WriteAccount(int pos, int account, Currency debit, Currency credit);
    void SortAccounts();
    void SortLines();
    void ClearLines(int item);

    CVekDoc& m_doc;
    const CAppState& m_app;
    IPrompt& m_prompt;
    int m_item = -1; // "_Begin" item shown at the analytic level
};
