// The program's values under "Software\Zorna\Vek\Settings": the program
// folders of the two editions and the print font.
#pragma once

#include "document/app_state.h"

#include <string>

// "ProgramDir" (first edition, and the folder of the data file in both) or
// "QmProgramDir" (second edition); "" when absent.
std::string ReadProgramDir(bool firstEdition);
// "UncheckedPageDir": the folder of the page authors whose pages are not
// checked for integrity; "" when absent.
std::string ReadUncheckedPageDir();
// "SpreadsheetDir": the folder of the spreadsheets saved as HTML that the
// source editor imports pages from; "" until the user has picked one.
std::string ReadSpreadsheetFolder();
void WriteSpreadsheetFolder(const std::string& folder);
// The print font: "lfHeight" .. "lfPitchAndFamily" as decimal text and
// "lfFaceName" (its first 31 characters). Absent values leave 0.
CPrintFont ReadPrintFont();
// Writes every field but underline and strike-out, which are never stored.
void WritePrintFont(const CPrintFont& font);

// A fresh user has no program folders yet: each edition's folder named in
// the settings is created under the user's data folder
// ($XDG_DATA_HOME/zorna-vek/zorna and .../vedomir), the delivered files
// missing there are copied from `deliveredDir`, and "ProgramDir" and
// "QmProgramDir" are recorded. Folders the settings already name are left
// as they are. Returns false when a folder cannot be made.
bool PrepareProgramFolders(const std::string& deliveredDir);
// Every file of `deliveredDir` is delivered (the pages with their catalogue
// and the help files among them); the copies are dated 03:00 local time, the
// mark of a page as delivered. These are the files the program cannot do
// without.
inline constexpr const char* kDeliveredFiles[] = {"standard", "htmlist", "style14.css",
                                                  "style23.css"};
// $XDG_DATA_HOME/zorna-vek, or ~/.local/share/zorna-vek.
std::string UserDataRoot();
