// The text of page files and style sheets as the browser gets it.
//
// Pages of the program folder are Windows-1251 text unless they declare
// another encoding (a byte-order mark, or a charset in a META element near
// the start). The browser is given them as UTF-8 with a byte-order mark, which
// outranks whatever encoding the page still declares inside.
#pragma once

#include <string>
#include <string_view>

// The encoding a page file declares, as a lower-case label ("utf-8",
// "utf-16le", "utf-16be", or the META's own label); "" when it declares none.
std::string DeclaredCharset(std::string_view bytes);

// Decodes the bytes of a text in the encoding given by its label (the
// Windows-1251 family, UTF-8, UTF-16, IBM866, ISO-8859-1); an empty label is
// Windows-1251. False for a label this function does not know.
bool DecodeText(std::string_view bytes, std::string_view charset, std::string& utf8);

// The encoding of a style sheet: its byte-order mark or @charset rule.
std::string StyleSheetCharset(std::string_view bytes);

// The text of a page as the browser runs it: its VBScript translated to
// JavaScript (the browser has no VBScript of its own).
std::string PreparePageText(std::string_view utf8);

// The UTF-8 byte-order mark that starts every text served to the browser.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
