// The page set-up of printed pages and the text files pages write.
#pragma once

#include <string>
#include <string_view>

// Writes the print margins of the program's settings (portrait for any
// orientation but 2, landscape for 2) into the browser's page set-up key,
// with empty header and footer. Margins are kept in millimetres in the
// settings and written in inches.
void SetMargins(int orientation);

// The browser's page set-up key under the current user.
inline constexpr std::string_view kPageSetupKey =
    "Software\\Microsoft\\Internet Explorer\\PageSetup";

// Creates or truncates the file and writes the text as a text file of the
// books: Windows-1251 with carriage return and line feed. False when the
// file cannot be written.
bool WriteTxtFile(std::string_view text, const std::string& fileName);
