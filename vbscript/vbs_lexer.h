#pragma once
// Tokens of VBScript source. Keywords are not told apart from identifiers
// here: the parser asks for them by their lower-case spelling, which keeps
// the rule "identifiers are case-insensitive" in one place.

#include <string>
#include <string_view>
#include <vector>

enum class EVbsToken { Ident, Number, String, Date, Op, EndOfStatement, End };

struct CVbsToken {
    EVbsToken kind = EVbsToken::End;
    std::string text;  // identifier as written, operator, string value, date text
    std::string lower; // identifier folded to lower case
    double number = 0;
    int numberType = 0; // a number's subtype: 2 Integer, 3 Long, 4 Single, 5 Double, 6 Currency
    bool spaceBefore = false; // blank between this token and the previous one
    bool bracketed = false;   // [name]: never a keyword
    int line = 1;
};

// A fault found while reading the script, with its VBScript error number.
struct CVbsSyntaxError {
    int line = 0;
    int number = 0;
    std::string message;
};

// The reserved words of VBScript, which name no variable (lower case).
bool VbsIsKeyword(const std::string& lower);

// Folds ASCII and Cyrillic letters of UTF-8 text to lower case.
std::string VbsLower(std::string_view text);

// Cuts the source into tokens; lines count from firstLine. Returns false and
// fills error on an unterminated string, a bad number or a stray character.
bool VbsTokenize(std::string_view source, int firstLine, std::vector<CVbsToken>& tokens,
                 CVbsSyntaxError& error);

// VBScript's "Internal error": the translator failed on a script it should read.
inline constexpr int kVbsInternalError = 51;

// The message of a VBScript error number, as the program shows it.
std::string VbsErrorMessage(int number);
