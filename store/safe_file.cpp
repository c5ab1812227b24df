#include "store/safe_file.h"

#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string RealTarget(const std::string& path, struct stat& st, bool& exists) {
    exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the temporary file and takes its lock. A cleaner of another program
// may have removed the file between its creation and the lock (it found the
// lock free); the file at the name is then no longer ours, and we start again.
int CreateLockedTemp(const std::string& target, std::string& temp) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = target + std::string(kTempMarker) + "XXXXXX";
        int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat mine {
        }, named{};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 &&
            ::lstat(temp.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
            mine.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename reaches the disk only with the folder.
void SyncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Removes `path` when it is a temporary file nobody holds. The lock is kept
// until the file is gone, so a writer that has just created the file sees
// that its name was taken away.
bool RemoveIfStale(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

int RemoveStale(const std::string& folder, std::string_view prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name.substr(0, prefix.size()) == prefix && IsTempFileName(name) &&
            RemoveIfStale(folder + "/" + std::string(name)))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace

bool IsTempFileName(std::string_view name) {
    const size_t n = kTempMarker.size() + 6;
    return name.size() > n && name.substr(name.size() - n, kTempMarker.size()) == kTempMarker;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<bool(const std::string& target)>& beforeReplace) {
    struct stat st {};
    bool exists = false;
    const std::string target = RealTarget(path, st, exists);
    std::string temp;
    int fd = CreateLockedTemp(target, temp);
    if (fd < 0)
        return false;
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ok && (!beforeReplace || beforeReplace(target));
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    // Closing drops the lock; only now, with the file in its place or gone.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        SyncFolder(FolderOf(target));
    return ok;
}

int RemoveStaleTempFiles(const std::string& path) {
    struct stat st {};
    bool exists = false;
    const std::string target = RealTarget(path, st, exists);
    size_t slash = target.rfind('/');
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return RemoveStale(FolderOf(target), name + std::string(kTempMarker));
}

int RemoveStaleTempFilesIn(const std::string& folder) {
    return RemoveStale(folder.empty() ? "." : folder, "");
}
