// The page offsets of printed HTML documents, kept in the stylesheet
// "style14.css" of the program folder: "left:" and "top:" of the page rules
// DIV.page1P / DIV.page2P (portrait) and DIV.page1L / DIV.page2L (landscape),
// each in millimetres.
#pragma once

#include <string>
#include <string_view>

struct CStyleMargins {
    // The texts between the property name and "mm", as they stand.
    std::string portraitLeft, portraitTop, landscapeLeft, landscapeTop;
};

// The text between `property` and the next "mm", looked up after the first
// occurrence of `rule`; empty when either is missing.
std::string StyleValue(std::string_view css, std::string_view rule, std::string_view property);
// `css` with that text replaced by `value`; unchanged when not found.
std::string ReplaceStyleValue(std::string_view css, std::string_view rule,
                              std::string_view property, std::string_view value);

// The four values of the file; false when it cannot be read.
bool ReadStyleMargins(const std::string& path, CStyleMargins& margins);
// Writes the portrait values into both portrait rules and the landscape values
// into both landscape rules, with carriage return and line feed after each
// line. The old file stays whole if the new one cannot be written.
bool WriteStyleMargins(const std::string& path, const CStyleMargins& margins);
