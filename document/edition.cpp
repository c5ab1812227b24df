/*
 * Chooses the edition: a recognised command-line value first, then the compiled marker's first
 * letter, then the settings value.
 */
#include "document/edition.h"

#ifndef VEK_EDITION_MARKER
#define VEK_EDITION_MARKER "zXXXX"
#endif

std::string_view EditionMarker() {
    return VEK_EDITION_MARKER;
}

std::optional<bool> EditionOfOption(std::string_view value) {
    if (value == "zorna" || value == "Зорна")
        return true;
    if (value == "vedomir" || value == "qm" || value == "Ведомир")
        return false;
    return std::nullopt;
}

bool ChooseFirstEdition(std::string_view marker, const std::optional<std::string>& option,
                        const std::optional<std::string>& settingsValue) {
    if (option) {
        if (auto first = EditionOfOption(*option))
            return *first;
    }
    // Only a five-character marker decides; the fallback "zXXXX" gives the first edition.
    if (marker.size() == 5 && marker[0] == 'z')
        return true;
    if (marker.size() == 5 && marker[0] == 'q')
        return false;
    // Any settings value but "qm", or none, means the first edition.
    return !(settingsValue && *settingsValue == "qm");
}
