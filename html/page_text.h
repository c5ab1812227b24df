// The text of a page file and the places in it that the program reads and
// rewrites: tag contents, the integrity comment after "</BODY>".
//
// Page files are Windows-1251 text files with CR LF line ends. In memory a
// page is one UTF-8 text in which every line ends with CR LF, exactly as the
// editor shows it. Every position taken or returned here is a byte offset into
// that UTF-8 text.
#pragma once

#include "store/prompt.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads a Windows-1251 text file line by line and joins the lines, each
// followed by CR LF, into UTF-8 text (a line may end with LF or CR LF on disk).
bool ReadTextFile(const std::string& path, std::string& utf8);

// Writes UTF-8 text as a Windows-1251 text file: the text is cut at each line
// end (CR LF or a lone LF) and every line is written with CR LF; a last piece
// without a line end is written only when it is not empty.
bool WriteTextFile(const std::string& path, std::string_view utf8);

// Byte range [begin, end) of a part of a page; `found` is false when one of
// the texts that bound it is missing.
struct TextSpan {
    bool found = false;
    size_t begin = 0;
    size_t end = 0;
    size_t size() const { return end - begin; }
};

// The content of an element: after `open` (such as "<BODY") the next ">",
// then everything up to the next `close` (such as "</BODY>"). Searches from
// `from`; with `ignoreCase` the tags match in any case (ASCII letters only).
TextSpan FindTagContent(std::string_view text, std::string_view open, std::string_view close,
                        size_t from = 0, bool ignoreCase = false);

// Case-insensitive find for ASCII tag names (Cyrillic letters must match
// exactly). Returns npos when absent.
size_t FindNoCase(std::string_view text, std::string_view what, size_t from = 0);

// Integrity sum of a page: over the Windows-1251 bytes of the body, each a
// signed byte weighted by its position, wrapping like a 32-bit integer.
int32_t IntegritySum(std::string_view pageText);

// The text stored in the comment after "</BODY>" ("" when there is none).
std::string StoredIntegrityValue(std::string_view pageText);

// True when the stored value is exactly the decimal absolute value of the sum.
bool PassesIntegrityCheck(std::string_view pageText);

// The check made before a report or document page is shown. The page authors
// may name the folder in which they write pages (`uncheckedDir`, the setting
// "UncheckedPageDir"); pages of a program folder that is exactly that folder
// are not checked. With no such folder named every page is checked. A page
// that fails is refused with kMsgPageChanged (its full path in place of %s).
extern const char* const kMsgPageChanged;
bool CheckPageIntegrity(std::string_view pageText, const std::string& pagePath,
                        std::string_view programDir, std::string_view uncheckedDir,
                        IPrompt& prompt);

// Decimal text of the absolute value of the integrity sum, the value a sealed
// page carries.
std::string IntegrityValueText(std::string_view pageText);

// Writes the right integrity comment right after "</BODY>": the value of a
// comment that directly follows the tag is replaced, otherwise a comment is
// inserted there. Returns false (text unchanged) when the page has no
// "</BODY>".
bool SealPage(std::string& pageText);
