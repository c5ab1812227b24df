/*
 * Keeps the file a save is about to replace as a time-stamped backup, and lists and prunes those
 * backups. KeepBackup resolves the books' real path and names the backup after that file's
 * modification time. It adds a sequence suffix when the name is taken, then hard-links or copies
 * the file there. Find scans the backup folder, turns each matching name back into a time and
 * sequence through ParseName, and sorts them newest first. KeepBackup then deletes everything past
 * the kept count, and the settings are read from and written to the registry.
 */
#include "document/backups.h"

#include "store/safe_file.h"
#include "store/store_file.h"
#include "system/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".bak";
// Length of Stamp's text: a four-digit year, five two-digit fields and five separators, 4 + 10 + 5
// = 19.
constexpr size_t kStampSize = 19; // "2026-01-31_23-59-59"

std::string RealPath(const std::string& path) {
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    // When the path cannot be resolved, for example because the file does not exist, it is used as
    // given.
    return ec ? path : real.string();
}

std::string Stamp(std::time_t t) {
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &tm);
    return buf;
}

struct Parsed {
    std::time_t saved = 0;
    int sequence = 0;
};

// The time and sequence number in the name of a backup of `file`.
bool ParseName(std::string_view name, const std::string& file, Parsed& out) {
    if (name.size() < file.size() + 1 + kStampSize + kSuffix.size() ||
        name.substr(0, file.size()) != file || name[file.size()] != '.' ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return false;
    std::string_view rest =
        name.substr(file.size() + 1, name.size() - file.size() - 1 - kSuffix.size());
    std::tm tm{};
    char tail = 0;
    int sequence = 0;
    const std::string text(rest);
    int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d_%2d-%2d-%2d%c%d", &tm.tm_year, &tm.tm_mon,
                             &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &tail, &sequence);
    // Accepts a bare 19-character stamp, or a stamp plus "_N" with N of 2 or more spelled exactly
    // as to_string does: "_2" passes, while "_02" and "_1" fail.
    if (!(fields == 6 && rest.size() == kStampSize) &&
        !(fields == 8 && tail == '_' && sequence > 1 &&
          text == text.substr(0, kStampSize) + "_" + std::to_string(sequence)))
        return false;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    out.saved = std::mktime(&tm);
    out.sequence = fields == 8 ? sequence : 1;
    return out.saved != -1;
}

struct Found {
    CBackup backup;
    int sequence = 0;
};

std::vector<Found> Find(const std::string& real, const CBackupSettings& settings) {
    std::vector<Found> found;
    const std::string file = fs::path(real).filename().string();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(BackupFolder(real, settings), ec)) {
        Parsed p;
        if (!e.is_regular_file(ec) || !ParseName(e.path().filename().string(), file, p))
            continue;
        Found f;
        f.backup.path = e.path().string();
        f.backup.saved = p.saved;
        f.backup.size = e.file_size(ec);
        f.sequence = p.sequence;
        found.push_back(std::move(f));
    }
    // Newest saved time first; within one second, the higher sequence comes first.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.backup.saved != b.backup.saved ? a.backup.saved > b.backup.saved
                                                : a.sequence > b.sequence;
    });
    return found;
}

// A second name for the file, or a copy where the folder is on another disk.
bool Keep(const std::string& real, const std::string& backup, const struct stat& st) {
    // A hard link shares the file's data rather than copying it; link fails across file systems,
    // and then a full copy is written instead.
    if (::link(real.c_str(), backup.c_str()) == 0)
        return true;
    std::string bytes;
    if (!ReadWholeFile(real, bytes) || !WriteFileAtomically(backup, bytes))
        return false;
    // The copy takes over the original's times, so its modification time still matches its name's
    // stamp; a failure here is ignored.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, backup.c_str(), times, 0);
    return true;
}

} // namespace

CBackupSettings ReadBackupSettings() {
    CBackupSettings s;
    auto count = CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "BackupCount");
    if (count && !count->empty())
        s.keep = std::clamp(static_cast<int>(std::strtol(count->c_str(), nullptr, 10)), 0, 1000);
    s.folder =
        CRegistry::GetString(RegRoot::CurrentUser, kSettingsKey, "BackupFolder").value_or("");
    return s;
}

void WriteBackupSettings(const CBackupSettings& s) {
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "BackupCount", std::to_string(s.keep));
    CRegistry::SetString(RegRoot::CurrentUser, kSettingsKey, "BackupFolder", s.folder);
}

std::string BackupFolder(const std::string& booksPath, const CBackupSettings& settings) {
    if (!settings.folder.empty())
        return settings.folder;
    return fs::path(RealPath(booksPath)).parent_path().string();
}

bool KeepBackup(const std::string& booksPath, const CBackupSettings& settings) {
    const std::string real = RealPath(booksPath);
    struct stat st {};
    // Nothing to keep (backups off, no file, or not a regular file) counts as success.
    if (settings.keep <= 0 || ::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    const std::string folder = BackupFolder(real, settings);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string stem =
        folder + "/" + fs::path(real).filename().string() + "." + Stamp(st.st_mtim.tv_sec);
    bool kept = false;
    // Tries sequences 1 to 99; when all are taken, nothing is kept, pruning still runs, and the
    // result is false.
    for (int sequence = 1; !kept && sequence < 100; ++sequence) {
        const std::string name =
            stem + (sequence > 1 ? "_" + std::to_string(sequence) : "") + std::string(kSuffix);
        // An existing name is skipped, never overwritten, so two saves stamped with the same
        // second each keep a backup.
        if (::access(name.c_str(), F_OK) == 0)
            continue;
        if (!Keep(real, name, st))
            return false;
        kept = true;
    }
    std::vector<Found> all = Find(real, settings);
    // Prunes after adding, so the new backup counts toward keep: with keep 10 and 11 found, index
    // 10, the oldest, is removed.
    for (size_t i = static_cast<size_t>(settings.keep); i < all.size(); ++i)
        ::unlink(all[i].backup.path.c_str());
    return kept;
}

std::vector<CBackup> ListBackups(const std::string& booksPath, const CBackupSettings& settings) {
    std::vector<CBackup> list;
    for (Found& f : Find(RealPath(booksPath), settings))
        list.push_back(std::move(f.backup));
    return list;
}
