// Sums of money that never wrap. A total beyond the range of currency is
// refused or shown as an error; it must never come out as some other amount
// (two balances of 600 000 000 000 000 are not «-644 674 407 370 955,16»).
#pragma once

#include "store/format.h"
#include "store/variant.h"

#include <optional>
#include <string>

// Adds `amount` to `to`; false, with `to` unchanged, when the sum does not fit.
[[nodiscard]] inline bool TryAddMoney(Currency& to, Currency amount) {
    int64_t sum = 0;
    if (__builtin_add_overflow(to.raw, amount.raw, &sum))
        return false;
    to.raw = sum;
    return true;
}

// A running total: empty from the first term that takes it beyond the range.
using MoneySum = std::optional<Currency>;

inline void AddMoney(MoneySum& total, Currency amount) {
    if (total && !TryAddMoney(*total, amount))
        total.reset();
}

// The money text of a total, or the error mark of an amount that cannot be
// shown.
inline constexpr const char* kBadMoneyText = "***,**";
inline std::string FormatMoney(const MoneySum& total) {
    return total ? FormatMoney(*total) : kBadMoneyText;
}
