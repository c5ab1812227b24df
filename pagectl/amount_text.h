// Amounts, numbers and dates as the texts of printed documents: amounts in
// figures in a chosen scale, amounts in Russian words, whole numbers in words
// in two cases and two genders, and month names.
#pragma once

#include "store/variant.h"

#include <string>
#include <string_view>

// How amounts are shown in figures (set by the page, used by CYToStr and
// RoundCY).
struct AmountStyle {
    int scale = 0;               // 0 rubles and kopecks, 1 rubles, 2 thousands, 3 millions
    std::string empty = "0";     // shown for an amount that comes out as nothing
    std::string delimiter = ","; // one character in place of the decimal comma
    bool rounding = false;       // RoundCY rounds to the shown unit
};

// The amount in figures in the style: in scale 0 with kopecks, otherwise
// rounded half up to whole rubles, thousands or millions.
std::string CYToStr(Currency amount, const AmountStyle& style);
// A scale outside 0..3 counts as 0. The delimiter is the first character of
// `delimiter`, and "," when it is empty, a digit or a blank.
void SetCYToStr(AmountStyle& style, int scale, std::string_view empty, std::string_view delimiter);
// Amounts that cannot be shown or read are never taken as 0: RoundCY and
// StrToCY throw std::overflow_error (the control reports it as a failure of
// the method), Sum writes "***-**" ("***=" for whole rubles) and AbcSum
// "Ошибочная денежная сумма".
//
// With rounding on: the amount as CYToStr shows it, in rubles; else unchanged.
Currency RoundCY(Currency amount, const AmountStyle& style);
// An amount text of a page: a money text taken whole, or a text without any
// digit, which is 0. False for anything else ("1E+300", beyond the range).
bool ReadPageAmount(std::string_view text, Currency& out);
Currency StrToCY(std::string_view text);

// The amount text in document form: "1 234-56", or "1 234=" for whole rubles
// when the text holds "="; without blanks when `space` is 0.
std::string Sum(std::string_view text, int space);
// The amount in words: "Одна тысяча двести тридцать четыре рубля 56 копеек".
std::string AbcSum(std::string_view text);
// A whole number 1..999 in words; case 2 genitive, gender 2 feminine; 0 gives
// "нет", other numbers their figures.
std::string AbcNumber(int number, int grammaticalCase, int gender);
// "05 январь 2004 г."
std::string AbcDate(double date);
std::string GetAbcMonth(int month);  // nominative, "" outside 1..12
std::string GetAbcMonth2(int month); // genitive, "" outside 1..12
// "29.02.2004"; "" for a month outside 1..12.
std::string GetLastDay(int month, int year);
