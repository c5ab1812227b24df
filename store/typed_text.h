// Texts typed into the fields of the dialogs, checked before the books keep
// them.
//
// The books give every text back as Windows-1251 holds it (keys, text files,
// the lists and the pages all read it so), so a character that code page
// lacks, an emoji or a Chinese letter, would come back as "?" and the books
// would show something other than what was typed and taken. Control
// characters have no place in a one-line field: they print as boxes and cut
// the text files. Both are refused with a message that names the field and
// the characters, instead of being stored and shown changed.
#pragma once

#include "store/variant.h"

#include <string>
#include <string_view>

class IPrompt;

// The characters of `text` that cannot be stored, each once in the order of
// their first appearance, as the message names them ("«😀», «中», код 7");
// empty when the whole text can be stored.
std::string UnstorableCharacters(std::string_view text);

// True when `text` can be stored as typed; otherwise the message naming the
// field (its caption without the "&" of its key) and false.
bool CheckTypedText(std::string_view text, std::string_view field, IPrompt& prompt);

// An amount typed into the field `field`: blanks alone are 0; otherwise the
// text must read whole as money (ReadMoneyText), else "Неверная сумма в поле
// "..."" and false. The amount read is the one to store, so that the check
// and what is stored never differ.
bool CheckTypedAmount(std::string_view text, std::string_view field, Currency& amount,
                      IPrompt& prompt);
