// Writing a file so that a crash, a kill or a full disk at any moment leaves
// either the old file or the new one, whole, and clearing away what a writer
// that died half-way left beside it.
//
// The new bytes go to a temporary file in the target's folder, named after
// the target with kTempMarker and six random characters. The writer holds an
// flock on that file for as long as it lives; the kernel drops the lock when
// the writer dies, so a temporary file whose lock can be taken belongs to
// nobody and may be removed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

inline constexpr std::string_view kTempMarker = ".~vek";

// Writes `bytes` to `path` without ever leaving a half-written file there: the
// bytes go to a new file in the same folder, are flushed to the disk, and then
// take the old file's place (keeping its permissions; a symbolic link keeps
// pointing at the file it named). False, with the old file untouched, on any
// failure. `beforeReplace` (when given) runs once the new file is complete and
// just before it takes the place of the old one, with the real path of the
// target; returning false abandons the write.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<bool(const std::string& target)>& beforeReplace = {});

// Removes the temporary files that writers which died left beside `path`.
// Returns how many it removed.
int RemoveStaleTempFiles(const std::string& path);

// The same for every file of `folder`.
int RemoveStaleTempFilesIn(const std::string& folder);

// Whether a file name is that of one of our temporary files.
bool IsTempFileName(std::string_view name);
