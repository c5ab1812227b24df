#include "pagectl/delimited_text.h"

#include "store/codepage.h"
#include "store/format.h"

#include <vector>

namespace {

// The first character (a whole UTF-8 sequence) of `text`, or `fallback`.
std::string FirstChar(std::string_view text, std::string_view fallback) {
    if (text.empty())
        return std::string(fallback);
    size_t pos = 0;
    NextCodePoint(text, pos);
    return std::string(text.substr(0, pos));
}

// The pieces between separators; `closed` keeps only pieces that end with a
// separator (the text after the last one is no piece).
std::vector<std::string_view> Split(std::string_view text, std::string_view sep, bool closed) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            if (!closed)
                parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

} // namespace

std::string GetSubSubString(std::string_view text, std::string_view delimiter,
                            std::string_view subDelimiter, int field, int sub) {
    auto fields = Split(text, FirstChar(delimiter, ";"), true);
    if (field < 0 || static_cast<size_t>(field) >= fields.size())
        return {};
    auto subs = Split(fields[field], FirstChar(subDelimiter, ","), false);
    if (sub < 0 || static_cast<size_t>(sub) >= subs.size())
        return {};
    return CollapseWhiteSpace(subs[sub]);
}

std::string GetSubSubString2(std::string_view text, std::string_view delimiter,
                             std::string_view subDelimiter, std::string_view key) {
    std::string sd = FirstChar(subDelimiter, ",");
    for (std::string_view field : Split(text, FirstChar(delimiter, ";"), true)) {
        auto subs = Split(field, sd, false);
        if (subs.size() >= 2 && CollapseWhiteSpace(subs[0]) == key)
            return CollapseWhiteSpace(subs[1]);
    }
    return {};
}

std::string IdentString(std::string_view text) {
    return RemoveWhiteSpace(text);
}

int GetQChar(std::string_view text, std::string_view ch) {
    std::string c = FirstChar(ch, ";");
    int n = 0;
    for (size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + c.size()))
        ++n;
    return n;
}

std::string GetHideString(std::string_view text) {
    size_t open = text.find('[');
    if (open == std::string_view::npos)
        return {};
    size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(text.substr(open + 1, close - open - 1));
}
