/*
 * Reads a journal description by splitting the file into CR LF lines and taking each field from a
 * fixed line, the parameter count from the fifth line and the names from the lines after it.
 */
#include "html/journal_description.h"

#include "html/page_text.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The lines of a text read by ReadTextFile (each ends with CR LF).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        // A last line without CR LF is kept, and a text ending in CR LF gives no empty line after
        // it.
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

} // namespace

bool ReadJournalDescription(const std::string& path, CJournalDescription& out) {
    std::string text;
    if (!ReadTextFile(path, text))
        return false;
    const std::vector<std::string> lines = Lines(text);
    auto line = [&](size_t n) { return n < lines.size() ? lines[n] : std::string(); };
    out = {};
    out.typeCode = line(0);
    out.id = line(1);
    out.layout = line(2);
    out.commentCaption = line(3);
    // Text, "-5" and "2000" read as 0, 0 and 1000; a file shorter than the count gives fewer
    // names.
    const long count = std::clamp(std::strtol(line(4).c_str(), nullptr, 10), 0L,
                                  static_cast<long>(CJournalDescription::kMaxParams));
    for (long i = 0; i < count && 5 + static_cast<size_t>(i) < lines.size(); ++i)
        out.params.push_back(lines[5 + static_cast<size_t>(i)]);
    return true;
}
