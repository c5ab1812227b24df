/*
 * Splits one UTF-16 line of page source into coloured spans and returns the state the next line
 * starts with. ColourLine clears the span list and hands the line to CLineColourer. Its Run loop
 * reads the mode from the state's low byte and dispatches to Text, TagRest, ScriptCode or the
 * inline comment case. Each of these colours from the current position, may switch the mode or the
 * script flags, and returns where the loop resumes. Spans go through Add, which merges touching
 * spans of the same colour. Markers and VBScript keywords are recognised from two tables built on
 * first use.
 */
#include "editor/source_colouring.h"

#include "editor/elements.h"
#include "store/codepage.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The state: where the line starts (low byte) and whether it is inside a
// script block.
enum Mode : int {
    kText = 0,
    kComment = 1,    // an HTML comment
    kMarker = 2,     // a comment of the layout
    kTag = 3,        // between a tag's name and its ">"
    kTagDouble = 4,  // in a "..." value of a tag
    kTagSingle = 5,  // in a '...' value of a tag
    kScriptCode = 6, // VBScript
};
constexpr int kModeMask = 0xFF;
// The flags sit above the mode byte and are ORed with it: a line ending in <SCRIPT language=
// leaves kTag | kOpensScript, that is 0x103, so the next line finishes the tag knowing a script
// body follows.
constexpr int kOpensScript = 0x100; // the tag being read is <SCRIPT ...>

// Latin letters, the underscore and the Cyrillic block U+0400 to U+04FF; a "<" not followed by one
// of these (or "!") stays plain text.
bool IsLetter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (c >= 0x400 && c <= 0x4FF);
}
bool IsWordChar(char16_t c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}
char16_t Lower(char16_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c;
}
// Compares with ASCII capitals folded, so "SCRIPT" and "Script" match "script" while Cyrillic
// keeps its case.
bool StartsWithNoCase(std::u16string_view text, size_t at, std::u16string_view what) {
    if (text.size() - at < what.size())
        return false;
    for (size_t i = 0; i < what.size(); ++i)
        if (Lower(text[at + i]) != Lower(what[i]))
            return false;
    return true;
}

std::u16string U16(std::string_view utf8) {
    return Utf8ToUtf16(utf8);
}

// What follows "<!--" in the comments of the layout.
const std::vector<std::u16string>& MarkerStarts() {
    // Built on the first call and kept: the four marker comments of every element kind, null ones
    // skipped, then four fixed layout comments.
    static const std::vector<std::u16string> starts = [] {
        std::vector<std::u16string> out;
        auto add = [&out](const char* comment) {
            if (!comment)
                return;
            std::u16string s = U16(comment).substr(4); // after "<!--"
            // Up to the title ("Поле: ") or the whole closing ("/Поле-->").
            const size_t colon = s.find(u':');
            // A colon keeps everything up to and including it, so any title after it matches;
            // otherwise the three units of "-->" are cut, so "/Поле-->" becomes "/Поле".
            if (colon != std::u16string::npos)
                s.resize(colon + 1);
            else if (s.size() > 3)
                s.resize(s.size() - 3);
            out.push_back(s);
        };
        for (int k = 0; k < kElementKindCount; ++k) {
            const ElementMarkers& m = MarkersOf(static_cast<ElementKind>(k));
            add(m.opening);
            add(m.closing);
            add(m.startClosing);
            add(m.endOpening);
        }
        // These skip the cut above and keep their trailing space, so "<!--Количество: " matches
        // only with that space.
        for (const char* extra :
             {"<!--Вертикальные линии: ", "<!--Количество: ", "<!--Сохранить: ", "<!--Страницы"})
            out.push_back(U16(extra).substr(4));
        return out;
    }();
    return starts;
}

