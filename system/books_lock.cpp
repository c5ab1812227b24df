/*
 * Implements the books lock as a lock file beside the books that the holder keeps an exclusive
 * flock on. Take creates or opens that file and tries the flock without waiting. If the flock is
 * taken, it reads the owner text and reports Held. If it gets the flock, it checks that the file
 * it opened is still the one the path names, then reads what is left in it. Left text means an
 * earlier holder never released, so the result is Abandoned and TakeOver must write this program's
 * owner text. An empty file gets that text at once, giving Taken. m_ours is set only by
 * WriteOwner, and only an owned file is unlinked by Release.
 */
#include "system/books_lock.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The user comes from the password entry of the real user id, with USER as the fallback. Both may
// fail, leaving the name empty.
CLockOwner CLockOwner::ThisProgram() {
    CLockOwner o;
    if (const passwd* pw = ::getpwuid(::getuid()))
        o.user = pw->pw_name;
    else if (const char* user = std::getenv("USER"))
        o.user = user;
    // The length passed is one less than the zeroed buffer, so the name stays terminated even when
    // gethostname truncates it.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        o.host = host;
    o.pid = ::getpid();
    o.since = std::time(nullptr);
    return o;
}

std::string CLockOwner::Text() const {
    return "user=" + user + "\nhost=" + host + "\npid=" + std::to_string(pid) +
           "\nsince=" + std::to_string(since) + "\n";
}

// Reads the "key=value" lines that Text writes, splitting at the first '=' so a value may itself
// hold '='. Lines without '=' and unknown keys are skipped, and absent keys keep their defaults. A
// pid or since that is not a number reads as 0.
CLockOwner CLockOwner::Parse(const std::string& text) {
    CLockOwner o;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "user")
            o.user = value;
        else if (key == "host")
            o.host = value;
        else if (key == "pid")
            o.pid = std::strtoll(value.c_str(), nullptr, 10);
        else if (key == "since")
            o.since = static_cast<std::time_t>(std::strtoll(value.c_str(), nullptr, 10));
    }
    return o;
}

namespace {

// Reads from offset 0 whatever the descriptor's position is, retrying on EINTR and stopping at end
// of file or on error. It gives up once more than 4096 bytes are held, so a large file yields only
// its first few kilobytes.
std::string ReadAll(int fd) {
    std::string text;
    char buf[512];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > 4096) // not a lock file of ours
            break;
    }
    return text;
}

} // namespace

// The members start at their defaults (m_fd is -1), so the Release inside the assignment does
// nothing here.
CBooksLock::CBooksLock(CBooksLock&& other) noexcept {
    *this = std::move(other);
}

// This object's own lock is released first, which unlinks its file if it is ours. Then other is
// emptied so its destructor cannot release the lock it gave away.
CBooksLock& CBooksLock::operator=(CBooksLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_fd = other.m_fd;
        m_ours = other.m_ours;
        m_booksPath = std::move(other.m_booksPath);
        m_lockPath = std::move(other.m_lockPath);
        other.m_fd = -1;
        other.m_ours = false;
        other.m_booksPath.clear();
        other.m_lockPath.clear();
    }
    return *this;
}

// Symlinks in the existing part of the path are resolved, so two spellings of one file compare
// equal. On any error the path is returned as given.
std::string CBooksLock::RealBooksPath(const std::string& booksPath) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(fs::absolute(booksPath, ec), ec);
    return ec ? booksPath : real.string();
}

// For example, "/home/u/books.vek" gives "/home/u/.books.vek.lock".
std::string CBooksLock::LockPath(const std::string& booksPath) {
    const fs::path real = RealBooksPath(booksPath);
    return (real.parent_path() / ("." + real.filename().string() + ".lock")).string();
}

CBooksLock::State CBooksLock::Take(const std::string& booksPath, CLockOwner& owner) {
    Release();
    const std::string lockPath = LockPath(booksPath);
    // The holder removes the file while it still holds the flock; a file we
    // opened just before that and locked after it is no longer the lock file.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // O_NOFOLLOW refuses a symlink placed at the lock path, and O_CREAT makes the file when
        // there is none.
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0)
            return State::Failed;
        // EWOULDBLOCK means a live process holds the flock, and its owner text is read while it
        // still holds it. Any other error is Failed, but owner is filled in either way.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            owner = CLockOwner::Parse(ReadAll(fd));
            ::close(fd);
            return held ? State::Held : State::Failed;
        }
        // Differing inode or device means the file was unlinked or replaced after we opened it.
        // Another attempt is made, and after 8 such attempts the result is Failed.
        struct stat mine {
        }, named{};
        if (::fstat(fd, &mine) != 0 || ::stat(lockPath.c_str(), &named) != 0 ||
            mine.st_ino != named.st_ino || mine.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        // The state is set before the contents are read. With Abandoned this object then holds the
        // flock while m_ours is false, so Release keeps the file until TakeOver writes to it.
        m_fd = fd;
        m_booksPath = RealBooksPath(booksPath);
        m_lockPath = lockPath;
        // Release unlinks an owned file, so a newly created one is empty. Any text left here
        // belongs to a holder that ended without releasing.
        const std::string left = ReadAll(fd);
        if (!left.empty()) {
            owner = CLockOwner::Parse(left);
            return State::Abandoned;
        }
        // m_ours is still false, so this Release closes the file without unlinking it.
        if (!WriteOwner()) {
            Release();
            return State::Failed;
        }
        return State::Taken;
    }
    return State::Failed;
}

// Truncating first keeps the tail of a longer earlier text from staying after the new one. A short
// write counts as failure and leaves m_ours false.
bool CBooksLock::WriteOwner() {
    const std::string text = CLockOwner::ThisProgram().Text();
    if (::ftruncate(m_fd, 0) != 0 ||
        ::pwrite(m_fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        return false;
    m_ours = true;
    return true;
}

// Returns false when no lock file is open. It writes nothing again when the lock is already ours.
bool CBooksLock::TakeOver() {
    return m_fd >= 0 && (m_ours || WriteOwner());
}

void CBooksLock::Release() {
    if (m_fd < 0)
        return;
    // The file is unlinked while the flock is still held, before close. That is the order the
    // inode check in Take relies on.
    if (m_ours)
        ::unlink(m_lockPath.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_ours = false;
    m_booksPath.clear();
    m_lockPath.clear();
}
