// Small text functions of page scripts: fields of delimited strings, the
// bracketed hidden part of a text, counting a character, squeezing out white
// space.
#pragma once

#include <string>
#include <string_view>

// A string holds as many fields as it holds delimiters: every field ends with
// one ("a;b;c;" holds three). Subfield `sub` (from 0) of field `field` (from
// 0), white space normalised; "" when either is out of range. The delimiter
// is the first character of `delimiter` (";" when empty), the subdelimiter
// that of `subDelimiter` ("," when empty).
std::string GetSubSubString(std::string_view text, std::string_view delimiter,
                            std::string_view subDelimiter, int field, int sub);
// The second subfield of the first field whose first subfield (normalised)
// is `key`; only fields holding a subdelimiter count. "" when there is none.
std::string GetSubSubString2(std::string_view text, std::string_view delimiter,
                             std::string_view subDelimiter, std::string_view key);
// The text without blanks, tabs, carriage returns and line feeds.
std::string IdentString(std::string_view text);
// How often the first character of `ch` (";" when empty) occurs in the text.
int GetQChar(std::string_view text, std::string_view ch);
// The text between the first "[" and the next "]"; "" without such a pair.
std::string GetHideString(std::string_view text);
