#include "store/typed_date.h"

#include "store/trim.h"
#include "store/variant.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool IsSeparator(char c) {
    return c == '.' || c == ',' || c == '/' || c == '-';
}

int Number(const std::string& digits) {
    return std::atoi(digits.c_str());
}

// A year typed with two digits: of the century that brings it nearest the
// reference year ("26" in 2026 is 2026, "99" is 1999).
int FullYear(int twoDigits, int referenceYear) {
    const int century = referenceYear / 100 * 100;
    int best = century + twoDigits;
    for (int candidate : {century - 100 + twoDigits, century + 100 + twoDigits})
        if (std::abs(candidate - referenceYear) < std::abs(best - referenceYear))
            best = candidate;
    return best;
}

// The runs of digits between separators; false when anything else is typed
// or two separators follow each other (blanks around a separator are
// allowed, a blank alone separates too).
bool SplitParts(std::string_view text, std::vector<std::string>& parts) {
    std::string current;
    bool separated = true; // nothing but the start or one separator since the last part
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            current += c;
            continue;
        }
        if (c == ' ') {
            if (!current.empty()) {
                parts.push_back(current);
                current.clear();
                separated = false;
            }
            continue;
        }
        if (!IsSeparator(c))
            return false;
        if (!current.empty()) {
            parts.push_back(current);
            current.clear();
        } else if (separated) {
            return false; // a separator first, or two in a row
        }
        separated = true;
    }
    if (!current.empty())
        parts.push_back(current);
    return !parts.empty();
}

} // namespace

bool ParseTypedDate(std::string_view text, double reference, double& date) {
    text = Trim(text, blank::kWhite);
    std::vector<std::string> parts;
    if (!SplitParts(text, parts) || parts.size() > 3)
        return false;
    DateParts ref;
    if (!DecodeDate(reference, ref))
        DecodeDate(0, ref);
    std::string day, month, year;
    if (parts.size() == 1) {
        // Digits without separators: ddmmyyyy, ddmmyy, ddmm, or the day.
        const std::string& d = parts[0];
        switch (d.size()) {
        case 1:
        case 2:
            day = d;
            break;
        case 4:
            day = d.substr(0, 2), month = d.substr(2);
            break;
        case 6:
        case 8:
            day = d.substr(0, 2), month = d.substr(2, 2), year = d.substr(4);
            break;
        default:
            return false;
        }
    } else {
        day = parts[0];
        month = parts[1];
        if (parts.size() == 3)
            year = parts[2];
        if (day.size() > 2 || month.size() > 2)
            return false;
    }
    int y = ref.year;
    if (year.size() == 2)
        y = FullYear(Number(year), ref.year);
    else if (year.size() == 4)
        y = Number(year);
    else if (!year.empty())
        return false;
    const int m = month.empty() ? ref.month : Number(month);
    const int dd = Number(day);
    double result = 0;
    if (m < 1 || m > 12 || dd < 1 || !EncodeDate(y, m, dd, result))
        return false;
    date = result;
    return true;
}