// A view cut short by the line's end never equals a longer prefix, so a "<!--" near the end is an
// ordinary comment.
bool IsMarker(std::u16string_view line, size_t afterOpen) {
    for (const std::u16string& start : MarkerStarts())
        if (line.substr(afterOpen, start.size()) == start)
            return true;
    return false;
}

bool IsKeyword(std::u16string_view word) {
    static const std::array<std::u16string_view, 58> keywords = {
        u"and",     u"byref",    u"byval",  u"call",  u"case",   u"class",    u"const",
        u"default", u"dim",      u"do",     u"each",  u"else",   u"elseif",   u"empty",
        u"end",     u"eqv",      u"erase",  u"error", u"exit",   u"explicit", u"false",
        u"for",     u"function", u"get",    u"goto",  u"if",     u"imp",      u"in",
        u"is",      u"let",      u"loop",   u"me",    u"mod",    u"new",      u"next",
        u"not",     u"nothing",  u"null",   u"on",    u"option", u"or",       u"preserve",
        u"private", u"property", u"public", u"redim", u"resume", u"select",   u"set",
        u"step",    u"sub",      u"then",   u"to",    u"true",   u"until",    u"wend",
        u"while",   u"with"};
    // No keyword is longer than eight units, which also keeps the lowering within the fixed buffer
    // below.
    if (word.size() > 8)
        return false;
    char16_t low[8];
    for (size_t i = 0; i < word.size(); ++i)
        low[i] = Lower(word[i]);
    const std::u16string_view w(low, word.size());
    return std::find(keywords.begin(), keywords.end(), w) != keywords.end() || w == u"xor";
}

// Holds a view of the line and a reference to the span vector, so both must outlive it.
class CLineColourer {
public:
    CLineColourer(std::u16string_view line, std::vector<ColourSpan>& spans)
        : m_line(line), m_spans(spans) {}

    // Each handler returns a position past i or the line's end, so the loop always finishes. For
    // an ordinary comment in "a<!--x-->b", Text colours "<!--" and returns 5. The comment case
    // then colours up to 9, and Text runs again at "b".
    int Run(int state) {
        int mode = state & kModeMask;
        int flags = state & ~kModeMask;
        size_t i = 0;
        const size_t n = m_line.size();
        while (i < n) {
            switch (mode) {
            // Without "-->" on this line the rest is coloured and the mode stays, so the next line
            // continues the comment; on the close the mode returns to script code inside a script
            // body.
            case kComment:
            case kMarker: {
                const size_t end = m_line.find(u"-->", i);
                const size_t stop = end == std::u16string_view::npos ? n : end + 3;
                Add(i, stop, mode == kMarker ? SourceColour::Marker : SourceColour::Comment);
                i = stop;
                if (end != std::u16string_view::npos)
                    mode = (flags & kScriptBody) ? kScriptCode : kText;
                break;
            }
            case kTag:
            case kTagDouble:
            case kTagSingle:
                i = TagRest(i, mode, flags);
                break;
            case kScriptCode:
                i = ScriptCode(i, mode, flags);
                break;
            default:
                i = Text(i, mode, flags);
                break;
            }
        }
        // A line ending inside a comment, a tag or a script goes on.
        return mode | flags;
    }

    static constexpr int kScriptBody = 0x200; // inside <SCRIPT>...</SCRIPT>

private:
    // Empty ranges are dropped, and a span touching the last one with the same colour extends it,
    // so `="x"`, added as `="` and then `x"`, becomes one Value span.
    void Add(size_t from, size_t to, SourceColour colour) {
        if (to <= from)
            return;
        if (!m_spans.empty()) {
            ColourSpan& last = m_spans.back();
            if (last.colour == colour && last.start + last.length == from) {
                last.length += static_cast<uint32_t>(to - from);
                return;
            }
        }
        m_spans.push_back({static_cast<uint32_t>(from), static_cast<uint32_t>(to - from), colour});
    }

