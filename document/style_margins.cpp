/*
 * Finds and rewrites the millimetre values of a stylesheet's page rules by plain text search,
 * without parsing CSS. Locate gives the span between a property name and the next "mm". StyleValue
 * copies that span and ReplaceStyleValue splices in a new one. The file functions read the whole
 * sheet, apply these, and write it back atomically.
 */
#include "document/style_margins.h"

#include "store/safe_file.h"

#include <fstream>
#include <sstream>

namespace {

// Where the value of `property` after `rule` lies: [begin, end).
bool Locate(std::string_view css, std::string_view rule, std::string_view property, size_t& begin,
            size_t& end) {
    const size_t r = css.find(rule);
    if (r == std::string_view::npos)
        return false;
    // The property is searched for anywhere after the rule, so a rule without it takes its value
    // from a later rule.
    const size_t p = css.find(property, r + rule.size());
    if (p == std::string_view::npos)
        return false;
    // For "DIV.page1P { left: 20mm" and "left:", begin points at the space and the value is " 20",
    // with the space kept.
    begin = p + property.size();
    end = css.find("mm", begin);
    return end != std::string_view::npos;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

} // namespace

std::string StyleValue(std::string_view css, std::string_view rule, std::string_view property) {
    size_t begin = 0, end = 0;
    if (!Locate(css, rule, property, begin, end))
        return {};
    return std::string(css.substr(begin, end - begin));
}

std::string ReplaceStyleValue(std::string_view css, std::string_view rule,
                              std::string_view property, std::string_view value) {
    size_t begin = 0, end = 0;
    if (!Locate(css, rule, property, begin, end))
        return std::string(css);
    // The property name and "mm" stay; only the text between them changes.
    std::string out(css.substr(0, begin));
    out += value;
    out += css.substr(end);
    return out;
}

bool ReadStyleMargins(const std::string& path, CStyleMargins& m) {
    // Cleared first, so a file that cannot be read leaves four empty values.
    m = {};
    std::string css;
    if (!ReadText(path, css))
        return false;
    m.portraitLeft = StyleValue(css, "DIV.page1P", "left:");
    m.portraitTop = StyleValue(css, "DIV.page1P", "top:");
    m.landscapeLeft = StyleValue(css, "DIV.page1L", "left:");
    m.landscapeTop = StyleValue(css, "DIV.page1L", "top:");
    return true;
}

bool WriteStyleMargins(const std::string& path, const CStyleMargins& m) {
    std::string css;
    if (!ReadText(path, css))
        return false;
    for (const char* rule : {"DIV.page1P", "DIV.page2P"}) {
        css = ReplaceStyleValue(css, rule, "left:", m.portraitLeft);
        css = ReplaceStyleValue(css, rule, "top:", m.portraitTop);
    }
    for (const char* rule : {"DIV.page1L", "DIV.page2L"}) {
        css = ReplaceStyleValue(css, rule, "left:", m.landscapeLeft);
        css = ReplaceStyleValue(css, rule, "top:", m.landscapeTop);
    }
    // Line by line, each ending with carriage return and line feed.
    std::string out;
    std::istringstream lines(css);
    std::string line;
    // A carriage return already present is dropped first, so CRLF lines don't get a second one. A
    // last line without a newline also gets CRLF.
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out += line;
        out += "\r\n";
    }
    return WriteFileAtomically(path, out);
}
