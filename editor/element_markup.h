// What the element files share: the line end of page text, blanks, marker
// texts and titles, alignment names and code points. Internal to editor/.
#pragma once

#include "editor/elements.h"
#include "store/codepage.h"
#include "store/trim.h"

#include <string>
#include <string_view>
#include <vector>

namespace elements_internal {

inline const char* const kCrLf = "\r\n";
inline constexpr size_t npos = std::string::npos;

inline std::string_view WithoutTrailingSpace(const char* marker) {
    std::string_view m = marker;
    return m.substr(0, m.size() - 1);
}

// A blank of an element's markup: a space or a line end, not a tab.
inline bool IsBlank(char c) {
    return blank::kMarkup.find(c) != std::string_view::npos;
}

inline const char* AlignName(TextAlign a) {
    switch (a) {
    case TextAlign::Center:
        return "center";
    case TextAlign::Right:
        return "right";
    case TextAlign::Left:
        break;
    }
    return "left";
}

inline std::vector<std::string> CodePoints(std::string_view text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t from = pos;
        NextCodePoint(text, pos);
        out.emplace_back(text.substr(from, pos - from));
    }
    return out;
}

// The title after a marker: up to the next "-->", less one leading space.
inline std::string TitleAfter(std::string_view text, size_t from, size_t& titleEnd) {
    titleEnd = text.find("-->", from);
    if (titleEnd == npos)
        return {};
    std::string_view t = text.substr(from, titleEnd - from);
    if (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    return std::string(t);
}

// The position of the next comment at or after `from` that opens an element
// or a container's end part, or npos. No element's own markup holds one, so
// an element's closing comment can never lie beyond it.
size_t NextMarker(std::string_view text, size_t from);

} // namespace elements_internal
