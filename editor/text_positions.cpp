#include "editor/text_positions.h"

#include <algorithm>

CTextPositions::CTextPositions(std::string_view text) {
    m_editorAt.resize(text.size() + 1);
    uint32_t pos = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        uint32_t units = 1;
        if (c >= 0xF0)
            len = 4, units = 2; // beyond the basic plane: a surrogate pair
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0 || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            len = 2; // a two-byte letter, or CR LF as one line break
        len = std::min(len, text.size() - i);
        for (size_t k = 0; k < len; ++k)
            m_editorAt[i + k] = pos;
        pos += units;
        i += len;
    }
    m_editorAt[text.size()] = pos;
}

size_t CTextPositions::ToEditor(size_t byte) const {
    return m_editorAt[std::min(byte, m_editorAt.size() - 1)];
}

size_t CTextPositions::ToByte(size_t editor) const {
    // The first byte whose position is `editor`: the start of that character.
    auto it = std::lower_bound(m_editorAt.begin(), m_editorAt.end(),
                               static_cast<uint32_t>(std::min<size_t>(editor, EditorLength())));
    return static_cast<size_t>(it - m_editorAt.begin());
}
