// The colouring of a page's source: what each kind of text gets, and the
// state that carries comments, tags and scripts over line ends.
#include "editor/source_colouring.h"

#include "store/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The line with each coloured run written as [C:text], C the colour's letter.
std::string Marked(const std::string& utf8, int& state) {
    const std::u16string line = Utf8ToUtf16(utf8);
    std::vector<ColourSpan> spans;
    state = ColourLine(line, state, spans);
    static const char letters[] = "TAVCMKSE";
    std::u16string out;
    size_t at = 0;
    for (const ColourSpan& s : spans) {
        out += line.substr(at, s.start - at);
        out += u'[';
        out += static_cast<char16_t>(letters[static_cast<int>(s.colour)]);
        out += u':';
        out += line.substr(s.start, s.length);
        out += u']';
        at = s.start + s.length;
    }
    out += line.substr(at);
    return Utf16ToUtf8(out);
}

TEST(SourceColouring, EachKindOfTextGetsItsColourAndTheStateCarriesOverLineEnds) {
    struct Case {
        const char* line;
        const char* marked;
    };
    // One page, line after line: each starts from the state the last one left.
    const Case page[] = {
        {"<TD colspan=2 style=\"border:none;\">Итого&nbsp;</TD>",
         "[T:<TD] [A:colspan][V:=2] [A:style][V:=\"border:none;\"][T:>]Итого[E:&nbsp;][T:</TD>]"},
        {"<!--Поле: Sum--><DIV>", "[M:<!--Поле: Sum-->][T:<DIV>]"},
        {"<!--/Конец блока-->", "[M:<!--/Конец блока-->]"},
        {"<!-- просто", "[C:<!-- просто]"},
        {"комментарий --> a < b", "[C:комментарий -->] a < b"},
        {"<TABLE cellspacing=0", "[T:<TABLE] [A:cellspacing][V:=0]"},
        {"style=\"a;", "[A:style][V:=\"a;]"},
        {"b\">x", "[V:b\"][T:>]x"},
        {"<SCRIPT LANGUAGE=vbscript>", "[T:<SCRIPT] [A:LANGUAGE][V:=vbscript][T:>]"},
        {"Sub window_onload", "[K:Sub] window_onload"},
        {"  If x.Next Then s = \"a\"\"b\" ' end If",
         "  [K:If] x.Next [K:Then] s = [S:\"a\"\"b\"] [C:' end If]"},
        {"End Sub", "[K:End] [K:Sub]"},
        {"</SCRIPT>", "[T:</SCRIPT>]"},
        {"Sub is text again", "Sub is text again"},
    };
    int state = kColouringStart;
    for (const Case& c : page)
        EXPECT_EQ(Marked(c.line, state), c.marked) << c.line;
    EXPECT_EQ(state, kColouringStart);
}

} // namespace
