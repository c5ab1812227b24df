// Lookups over a set of books held in a CVariantTree: accounts, analytic
// subaccounts, their codes, and the account a posting of an operation goes to.
//
// "Account" below always means the item identifier of the account in the
// chart ("_Plan"), "analytic" the identifier in the account's "_P." list, and
// "journal" the identifier of the journal in "_JournalList".
#pragma once

#include "store/variant_tree.h"

#include <string>
#include <string_view>

// A field of the item at `pos` of `list`: an integer (0 when absent or not an
// integer) or a text ("" when absent or not a text).
int IntFieldAt(const CVariantTree& books, std::string_view list, int pos, std::string_view field);
std::string TextFieldAt(const CVariantTree& books, std::string_view list, int pos,
                        std::string_view field);

// The identifier of the first account with this number and subaccount number.
// When there is none the result is `notFound`; the books' own rule answers 0
// (which is also a real identifier), so callers that must tell "absent" apart
// pass -1.
int FindAccount(const CVariantTree& books, int number, int sub, int notFound = 0);

// The identifier of the first analytic subaccount of `account` whose short name
// is exactly `shortName`, or `notFound` (0 is "Другие", the books' default).
int FindAnalytic(const CVariantTree& books, int account, std::string_view shortName,
                 int notFound = 0);

bool HasAnalytics(const CVariantTree& books, int account);

// Puts "Другие" (identifier 0) first and the other analytic subaccounts of
// `account` in ascending Windows-1251 order of their short names. Returns the
// position of `shortName` afterwards, or 0 when it is absent.
int SortAnalytics(CVariantTree& books, int account, std::string_view shortName);

// Sets `flag` when some account number of the chart is 100 or more, clears it
// otherwise; returns whether it changed.
bool UpdateThreeDigits(const CVariantTree& books, bool& flag);

// Codes of an account and of one of its analytic subaccounts ("60-01",
// "41-ТоварА"). An analytic identifier that the account does not hold gives
// the account's code alone.
std::string AccountCodeOf(const CVariantTree& books, int account, bool threeDigits);
std::string AccountCodeOf(const CVariantTree& books, int account, int analytic, bool threeDigits);
std::string AccountNameOf(const CVariantTree& books, int account);
std::string AnalyticNameOf(const CVariantTree& books, int account, int analytic);

// The account a new entry starts with: the first account of the chart or,
// when that is a first-order account with subaccounts, its first subaccount.
// -1 for an empty chart.
int FirstAccountOfChart(const CVariantTree& books);

// For an account entry field: the code of the account the typed code names;
// for a first-order account that has subaccounts, its first subaccount; for a
// code the chart does not hold, the next account in chart order, or the last
// one. Empty for an empty chart.
std::string NearestAccountCode(const CVariantTree& books, std::string_view typed, bool threeDigits);

// The account of one side of a posting: posting type at `postingPos` of the
// type of the operation at `operationPos` in journal `journal`.
enum class PostingSide { Debit, Credit };
struct CPostingAccount {
    int account = -1;
    int analytic = -1; // -1 when the account has no analytic subaccounts
};
// A fixed analytic subaccount of the posting type wins; otherwise the
// operation's first analytic choice for that account; otherwise "Другие".
CPostingAccount ResolvePostingAccount(const CVariantTree& books, int journal, int operationPos,
                                      int postingPos, PostingSide side);
std::string PostingAccountCode(const CVariantTree& books, int journal, int operationPos,
                               int postingPos, PostingSide side, bool threeDigits);
