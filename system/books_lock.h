// The lock that keeps a second program from writing books another one has
// open: a hidden file ".<name>.lock" beside the books telling who has them
// (user, machine, process, since when). The holder keeps an flock on that
// file for as long as it lives; the kernel drops it when the program dies, so
// a lock file whose flock is free was left by a program that ended without
// closing the books.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

struct CLockOwner {
    std::string user;
    std::string host;
    int64_t pid = 0;
    std::time_t since = 0;

    static CLockOwner ThisProgram();
    std::string Text() const; // the lines of the lock file
    static CLockOwner Parse(const std::string& text);
};

class CBooksLock {
public:
    enum class State {
        Taken,     // ours now
        Held,      // a running program has the books
        Abandoned, // left by a program that died; ours to take over with TakeOver()
        Failed,    // no lock file can be made there (a read-only folder)
    };

    CBooksLock() = default;
    CBooksLock(CBooksLock&& other) noexcept;
    CBooksLock& operator=(CBooksLock&& other) noexcept;
    CBooksLock(const CBooksLock&) = delete;
    CBooksLock& operator=(const CBooksLock&) = delete;
    ~CBooksLock() { Release(); }

    // Tries to lock the books at `booksPath`. With Held and Abandoned,
    // `owner` tells who has or had them.
    State Take(const std::string& booksPath, CLockOwner& owner);
    // Makes an abandoned lock ours.
    bool TakeOver();
    // Lets go of the lock; a lock that is ours is removed.
    void Release();

    bool IsOurs() const { return m_fd >= 0 && m_ours; }
    // The real path of the locked books ("" when none).
    const std::string& BooksPath() const { return m_booksPath; }

    static std::string LockPath(const std::string& booksPath);
    // The real path of books, for telling whether two paths name one file.
    static std::string RealBooksPath(const std::string& booksPath);

private:
    bool WriteOwner();

    int m_fd = -1;
    bool m_ours = false;
    std::string m_booksPath;
    std::string m_lockPath;
};
