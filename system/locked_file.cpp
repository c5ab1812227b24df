/*
 * Opens a file and at once takes a non-blocking exclusive flock on it, turning a held lock into
 * LockViolation and a missing file into NotFound, so a caller can retry the first case alone. The
 * descriptor and its lock live in m_fd until Close or the destructor. Read and Write loop until
 * every byte is moved, retrying calls cut short by signals, and Rewind with Truncate lets a caller
 * replace a file's contents in place.
 */
#include "system/locked_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileError CLockedFile::Open(const std::string& path, Mode mode) {
    // Closing first means that reopening an object releases its earlier file and lock before the
    // new open.
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::Read:
        flags |= O_RDONLY;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR;
        break;
    case Mode::Write:
        flags |= O_WRONLY;
        break;
    case Mode::Create:
        flags |= O_WRONLY | O_CREAT;
        break;
    case Mode::OpenAlways:
        flags |= O_RDWR | O_CREAT;
        break;
    }
    // The mode 0644 matters only when O_CREAT makes a new file.
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return errno == ENOENT ? FileError::NotFound : FileError::Other;
    // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK instead of blocking the
    // thread.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? FileError::LockViolation : FileError::Other;
    }
    // Truncate only now: the other side may be holding the file.
    if (mode == Mode::Create && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return FileError::Other;
    }
    m_fd = fd;
    return FileError::None;
}

FileError CLockedFile::OpenWhenFree(const std::string& path, Mode mode,
                                    const std::function<void(int)>& pause, int pauseMs) {
    for (;;) {
        FileError e = Open(path, mode);
        if (e != FileError::LockViolation)
            return e;
        pause(pauseMs);
    }
}

void CLockedFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd); // releases the lock
        m_fd = -1;
    }
}

std::string CLockedFile::Read(size_t n) {
    std::string out;
    if (m_fd < 0)
        return out;
    out.resize(n);
    size_t got = 0;
    while (got < n) {
        // EINTR retries; zero means end of file, and on either the string is cut to what was read.
        ssize_t r = ::read(m_fd, out.data() + got, n - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += static_cast<size_t>(r);
    }
    out.resize(got);
    return out;
}

std::string CLockedFile::ReadToEnd() {
    std::string out;
    for (;;) {
        std::string chunk = Read(65536);
        out += chunk;
        // A chunk shorter than 65536 bytes marks the end or a failed read; a file of exactly 65536
        // bytes takes a second, empty read.
        if (chunk.size() < 65536)
            return out;
    }
}

bool CLockedFile::Write(std::string_view bytes) {
    if (m_fd < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

bool CLockedFile::Rewind() {
    return m_fd >= 0 && ::lseek(m_fd, 0, SEEK_SET) == 0;
}

bool CLockedFile::Truncate() {
    if (m_fd < 0)
        return false;
    // After Rewind and a shorter Write, cutting at the current position drops the old tail.
    off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    return pos >= 0 && ::ftruncate(m_fd, pos) == 0;
}