    // Ordinary text: up to the next "<" that opens a tag or a comment.
    size_t Text(size_t i, int& mode, int& flags) {
        const size_t n = m_line.size();
        while (i < n) {
            const char16_t c = m_line[i];
            // An entity is & with one to nine word characters or # and then ;, so &nbsp; is six
            // units; otherwise & stays uncoloured and scanning goes on.
            if (c == '&') {
                size_t j = i + 1;
                while (j < n && j - i < 10 && (IsWordChar(m_line[j]) || m_line[j] == '#'))
                    ++j;
                if (j < n && m_line[j] == ';' && j > i + 1) {
                    Add(i, j + 1, SourceColour::Entity);
                    i = j + 1;
                    continue;
                }
            }
            if (c == '<') {
                // Whether the comment is a marker is decided here from what follows the opener and
                // holds until its "-->", even across lines.
                if (m_line.substr(i, 4) == u"<!--") {
                    mode = IsMarker(m_line, i + 4) ? kMarker : kComment;
                    Add(i, i + 4, mode == kMarker ? SourceColour::Marker : SourceColour::Comment);
                    return i + 4;
                }
                // An optional / and then a letter or ! start a tag name, so "<!DOCTYPE" and "</TD"
                // are tags while "< " or "<3" stay text.
                size_t j = i + 1;
                if (j < n && m_line[j] == '/')
                    ++j;
                if (j < n && (IsLetter(m_line[j]) || m_line[j] == '!')) {
                    const size_t nameStart = j;
                    while (j < n && (IsWordChar(m_line[j]) || m_line[j] == '!'))
                        ++j;
                    Add(i, j, SourceColour::Tag);
                    // The length test makes the name exactly script, so <SCRIPTS is an ordinary
                    // tag.
                    const bool closing = m_line[i + 1] == '/';
                    if (!closing && j - nameStart == 6 &&
                        StartsWithNoCase(m_line, nameStart, u"script"))
                        flags |= kOpensScript;
                    mode = kTag;
                    return j;
                }
            }
            ++i;
        }
        return i;
    }

    // Inside a tag: attribute names, values, and the ">" that ends it.
    size_t TagRest(size_t i, int& mode, int& flags) {
        const size_t n = m_line.size();
        // A quoted value without its closing quote on this line runs to the end and keeps the
        // quoted mode for the next line.
        if (mode == kTagDouble || mode == kTagSingle) {
            const char16_t quote = mode == kTagDouble ? '"' : '\'';
            const size_t end = m_line.find(quote, i);
            const size_t stop = end == std::u16string_view::npos ? n : end + 1;
            Add(i, stop, SourceColour::Value);
            if (end != std::u16string_view::npos)
                mode = kTag;
            return stop;
        }
        // For <TD a="x">, Text has coloured "<TD" (0 to 3). Here "a" at 4 is an Attribute, and
        // `="` at 5 starts a Value. The quoted case adds `x"` to it, giving one Value span of
        // length 4, and ">" at 9 is a Tag.
        while (i < n) {
            const char16_t c = m_line[i];
            // The > of a <SCRIPT tag turns kOpensScript into kScriptBody, so what follows, on this
            // line and later ones, is read as VBScript.
            if (c == '>') {
                Add(i, i + 1, SourceColour::Tag);
                if (flags & kOpensScript) {
                    flags = (flags & ~kOpensScript) | kScriptBody;
                    mode = kScriptCode;
                } else {
                    mode = (flags & kScriptBody) ? kScriptCode : kText;
                }
                return i + 1;
            }
            // A self-closing tag never opens a script body, even <SCRIPT ... />.
            if (c == '/' && i + 1 < n && m_line[i + 1] == '>') {
                Add(i, i + 2, SourceColour::Tag);
                flags &= ~kOpensScript;
                mode = (flags & kScriptBody) ? kScriptCode : kText;
                return i + 2;
            }
            // Spaces after = are coloured with it; an unquoted value stops at a space, tab or >,
            // leaving the > to end the tag on the next turn.
            if (c == '=') {
                size_t j = i + 1;
                while (j < n && m_line[j] == ' ')
                    ++j;
                if (j < n && (m_line[j] == '"' || m_line[j] == '\'')) {
                    Add(i, j + 1, SourceColour::Value);
                    mode = m_line[j] == '"' ? kTagDouble : kTagSingle;
                    return j + 1;
                }
                while (j < n && m_line[j] != ' ' && m_line[j] != '>' && m_line[j] != '\t')
                    ++j;
                Add(i, j, SourceColour::Value);
                i = j;
                continue;
            }
            if (IsLetter(c)) {
                size_t j = i;
                while (j < n && (IsWordChar(m_line[j]) || m_line[j] == '-' || m_line[j] == ':'))
                    ++j;
                Add(i, j, SourceColour::Attribute);
                i = j;
                continue;
            }
            ++i;
        }
        return i;
    }

