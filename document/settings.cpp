/*
 * Reads and writes the program's values in the current user's settings, every one kept as text,
 * and sets up a fresh user's program folders. Numbers pass through Number and Put as decimal text.
 * PrepareProgramFolders creates each unrecorded edition folder under UserDataRoot and fills it
 * through FillFolder with copies of the delivered files, which MarkDelivered redates. Only then
 * does it record the folder in the settings.
 */
#include "document/settings.h"

#include "system/registry.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <sys/stat.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace {

std::string Value(std::string_view name) {
    return CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, name).value_or("");
}

// Text that is not a number reads as 0, and text such as "12pt" reads as 12, since strtol stops at
// the first non-digit.
int32_t Number(std::string_view name) {
    const std::string text = Value(name);
    return text.empty() ? 0 : static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

void Put(std::string_view name, int32_t value) {
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, name, std::to_string(value));
}

// A copy of a delivered file is marked as delivered: last modified at 03:00
// local time on the day of the original. The hour is set here, in the user's
// own time zone, since the installed file's instant reads as another hour
// elsewhere.
void MarkDelivered(const fs::path& from, const fs::path& to) {
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0)
        return;
    std::tm day{};
    if (!::localtime_r(&st.st_mtime, &day))
        return;
    day.tm_hour = 3;
    day.tm_min = 0;
    day.tm_sec = 0;
    // A tm_isdst of -1 lets mktime decide whether summer time holds on that day. A file last
    // changed at 14:25 then gets exactly 03:00 of the same local day.
    day.tm_isdst = -1;
    const time_t when = std::mktime(&day);
    if (when == static_cast<time_t>(-1))
        return;
    const utimbuf times{when, when};
    ::utime(to.c_str(), &times);
}

// Copies the delivered files that `folder` does not hold yet.
bool FillFolder(const fs::path& folder, const std::string& deliveredDir) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder))
        return false;
    // A missing delivered folder sets ec and leaves the loop empty, and failed copies are skipped.
    // Only a folder that cannot be made gives false.
    for (const auto& entry : fs::directory_iterator(fs::path(deliveredDir), ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        const fs::path to = folder / entry.path().filename();
        // An existing file keeps its contents and its date.
        if (fs::exists(to, ec))
            continue;
        if (fs::copy_file(entry.path(), to, ec))
            MarkDelivered(entry.path(), to);
    }
    return true;
}

} // namespace

std::string ReadProgramDir(bool firstEdition) {
    return Value(firstEdition ? "ProgramDir" : "QmProgramDir");
}

std::string ReadUncheckedPageDir() {
    return Value("UncheckedPageDir");
}

std::string ReadSpreadsheetFolder() {
    return Value("SpreadsheetDir");
}

void WriteSpreadsheetFolder(const std::string& folder) {
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "SpreadsheetDir", folder);
}

CPrintFont ReadPrintFont() {
    CPrintFont f;
    f.height = Number("lfHeight");
    f.width = Number("lfWidth");
    f.escapement = Number("lfEscapement");
    f.orientation = Number("lfOrientation");
    f.weight = Number("lfWeight");
    // Each byte field keeps only the low 8 bits of the stored number, so a stored 256 reads back
    // as 0.
    f.italic = static_cast<uint8_t>(Number("lfItalic"));
    f.charSet = static_cast<uint8_t>(Number("lfCharSet"));
    f.outPrecision = static_cast<uint8_t>(Number("lfOutPrecision"));
    f.clipPrecision = static_cast<uint8_t>(Number("lfClipPrecision"));
    f.quality = static_cast<uint8_t>(Number("lfQuality"));
    f.pitchAndFamily = static_cast<uint8_t>(Number("lfPitchAndFamily"));
    f.SetFaceName(Value("lfFaceName"));
    return f;
}

void WritePrintFont(const CPrintFont& f) {
    Put("lfHeight", f.height);
    Put("lfWidth", f.width);
    Put("lfEscapement", f.escapement);
    Put("lfOrientation", f.orientation);
    Put("lfWeight", f.weight);
    Put("lfItalic", f.italic);
    Put("lfCharSet", f.charSet);
    Put("lfOutPrecision", f.outPrecision);
    Put("lfClipPrecision", f.clipPrecision);
    Put("lfQuality", f.quality);
    Put("lfPitchAndFamily", f.pitchAndFamily);
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "lfFaceName", f.faceName);
}

std::string UserDataRoot() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data)
        return (fs::path(data) / "zorna-vek").string();
    const char* home = std::getenv("HOME");
    // Without HOME the root is relative to the current folder, under ./.local/share.
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "zorna-vek").string();
}

bool PrepareProgramFolders(const std::string& deliveredDir) {
    bool ok = true;
    // The first edition comes first. A failure there is remembered, but the second edition is
    // still tried.
    for (bool first : {true, false}) {
        if (!ReadProgramDir(first).empty())
            continue;
        const fs::path folder = fs::path(UserDataRoot()) / (first ? "zorna" : "vedomir");
        if (!FillFolder(folder, deliveredDir)) {
            ok = false;
            continue;
        }
        // The folder is recorded only after it exists, so a failed one stays unset and is tried
        // again on the next call.
        CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey,
                             first ? "ProgramDir" : "QmProgramDir", folder.string());
    }
    return ok;
}
