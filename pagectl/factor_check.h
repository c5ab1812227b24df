// The page control's complaints about posting factors it cannot read: the
// program reads such a factor silently (as the factor parser says), the page
// control tells the user once per computation of the sheet.
#pragma once

#include "store/prompt.h"
#include "store/variant_tree.h"

#include <string_view>

// 0 for a readable factor; otherwise the number of the complaint: 1 the
// number of a percentage, 2 the numerator of a fraction, 3 its denominator,
// 4 a denominator that reads as "0", 5 a plain number.
int FactorStringError(std::string_view factor);

// Shows "Ошибка #N в функции FactorString()" for each posting type of the
// books whose factor has complaint N.
void ReportFactorErrors(const CVariantTree& books, IPrompt& prompt);
