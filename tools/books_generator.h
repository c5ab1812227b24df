// A deterministic, realistic set of books of any size, for the benchmark and
// for cross-checking the turnovers with other double-entry tools.
#pragma once

#include "store/variant_tree.h"

#include <string>

struct CGeneratorSettings {
    int operations = 10000;
    int accounts = 500; // lines of the chart: accounts and subaccounts
    int journals = 5;
    int year = 2024;
};

// Fills `books` (emptied first): a chart with subaccounts and analytic
// subaccounts, initial balances at 1 January, journals with operation types
// whose posting types carry factors such as 1, 0,5, 18% and 1/3, and the
// operations spread over the year in date order with their analytic choices.
// The reporting period is the second quarter, so that the months before it
// are carried into its opening balances. The same settings give the same
// books.
void GenerateBooks(const CGeneratorSettings& settings, CVariantTree& books);

// The ".vek" file form: the leading string "Zorna 3.0" and the store.
bool ReadBooksFile(const std::string& path, CVariantTree& books);
bool WriteBooksFile(const std::string& path, const CVariantTree& books);
