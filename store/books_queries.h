// Whether an account, an analytic subaccount or an operation type is still
// used somewhere in the books, asked before one is deleted.
//
// Each query returns true when the item is free. When it is used and `report`
// is set, the first use found is shown through the prompt with an error icon;
// journals, operation types, posting types and operations are searched in
// position order.
#pragma once

#include "store/prompt.h"
#include "store/variant_tree.h"

#include <string>
#include <vector>

class CBooksQueries {
public:
    CBooksQueries(const CVariantTree& books, bool threeDigits, IPrompt& prompt)
        : m_books(books), m_threeDigits(threeDigits), m_prompt(prompt) {}

    // Initial balances ("_Begin" and its "_B." lines).
    bool AccountFreeInBalances(int account, bool report) const;
    bool AnalyticFreeInBalances(int account, int analytic, bool report) const;
    // Analytic choices of the operations of every journal. `analytic` -1 asks
    // about any choice for the account.
    bool FreeInOperations(int account, int analytic, bool report) const;
    // Debit and credit accounts of every posting type of every journal.
    bool AccountFreeInPostingTypes(int account, bool report) const;
    bool AnalyticFreeInPostingTypes(int account, int analytic, bool report) const;
    // The operation type at `typePos` of the journal at `journalPos` (the
    // current journal of the views) and the operations of that journal.
    bool OperTypeFree(int journalPos, int typePos, bool report) const;

private:
    // Code and name of the account, or of its analytic subaccount when `analytic` >= 0.
    std::string Code(int account, int analytic) const;
    std::string Name(int account, int analytic) const;
    // Shows the use when asked to; always answers "not free".
    bool Used(bool report, const std::string& pattern, const std::vector<std::string>& args) const;
    bool FreeInPostingTypes(int account, int analytic, bool report) const;

    const CVariantTree& m_books;
    bool m_threeDigits;
    IPrompt& m_prompt;
};
