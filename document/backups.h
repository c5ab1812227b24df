// Backups of the books. Before a save replaces a ".vek" file, the version it
// replaces is kept as "<file name>.<date>_<time>.bak" (the time that version
// was saved), beside the books or in the folder the settings name; only the
// newest are kept. A backup is a ".vek" file like any other, so it opens as
// books; nothing of this touches the file form of the books.
//
// A shared backup folder holds the backups of books of the same file name
// from different folders under the same names: the listing cannot tell them
// apart.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct CBackupSettings {
    static constexpr int kDefaultKeep = 10;
    int keep = kDefaultKeep; // how many backups of a file are kept; 0 makes none
    std::string folder;      // "" keeps them beside the books
};

// "BackupCount" and "BackupFolder" of the program's settings.
CBackupSettings ReadBackupSettings();
void WriteBackupSettings(const CBackupSettings& settings);

struct CBackup {
    std::string path;
    std::time_t saved = 0; // when the books of the backup were saved
    uint64_t size = 0;     // bytes
};

// The folder the backups of `booksPath` go to.
std::string BackupFolder(const std::string& booksPath, const CBackupSettings& settings);

// Keeps the file now at `booksPath` as its newest backup, then drops the
// oldest beyond the count. True when there was nothing to keep or it was
// kept.
bool KeepBackup(const std::string& booksPath, const CBackupSettings& settings);

// The backups of `booksPath`, the newest first.
std::vector<CBackup> ListBackups(const std::string& booksPath, const CBackupSettings& settings);
