// The page set-up of printed pages: what the page control's SetMargins
// writes into the browser's page set-up key of the registry, read back for
// printing.
#pragma once

#include <string_view>

inline constexpr std::string_view kBrowserPageSetupKey =
    "Software\\Microsoft\\Internet Explorer\\PageSetup";

struct PrintPageSetup {
    // Margins in inches; the browser's own defaults until a page sets them.
    double left = 0.75, right = 0.75, top = 0.75, bottom = 0.75;
    bool landscape = false;
};

// The current user's page set-up; a value that is missing or no number
// keeps its default.
PrintPageSetup ReadPrintPageSetup();
