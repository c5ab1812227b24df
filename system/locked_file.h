// Files opened for the sole use of one opener.
//
// Both sides of the page exchange open the data file and the exchange file
// through this class. Each open takes an advisory lock on the file at once
// (an flock, which also separates two opens within one process), and a
// second open of a locked file fails with a lock violation that the caller
// can tell from any other failure and retry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class FileError { None, LockViolation, NotFound, Other };

class CLockedFile {
public:
    enum class Mode {
        Read,      // an existing file, for reading
        ReadWrite, // an existing file, for reading and writing
        Write,     // an existing file, for writing
        Create,    // created or truncated (only once the lock is held), for writing
        OpenAlways // created when absent, kept otherwise, for reading and writing
    };

    CLockedFile() = default;
    CLockedFile(const CLockedFile&) = delete;
    CLockedFile& operator=(const CLockedFile&) = delete;
    ~CLockedFile() { Close(); }

    FileError Open(const std::string& path, Mode mode);
    // Opens, pausing between tries for as long as another opener holds the
    // file; any other failure ends the tries.
    FileError OpenWhenFree(const std::string& path, Mode mode,
                           const std::function<void(int milliseconds)>& pause, int pauseMs = 500);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Reads up to `n` bytes from the current position; returns what it read.
    std::string Read(size_t n);
    std::string ReadToEnd();
    bool Write(std::string_view bytes);
    bool Rewind();
    bool Truncate(); // cuts the file at the current position

private:
    int m_fd = -1;
};
