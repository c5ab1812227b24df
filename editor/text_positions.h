// Positions in a page text as the core counts them (byte offsets into UTF-8
// with CR LF line ends) and as a text editor counts them (UTF-16 units, one
// per line break). The element tree, the import and find give byte offsets;
// the editor shows and selects by its own positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CTextPositions {
public:
    // `text` need not outlive the map. A line break is CR LF, a lone CR or a
    // lone LF.
    explicit CTextPositions(std::string_view text);

    // The editor's position of a byte offset (an offset inside a character
    // or between the CR and LF of a line break gives the position of that
    // character or line break; past the end gives the end).
    size_t ToEditor(size_t byte) const;
    // The byte offset of an editor position (past the end gives the end).
    size_t ToByte(size_t editor) const;
    size_t EditorLength() const { return m_editorAt.empty() ? 0 : m_editorAt.back(); }

private:
    // m_editorAt[b]: the editor's position of byte b (one more entry for the end).
    std::vector<uint32_t> m_editorAt;
};
