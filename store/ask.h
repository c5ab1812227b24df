// Questions whose "Да" destroys or discards something of the books (delete,
// zero the sums, change postings that operations already use). They carry
// the warning sign, and a message box shows a warning question with "Нет" as
// the button Enter presses: a hurried Enter keeps the data.
#pragma once

#include "store/prompt.h"

#include <string>

inline bool AskToDestroy(IPrompt& prompt, const std::string& question) {
    return prompt.Show(question, MsgButtons::YesNo, MsgIcon::Exclamation) == MsgAnswer::Yes;
}
