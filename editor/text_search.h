// Find and replace in the source editor's text. Texts are UTF-8; positions
// are byte offsets. Without match case both texts are compared in small
// letters (Latin and Cyrillic, Ё and the other letters of Windows-1251 among
// them).
#pragma once

#include "store/prompt.h"

#include <cstddef>
#include <string>
#include <string_view>

// The text in small letters; every character keeps its length in bytes.
std::string LowerCaseText(std::string_view text);

// The first occurrence of `what` at or after `from`; npos when there is none
// (or `what` is empty).
size_t FindText(std::string_view text, std::string_view what, size_t from, bool matchCase);
// Whether `selected` is `what` by the same rule.
bool SameText(std::string_view selected, std::string_view what, bool matchCase);

// "Фрагмент текста \"%s\" не найден" (information icon).
extern const char* const kMsgFragmentNotFound;
// "Заменено %d фрагментов текста" (information icon).
extern const char* const kMsgReplacedCount;

// Replaces every occurrence of `what` in `text` by `with`, from left to
// right, each search resuming after the replacement just made. Returns the
// number replaced.
int ReplaceAll(std::string& text, std::string_view what, std::string_view with, bool matchCase);

// Replace all inside an element: the element's text trimmed of spaces, CR and
// LF at both ends, replaced case-sensitively; the count is reported (or that
// nothing was found, and `element` stays as it was). Returns the count.
int ReplaceAllInElement(std::string& element, std::string_view what, std::string_view with,
                        IPrompt& prompt);
// The report after a replace all: the count, or that nothing was found.
void ReportReplaced(int count, std::string_view what, IPrompt& prompt);
