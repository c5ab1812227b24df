#include "store/typed_text.h"

#include "store/codepage.h"
#include "store/format.h"
#include "store/prompt.h"

#include <algorithm>
#include <vector>

std::string UnstorableCharacters(std::string_view text) {
    std::vector<char32_t> seen;
    std::string named;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = NextCodePoint(text, pos);
        const bool control = cp < 0x20 || cp == 0x7F;
        if ((!control && InAnsi(cp)) || std::find(seen.begin(), seen.end(), cp) != seen.end())
            continue;
        seen.push_back(cp);
        if (!named.empty())
            named += ", ";
        if (control) {
            named += "код " + std::to_string(static_cast<unsigned>(cp));
        } else {
            named += "«";
            AppendUtf8(named, cp);
            named += "»";
        }
        // A pasted page of foreign text needs no list of every letter.
        if (seen.size() == 10) {
            named += "...";
            break;
        }
    }
    return named;
}

bool CheckTypedText(std::string_view text, std::string_view field, IPrompt& prompt) {
    const std::string bad = UnstorableCharacters(text);
    if (bad.empty())
        return true;
    std::string caption(field);
    std::erase(caption, '&');
    prompt.Error(FormatMessage("Поле \"%s\" содержит знаки, которые нельзя записать в книги: %s.\n"
                               "Удалите или замените их.",
                               {caption, bad}));
    return false;
}

bool CheckTypedAmount(std::string_view text, std::string_view field, Currency& amount,
                      IPrompt& prompt) {
    amount = Currency{};
    if (MoneyFieldText(text).empty())
        return true;
    if (ReadMoneyText(text, amount))
        return true;
    std::string caption(field);
    std::erase(caption, '&');
    prompt.Error(FormatMessage("Неверная сумма в поле \"%s\"", {caption}));
    return false;
}
