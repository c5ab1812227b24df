// The colouring of a page's source, line by line: tags, attribute names,
// values, comments, the element markers of the layout (comments of their
// own), and the keywords, strings and comments of VBScript inside script
// blocks. A line is coloured from the state the line before left, so an
// editor colours again only the lines a change touches (and the following
// ones while the state they start with changes).
//
// Lines are UTF-16, as an editor keeps them; spans are in UTF-16 units.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class SourceColour : uint8_t {
    Tag,       // "<TABLE", "</TD>", ">"
    Attribute, // cellspacing
    Value,     // =0, ="border:none;"
    Comment,   // <!-- ... -->
    Marker,    // <!--Поле: Sum--> and the other comments of the layout
    Keyword,   // VBScript: Sub, If, End ...
    String,    // VBScript: "text"
    Entity,    // &nbsp;
};

struct ColourSpan {
    uint32_t start;
    uint32_t length;
    SourceColour colour;
    bool operator==(const ColourSpan&) const = default;
};

// The state at the start of a page.
inline constexpr int kColouringStart = 0;

// Colours one line; returns the state the next line starts with. `spans`
// is cleared first; uncoloured text has no span.
int ColourLine(std::u16string_view line, int state, std::vector<ColourSpan>& spans);
