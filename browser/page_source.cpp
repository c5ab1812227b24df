/*
 * Finds the character set of a page or style sheet from its leading bytes and converts the text to
 * UTF-8. DeclaredCharset and StyleSheetCharset give a label, and a byte-order mark wins over any
 * declaration. DecodeText turns the bytes into UTF-8 for the labels it knows and returns false for
 * any other label, so that the caller can use another converter. PreparePageText hands decoded
 * page text to the VBScript page translator.
 */
#include "browser/page_source.h"

#include "store/codepage.h"
#include "vbscript/vbs_translator.h"

#include <algorithm>

namespace {

// Lower-cases ASCII letters only; bytes of multibyte characters are left alone, so offsets found
// in the result hold for the original bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

// It is called on lower-cased text, so only lower-case letters are listed; a label ends at the
// first other character, such as a quote, ";" or a blank.
bool IsLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' ||
           c == '.';
}

// A byte-order mark names the encoding outright.
std::string BomCharset(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return "utf-8";
    if (bytes.starts_with("\xFF\xFE"))
        return "utf-16le";
    if (bytes.starts_with("\xFE\xFF"))
        return "utf-16be";
    return {};
}

// The label after "charset" (and blanks, "=" and a quote) at `at`.
std::string LabelAt(const std::string& text, size_t at) {
    // For a tag holding charset="windows-1251" and called just past the word, this skips the = and
    // the quote, and the label ends at the closing quote: "windows-1251".
    while (at < text.size() && (text[at] == ' ' || text[at] == '=' || text[at] == '"' ||
                                text[at] == '\'' || text[at] == '\t'))
        ++at;
    size_t end = at;
    while (end < text.size() && IsLabelChar(text[end]))
        ++end;
    return text.substr(at, end - at);
}

// Each pair of bytes becomes one UTF-16 unit in the given byte order: little-endian 0x41 0x00
// gives U+0041. An odd last byte is dropped.
std::string Utf16ToUtf8Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    return Utf16ToUtf8(units);
}

} // namespace

std::string DeclaredCharset(std::string_view bytes) {
    if (std::string bom = BomCharset(bytes); !bom.empty())
        return bom;
    // As browsers do, only the first kilobyte is looked at, and only META
    // elements in it.
    std::string head = Lower(bytes.substr(0, 1024));
    // Each step searches on past the "<meta" just found; a META cut off at the end of the kilobyte
    // is searched up to where the text stops.
    for (size_t meta = head.find("<meta"); meta != std::string::npos;
         meta = head.find("<meta", meta + 5)) {
        size_t end = head.find('>', meta);
        std::string tag =
            head.substr(meta, end == std::string::npos ? std::string::npos : end - meta);
        // The first "charset" in the tag counts, whether it is the charset attribute or part of
        // content="text/html; charset=..."; a META with an empty label is passed over.
        size_t at = tag.find("charset");
        if (at == std::string::npos)
            continue;
        std::string label = LabelAt(tag, at + 7);
        if (!label.empty())
            return label;
    }
    return {};
}

std::string StyleSheetCharset(std::string_view bytes) {
    if (std::string bom = BomCharset(bytes); !bom.empty())
        return bom;
    // Only a rule at the very start of the sheet, written with one blank and a double quote, is
    // taken.
    constexpr std::string_view kRule = "@charset \"";
    if (bytes.starts_with(kRule)) {
        size_t end = bytes.find('"', kRule.size());
        if (end != std::string_view::npos)
            return Lower(bytes.substr(kRule.size(), end - kRule.size()));
    }
    return {};
}

bool DecodeText(std::string_view bytes, std::string_view charset, std::string& utf8) {
    const std::string label = Lower(charset);
    // An empty label (nothing declared) is read with AnsiToUtf8, like the windows-1251 labels.
    if (label.empty() || label == "windows-1251" || label == "cp1251" || label == "x-cp1251" ||
        label == "win-1251") {
        utf8 = AnsiToUtf8(bytes);
    } else if (label == "utf-8" || label == "utf8") {
        if (bytes.starts_with(kUtf8Bom))
            bytes.remove_prefix(kUtf8Bom.size());
        utf8 = std::string(bytes);
    } else if (label == "utf-16" || label == "utf-16le" || label == "unicode") {
        if (bytes.starts_with("\xFF\xFE"))
            bytes.remove_prefix(2);
        utf8 = Utf16ToUtf8Bytes(bytes, false);
    } else if (label == "utf-16be") {
        if (bytes.starts_with("\xFE\xFF"))
            bytes.remove_prefix(2);
        utf8 = Utf16ToUtf8Bytes(bytes, true);
    } else if (label == "ibm866" || label == "cp866" || label == "866") {
        utf8 = OemToUtf8(bytes);
    } else if (label == "iso-8859-1" || label == "latin1" || label == "us-ascii" ||
               label == "ascii") {
        // Each byte becomes the code point of the same number, so ASCII labels are read as
        // Latin-1.
        utf8.clear();
        for (unsigned char c : bytes)
            AppendUtf8(utf8, c);
    } else {
        // An unknown label is left to the caller, with utf8 unchanged.
        return false;
    }
    return true;
}

std::string PreparePageText(std::string_view utf8) {
    return VbsTranslatePage(utf8);
}
