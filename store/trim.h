// Trimming, with the set of blanks named at each use: what counts as blank
// differs between the markup of a page, a typed amount and a line of a text
// file, and each caller keeps its own set.
#pragma once

#include <string_view>

namespace blank {
// Spaces only (a value inside the markup of a page's element).
inline constexpr std::string_view kSpace = " ";
// Line ends only (the script a page import writes).
inline constexpr std::string_view kLineEnd = "\r\n";
// Spaces and line ends, but not tabs (the text of a page's element).
inline constexpr std::string_view kMarkup = " \r\n";
// Spaces, tabs and line ends.
inline constexpr std::string_view kWhite = " \t\r\n";
} // namespace blank

// `text` without the characters of `blanks` at either end; a text of blanks
// only gives the empty view at its end.
inline std::string_view Trim(std::string_view text, std::string_view blanks) {
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}
