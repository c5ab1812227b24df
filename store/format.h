// Texts of stored values: account codes, money, posting factors, whole
// numbers, month names, and the text clean-ups used on names the user types.
// All texts are UTF-8.
#pragma once

#include "store/variant.h"

#include <string>
#include <string_view>

// Account codes. `threeDigits` is the books' three-digit-accounts flag: account
// numbers are written "%3.3d" when it is set and "%2.2d" otherwise.
std::string AccountCode(int number, int sub, bool threeDigits);
std::string AccountCode(int number, int sub, std::string_view shortName, bool threeDigits);

// Parts of a typed code such as "60-01-Иванов", "60-Иванов" or "60".
int CodeNumber(std::string_view code);
int CodeSubaccount(std::string_view code);
std::string CodeShortName(std::string_view code);
bool IsDigitsOnly(std::string_view text); // true for "" too

// Money in its text form: groups of three digits, decimal comma, two decimals,
// zero as the empty text. Parsing accepts "," "." "-" "=" as the separator.
Currency ParseMoney(std::string_view text);
std::string FormatMoney(Currency amount);
std::string NormalizeMoney(std::string_view text);
// An amount typed into a field: the empty text is 0; otherwise a number in
// the plain decimal form, its groups of digits possibly separated by blanks
// as the money text writes them ("1 234,50"). Anything else is refused (false).
// The value is rounded to kopecks as ParseMoney does.
bool ParseAmount(std::string_view text, Currency& out);
// A money text taken whole: what ParseMoney reads from a well-formed text
// (blanks between digits, a sign, the last of "," "." "-" "=" before the
// kopecks, "1 234=" for whole rubles), but false for a text with anything
// else in it and for an amount beyond the range of currency, where ParseMoney
// would drop the other characters or give 0.
bool ReadMoneyText(std::string_view text, Currency& out);
// What an amount field shows once it is left: the amount in the money form
// when ReadMoneyText takes the text (blanks alone are the empty amount),
// otherwise the text as typed, so that the check on OK refuses it instead of
// the field turning it into the part the money parser could read ("1e3" is
// not 13,00).
std::string MoneyFieldText(std::string_view text);

// Posting factors: a decimal ("18,5"), a percentage ("18%") or a fraction
// ("1/3"). ParseFactor returns the value and the factor's normal text.
std::string NormalizeDecimal(std::string_view text);
struct Factor {
    double value = 0;
    std::string text;
};
Factor ParseFactor(std::string_view text);

// The text without its first "[...]" part (tax-register information).
std::string RemoveBracketed(std::string_view text);

int IntOfText(std::string_view text);   // "" and non-numbers give 0
int IntOfDigits(std::string_view text); // digits only, others dropped
std::string TextOfInt(int n);

int DaysInMonth(int month, int year); // February has 29 days in every fourth year
// A date as the user reads it: "%d.%m.%Y" with two-digit day and month
// ("05.03.2024"); the empty text for a value that is no date.
std::string DateText(double date);
std::string MonthName(int month); // genitive: "января" .. "декабря"

std::string CollapseWhiteSpace(std::string_view text);
std::string CollapseSpacesInLines(std::string_view text);
std::string RemoveWhiteSpace(std::string_view text);
std::string FileNameOfText(std::string_view text);
