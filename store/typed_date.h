// Dates as people type them into a date field. A typed date is taken whole
// or refused: it never turns into some other date because the field was
// edited piece by piece.
#pragma once

#include <string_view>

// The forms taken: "31.03.2026", "31.3.26", "31/03/2026", "31-03-2026",
// "31 03 2026", "31032026" and "310326". A day alone ("31", "5") or a day
// and a month ("31.03", "3103") take the missing parts from `reference`, the
// date the field showed. A two-digit year is the one of the century nearest
// the reference year. False (and `date` untouched) for anything else: a day
// the month does not have, a month past 12, letters, a three-digit year.
bool ParseTypedDate(std::string_view text, double reference, double& date);
