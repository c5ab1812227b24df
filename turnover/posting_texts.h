// Account texts of the sides of postings ("60-01", "41-ТоварА"), as the
// journal shows them, for cards and exports that list many postings: each
// account and analytic subaccount is formatted once.
#pragma once

#include "store/books.h"

#include <map>
#include <string>
#include <utility>

class CPostingTexts {
public:
    CPostingTexts(const CVariantTree& books, bool threeDigits)
        : m_books(books), m_threeDigits(threeDigits) {}

    // Side of posting type `postingPos` of the operation at `operationPos` in
    // journal `journal` (an identifier).
    const std::string& Of(int journal, int operationPos, int postingPos, PostingSide side) {
        const CPostingAccount a =
            ResolvePostingAccount(m_books, journal, operationPos, postingPos, side);
        auto [it, added] = m_texts.try_emplace({a.account, a.analytic});
        if (added)
            it->second = a.analytic < 0
                             ? AccountCodeOf(m_books, a.account, m_threeDigits)
                             : AccountCodeOf(m_books, a.account, a.analytic, m_threeDigits);
        return it->second;
    }

private:
    const CVariantTree& m_books;
    bool m_threeDigits;
    std::map<std::pair<int, int>, std::string> m_texts;
};
