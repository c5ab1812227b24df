// The dates of the books the user sets by dialog: the date of the initial
// balances ("_Date0") and the default reporting period ("_Date1", "_Date2"),
// with the checks made before they are written, and the month sliders of
// those dialogs.
#pragma once

#include "store/prompt.h"

class CVekDoc;

int MonthOf(double date);
// The first day of `month` in the year of `date`.
double FirstDayOfMonth(double date, int month);
// The last day of `month` in the year of `date`, by the calendar (28 or 29
// for February as the year is a leap year or not).
double LastDayOfMonth(double date, int month);

// OK of the begin-date dialog. Returns false, after the message, when the
// date is refused (the dialog stays open); true when the dialog may close,
// the date written or unchanged.
bool SetBeginDate(CVekDoc& doc, IPrompt& prompt, double date);

// OK of the default reporting period dialog; `firstEdition` adds the check
// against the date of the initial balances. Returns false, after the
// message, when refused; true when the dates were written (those that changed).
bool SetDefaultPeriod(CVekDoc& doc, bool firstEdition, IPrompt& prompt, double start, double end);
