/*
 * Builds the printing page set-up from the current user's page set-up values in the registry,
 * keeping each default whose value is absent or not a number.
 */
#include "system/print_setup.h"

#include "store/trim.h"
#include "system/registry.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

void ReadMargin(std::string_view name, double& inches) {
    auto text = CRegistry::GetString(RegRoot::CurrentUser, kBrowserPageSetupKey, name);
    if (!text)
        return;
    std::string_view s = *text;
    s = Trim(s, blank::kSpace);
    double value = 0;
    // The whole trimmed text must parse: "0.5" sets 0.5, while "0,5" stops at the comma and keeps
    // the default.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A margin is never negative, and no sheet is a hundred inches wide.
    if (ec == std::errc() && end == s.data() + s.size() && std::isfinite(value) && value >= 0 &&
        value < 100)
        inches = value;
}

} // namespace

PrintPageSetup ReadPrintPageSetup() {
    PrintPageSetup setup;
    ReadMargin("margin_left", setup.left);
    ReadMargin("margin_right", setup.right);
    ReadMargin("margin_top", setup.top);
    ReadMargin("margin_bottom", setup.bottom);
    auto orientation =
        CRegistry::GetString(RegRoot::CurrentUser, kBrowserPageSetupKey, "orientation");
    // Only the text "2" means landscape; a missing value or any other text leaves portrait.
    setup.landscape = orientation && *orientation == "2";
    return setup;
}
