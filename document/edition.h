// Which of the two editions the program is: "Зорна" (the first, bookkeeping)
// or "Ведомир" (the second, document journals). One executable serves both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The five-character marker compiled into the program (VEK_EDITION_MARKER):
// "z...." the first edition, "q...." the second, anything else leaves the
// choice to the settings value "Edition" ("zorna" or "qm").
std::string_view EditionMarker();

// The edition named on the command line ("--edition=zorna" or
// "--edition=vedomir") wins; then the marker; then the settings value.
// Returns true for the first edition.
bool ChooseFirstEdition(std::string_view marker, const std::optional<std::string>& option,
                        const std::optional<std::string>& settingsValue);

// The edition named by a command-line value; nothing when the value names none.
std::optional<bool> EditionOfOption(std::string_view value);

// The settings value consulted when the marker decides nothing.
inline constexpr std::string_view kEditionValue = "Edition";
