/*
 * Turns an entry of a list of pages into the byte block the clipboard carries and back, and gives
 * the text of a page file in the form such a block holds. WritePageEntryBlock and
 * ReadPageEntryBlock mirror each other: first the name, then the texts in order.
 */
#include "html/page_entry_block.h"

#include "html/page_text.h"
#include "store/bytes.h"

std::string WritePageEntryBlock(const CPageEntryBlock& block) {
    CByteWriter out;
    out.ansiString(block.name);
    for (const std::string& text : block.texts)
        out.ansiString(text);
    return std::move(out.buffer());
}

bool ReadPageEntryBlock(std::string_view bytes, size_t textCount, CPageEntryBlock& out) {
    CByteReader in(bytes);
    // Built aside and moved into `out` only on success, so `out` keeps its old value when the
    // block is cut short.
    CPageEntryBlock block;
    block.name = in.ansiString();
    for (size_t i = 0; i < textCount && in.ok(); ++i)
        block.texts.push_back(in.ansiString());
    if (!in.ok())
        return false;
    out = std::move(block);
    return true;
}

bool ReadPageFileText(const std::string& path, std::string& text) {
    std::string crlf;
    if (!ReadTextFile(path, crlf))
        return false;
    // Every line of the text read ends with CR LF.
    text.clear();
    text.reserve(crlf.size());
    size_t pos = 0;
    while (pos < crlf.size()) {
        const size_t end = crlf.find("\r\n", pos);
        if (end == std::string::npos) {
            text.append(crlf, pos);
            break;
        }
        // Each CR LF pair becomes one line feed: "a\r\nb\r\n" gives "a\nb\n".
        text.append(crlf, pos, end - pos);
        text += '\n';
        pos = end + 2;
    }
    return true;
}
