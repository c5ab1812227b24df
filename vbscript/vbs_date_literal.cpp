// Date literals of VBScript: #1/2/2004#, #2004-01-02 10:30#, #10:30 PM#.
#include "vbscript/vbs_parser.h"

#include "store/variant.h"

#include <cctype>

// Reads at most five digits, leaving any further digit unread at pos. It returns false when no
// digit is there, and pos then stays where it was.
static bool ReadInt(std::string_view s, size_t& pos, int& value) {
    size_t start = pos;
    value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 5)
        value = value * 10 + (s[pos++] - '0');
    return pos > start;
}

static void SkipBlanks(std::string_view s, size_t& pos) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
}

// On success date holds an OLE date value. A literal with only a time gives the fraction of a day
// alone.
bool VbsDateLiteral(std::string_view s, double& date) {
    DateParts parts;
    size_t pos = 0;
    SkipBlanks(s, pos);
    bool haveDate = false;
    // A date part: m/d/y, m-d-y or y-m-d (literals are always in US order).
    size_t save = pos;
    int a, b, c;
    // When the first number is not followed by '/' or '-', it is not a date part, and pos goes
    // back to save so the same digits are read as the hour.
    if (ReadInt(s, pos, a) && pos < s.size() && (s[pos] == '/' || s[pos] == '-')) {
        char sep = s[pos++];
        if (!ReadInt(s, pos, b))
            return false;
        if (pos < s.size() && s[pos] == sep) {
            ++pos;
            if (!ReadInt(s, pos, c))
                return false;
        } else {
            return false; // "1/2" without a year is not accepted here
        }
        // y-m-d is chosen only when the first number exceeds 31. For "2004-01-02", a is 2004, so
        // the year is 2004, the month 1 and the day 2. For "1/2/04", the month is 1 and the day 2.
        if (pos - save >= 4 && a > 31) { // y-m-d
            parts.year = a;
            parts.month = b;
            parts.day = c;
        } else {
            parts.month = a;
            parts.day = b;
            // Years below 30 become 20xx and other years below 100 become 19xx. For example, 4
            // gives 2004, 45 gives 1945, and 2004 stays as it is.
            parts.year = c < 30 && c < 100 ? 2000 + c : (c < 100 ? 1900 + c : c);
        }
        haveDate = true;
    } else {
        pos = save;
    }
    SkipBlanks(s, pos);
    bool haveTime = false;
    if (pos < s.size()) {
        int h, m = 0, sec = 0;
        if (!ReadInt(s, pos, h))
            return false;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!ReadInt(s, pos, m))
                return false;
            if (pos < s.size() && s[pos] == ':') {
                ++pos;
                if (!ReadInt(s, pos, sec))
                    return false;
            }
        }
        SkipBlanks(s, pos);
        // Anything left after the time must be AM or PM; another word fails the literal.
        if (pos + 1 < s.size() + 1 && pos < s.size()) {
            std::string suffix;
            for (; pos < s.size(); ++pos)
                suffix += static_cast<char>(std::toupper(static_cast<unsigned char>(s[pos])));
            while (!suffix.empty() && suffix.back() == ' ')
                suffix.pop_back();
            // For "10:30 PM", h becomes 22. "12 AM" becomes hour 0, and "12 PM" stays 12.
            if (suffix == "PM" && h < 12)
                h += 12;
            else if (suffix == "AM" && h == 12)
                h = 0;
            else if (suffix != "AM" && suffix != "PM")
                return false;
        }
        if (h > 23 || m > 59 || sec > 59)
            return false;
        parts.hour = h;
        parts.minute = m;
        parts.second = sec;
        haveTime = true;
    }
    if (!haveDate && !haveTime)
        return false;
    if (!haveDate) {
        // For "#10:30 PM#", the value is (22·3600 + 30·60)/86400 = 81000/86400 = 0.9375.
        date = (parts.hour * 3600 + parts.minute * 60 + parts.second) / 86400.0;
        return true;
    }
    return EncodeDateTime(parts, date);
}