    // VBScript up to "</SCRIPT": keywords, strings, comments.
    size_t ScriptCode(size_t i, int& mode, int& flags) {
        const size_t n = m_line.size();
        while (i < n) {
            const char16_t c = m_line[i];
            // Checked first and in any case. Only the eight units "</script" are coloured here.
            // The mode becomes kTag so TagRest colours up to ">", and with kScriptBody already
            // cleared that > returns to text.
            if (c == '<' && StartsWithNoCase(m_line, i, u"</script")) {
                flags &= ~kScriptBody;
                Add(i, i + 8, SourceColour::Tag);
                mode = kTag;
                return i + 8;
            }
            // The comment runs to the line's end, so nothing after it on that line is read, a
            // closing script tag included.
            if (c == '\'') {
                Add(i, n, SourceColour::Comment);
                return n;
            }
            // The HTML comment that hides a script from old browsers.
            if (c == '<' && m_line.substr(i, 4) == u"<!--") {
                // The mode stays script code, so code between this opener and "-->" is still
                // coloured as VBScript.
                Add(i, i + 4, SourceColour::Comment);
                i += 4;
                continue;
            }
            if (c == '-' && m_line.substr(i, 3) == u"-->") {
                Add(i, i + 3, SourceColour::Comment);
                i += 3;
                continue;
            }
            // A doubled "" stays inside the string, so "a""b" is one span of six units. With no
            // closing quote the string runs to the line's end, but the next line starts as code,
            // as no string mode exists.
            if (c == '"') {
                size_t j = i + 1;
                for (;;) {
                    j = m_line.find(u'"', j);
                    if (j == std::u16string_view::npos) {
                        j = n;
                        break;
                    }
                    if (j + 1 < n && m_line[j + 1] == '"') { // "" inside a string
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                Add(i, j, SourceColour::String);
                i = j;
                continue;
            }
            if (IsLetter(c)) {
                size_t j = i;
                while (j < n && IsWordChar(m_line[j]))
                    ++j;
                const std::u16string_view word = m_line.substr(i, j - i);
                // Rem as a whole word, in any case, comments out the rest of the line; Remark is
                // an ordinary word.
                if (StartsWithNoCase(word, 0, u"rem") && word.size() == 3) {
                    Add(i, n, SourceColour::Comment);
                    return n;
                }
                // A member after a point (p.Load) is no keyword.
                if ((i == 0 || m_line[i - 1] != '.') && IsKeyword(word))
                    Add(i, j, SourceColour::Keyword);
                i = j;
                continue;
            }
            ++i;
        }
        return i;
    }

    std::u16string_view m_line;
    std::vector<ColourSpan>& m_spans;
};

} // namespace

int ColourLine(std::u16string_view line, int state, std::vector<ColourSpan>& spans) {
    // Clearing first keeps Add from merging this line's first span into a span left from the line
    // before.
    spans.clear();
    return CLineColourer(line, spans).Run(state);
}
