// Text encodings of the books.
//
// Inside the program every text is UTF-8 in a std::string. The byte formats
// speak Windows-1251 (keys, text files, DOS files) and UTF-16LE (string
// values); these functions convert at those boundaries.
#pragma once

#include <string>
#include <string_view>

// Windows-1251 bytes to UTF-8. Every byte maps to one code point (the one
// unassigned byte 0x98 maps to U+0098), so the round trip is lossless.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 to Windows-1251. A character the code page cannot hold (and every
// malformed UTF-8 byte) becomes "?".
std::string Utf8ToAnsi(std::string_view utf8);

// The UTF-8 text as it comes back from a trip through Windows-1251: characters
// the code page cannot hold are replaced by "?".
std::string AnsiSafe(std::string_view utf8);
// Whether Windows-1251 holds the character (a code point of UTF-8).
bool InAnsi(char32_t cp);

// DOS (code page 866) bytes to UTF-8, as the text would read in Windows-1251:
// characters that code page lacks (box drawing and a few signs) become their
// nearest look-alike.
std::string OemToUtf8(std::string_view oem);

// UTF-16 and UTF-8. Unpaired surrogates survive both directions (they are
// written as three-byte sequences), so any UTF-16 value read from a file is
// stored again unchanged.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// `count` UTF-16 code units stored little-endian at `bytes`.
std::string Utf16LeToUtf8(const unsigned char* bytes, size_t count);

bool IsAscii(std::string_view text);

// Compares two UTF-8 texts by their Windows-1251 bytes (the sort order of
// names in the books). Returns <0, 0 or >0.
int CompareAnsi(std::string_view a, std::string_view b);

// Decodes one code point of UTF-8 at `pos` and advances it; a malformed byte
// yields U+FFFD and advances by one.
char32_t NextCodePoint(std::string_view utf8, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);
