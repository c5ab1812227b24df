/*
 * Lowers UTF-8 text without changing any character's byte length, so a match found in the lowered
 * copies sits at the same byte offset in the original. FindText, SameText and ReplaceAll compare
 * either the texts as given or both lowered. ReplaceAll copies unmatched parts from the original
 * text, and ReplaceAllInElement adds trimming and the message of ReportReplaced.
 */
#include "editor/text_search.h"

#include "store/codepage.h"
#include "store/trim.h"

const char* const kMsgFragmentNotFound = "Фрагмент текста \"%s\" не найден";
const char* const kMsgReplacedCount = "Заменено %d фрагментов текста";

namespace {

// Capital to small letter for the letters that keep their UTF-8 length:
// Latin, Latin-1, Cyrillic.
char32_t Lower(char32_t c) {
    // Each mapping keeps the UTF-8 length: 0xC0 to 0xDE except 0xD7 go to 0xE0 to 0xFE, 0x410 to
    // 0x42F go to 0x430 to 0x44F, and 0x400 to 0x40F, Ё among them, go up 80.
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c == 0x490) // Ґ
        return 0x491;
    return c;
}

} // namespace

std::string LowerCaseText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t c = NextCodePoint(text, pos);
        const char32_t lower = Lower(c);
        // Unchanged characters and undecodable ones, read as 0xFFFD, are copied byte for byte, so
        // invalid bytes keep their count too.
        if (lower == c || c == 0xFFFD) {
            out.append(text.substr(start, pos - start));
        } else {
            AppendUtf8(out, lower);
        }
    }
    return out;
}

size_t FindText(std::string_view text, std::string_view what, size_t from, bool matchCase) {
    if (what.empty() || from > text.size())
        return std::string_view::npos;
    if (matchCase)
        return text.find(what, from);
    // Every call lowers the whole text, whatever `from` is.
    const std::string lowText = LowerCaseText(text);
    return std::string_view(lowText).find(LowerCaseText(what), from);
}

bool SameText(std::string_view selected, std::string_view what, bool matchCase) {
    if (matchCase)
        return selected == what;
    return LowerCaseText(selected) == LowerCaseText(what);
}

int ReplaceAll(std::string& text, std::string_view what, std::string_view with, bool matchCase) {
    if (what.empty())
        return 0;
    const std::string lowWhat = matchCase ? std::string() : LowerCaseText(what);
    std::string low = matchCase ? std::string() : LowerCaseText(text);
    std::string out;
    int count = 0;
    size_t from = 0;
    for (;;) {
        // Each search resumes after the last match in the original, so replacements are never
        // searched and matches never overlap: "aaa" with "aa" replaced by "b" gives "ba", count 1.
        const size_t at = matchCase ? text.find(what, from) : low.find(lowWhat, from);
        if (at == std::string::npos)
            break;
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
        ++count;
    }
    // With nothing found `text` is not touched.
    if (count == 0)
        return 0;
    out.append(text, from, std::string::npos);
    text = std::move(out);
    return count;
}

void ReportReplaced(int count, std::string_view what, IPrompt& prompt) {
    if (count == 0)
        prompt.Info(FormatMessage(kMsgFragmentNotFound, {std::string(what)}));
    else
        prompt.Info(FormatMessage(kMsgReplacedCount, {std::to_string(count)}));
}

int ReplaceAllInElement(std::string& element, std::string_view what, std::string_view with,
                        IPrompt& prompt) {
    std::string trimmed(Trim(element, blank::kMarkup));
    const int count = ReplaceAll(trimmed, what, with, true);
    if (count > 0)
        element = std::move(trimmed);
    ReportReplaced(count, what, prompt);
    return count;
}
