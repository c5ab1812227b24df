// What the whole program shares: the edition, the program folder, the print
// font, the DOS-conversion mode, the current journals, data set and report,
// the three-digit-accounts flag and the display switches. One instance, owned
// by the desktop program (or a tool) and handed to whoever needs it.
#pragma once

#include "store/variant_tree.h"

#include <cstdint>
#include <string>
#include <string_view>

// The font in which tables are printed, field by field as it is kept in the
// settings ("lfHeight", "lfWeight", ..., "lfFaceName"). All zero is the
// system's default font.
struct CPrintFont {
    static constexpr size_t kMaxFaceName = 31; // characters, not bytes

    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0; // never set for printing
    uint8_t strikeOut = 0; // never set for printing
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName; // UTF-8

    // Keeps the first 31 characters of `name`.
    void SetFaceName(std::string_view name);
    bool IsDefault() const { return faceName.empty() && height == 0; }
};

// Where the books came from, for the questions asked before saving them.
enum class DosMode : int32_t {
    Ordinary = 300, // a ".vek" file, a new set of books, or saved since
    Imported = 240, // imported from a DOS 2.4 file and not yet saved as ".vek"
};

struct CAppState {
    bool firstEdition = true; // "Зорна"; false: "Ведомир"
    std::string programDir;   // "standard", "htmlist", pages, help
    CPrintFont printFont;
    DosMode dosMode = DosMode::Ordinary;

    // Positions in "_JournalList", "_DocList", "_DataList" and "_AccList".
    int currentJournal = 0;
    int currentDocJournal = 0;
    int currentDataSet = 0;
    int currentReport = 0;
    // Position of the shown document in the list of its document journal.
    int currentDocument = 0;

    bool threeDigits = false; // some account number is 100 or more

    // Display switches.
    bool sourceAccess = false;  // reports offer their HTML sources
    bool developerMode = false; // page lists are editable
    bool hideTaxInfo = true;    // journal view leaves out "[...]" tax-register text
    bool pauseMode = false;     // report view stops between its two pages

    // The folder in which the page authors write pages ("UncheckedPageDir" of
    // the settings, "" unless set): pages of that program folder are shown
    // without their integrity check.
    std::string uncheckedPageDir;

    bool documentOpened = false; // a set of books has been created or opened

    // The calculator's expression, kept from one opening of it to the next.
    std::string calculatorExpression;

    // Filled by the DOS import; the document takes it over when it loads.
    CVariantTree importStore;

    // "Зорна" or "Ведомир": the title of every message box.
    std::string_view EditionName() const { return firstEdition ? "Зорна" : "Ведомир"; }
    // Path of a file of the program folder. With no folder set the name is
    // taken from the root, where its absence is then reported.
    std::string ProgramFile(std::string_view name) const;
};
