/*
 * Colours the page source block by block. The constructor fills one format per SourceColour.
 * highlightBlock asks ColourLine for the spans of one line and applies the matching formats. The
 * state returned for each block is passed to the next one, so constructs that run over several
 * lines keep their colour.
 */
#include "views/editor/html_highlighter.h"

#include "editor/source_colouring.h"

#include <string_view>
#include <vector>

CHtmlHighlighter::CHtmlHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    // m_formats is indexed by the SourceColour value. A colour without a call here keeps an empty
    // format, and an invalid back colour leaves the background untouched.
    auto format = [this](SourceColour colour, QColor ink, bool bold = false,
                         QColor back = QColor()) {
        QTextCharFormat& f = m_formats[static_cast<size_t>(colour)];
        f.setForeground(ink);
        if (bold)
            f.setFontWeight(QFont::Bold);
        if (back.isValid())
            f.setBackground(back);
    };
    format(SourceColour::Tag, QColor(0, 0, 160));
    format(SourceColour::Attribute, QColor(160, 60, 0));
    format(SourceColour::Value, QColor(0, 110, 0));
    format(SourceColour::Comment, QColor(120, 120, 120));
    // The element markers stand out: they are what the tree is made of.
    format(SourceColour::Marker, QColor(140, 0, 140), true, QColor(250, 235, 250));
    format(SourceColour::Keyword, QColor(0, 0, 255), true);
    format(SourceColour::String, QColor(163, 21, 21));
    format(SourceColour::Entity, QColor(128, 64, 0));
}

void CHtmlHighlighter::highlightBlock(const QString& text) {
    // The span vector is kept between calls, so each line does not allocate a new one.
    static thread_local std::vector<ColourSpan> spans;
    // Qt gives -1 for the first block or one that has no state yet; such a block starts from
    // kColouringStart.
    const int previous = previousBlockState();
    const int state =
        ColourLine(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<size_t>(text.size())),
                   previous < 0 ? kColouringStart : previous, spans);
    for (const ColourSpan& span : spans)
        setFormat(static_cast<int>(span.start), static_cast<int>(span.length),
                  m_formats[static_cast<size_t>(span.colour)]);
    // When this state differs from the one stored before, QSyntaxHighlighter colours the following
    // block again, so a change spreads only as far as the state changes.
    setCurrentBlockState(state);
}
