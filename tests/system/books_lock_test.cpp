// The lock of a set of books between two processes: held while the other
// program lives, abandoned once it is killed, and gone when it is released.
#include "system/books_lock.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child takes the lock, reports 'T' or 'F' through the pipe, then waits in pause until the
// parent kills it, so the lock is held by a live process while the parent probes it.
TEST(BooksLock, AnotherProcessHoldsItUntilItDiesThenItIsAbandoned) {
    CTempFolder temp(false);
    const std::string books = temp.file("книги.vek");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CBooksLock lock;
        CLockOwner owner;
        char state = lock.Take(books, owner) == CBooksLock::State::Taken ? 'T' : 'F';
        (void)!::write(ready[1], &state, 1);
        ::pause();
        ::_exit(0);
    }
    char state = 0;
    // Reading one byte blocks until the child has tried Take, so the checks below never race the
    // child.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'T');

    CBooksLock lock;
    CLockOwner owner;
    // Held fills owner with the holder's details; user and host match this program because both
    // processes run as the same user on the same machine.
    ASSERT_EQ(lock.Take(books, owner), CBooksLock::State::Held);
    EXPECT_EQ(owner.pid, child);
    EXPECT_EQ(owner.user, CLockOwner::ThisProgram().user);
    EXPECT_EQ(owner.host, CLockOwner::ThisProgram().host);
    EXPECT_NEAR(static_cast<double>(owner.since), static_cast<double>(std::time(nullptr)), 60);
    EXPECT_FALSE(lock.IsOurs());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Clearing owner shows that the next Take fills pid afresh instead of leaving the earlier
    // value.
    owner = {};
    // With the holder dead the lock is reported Abandoned, and it is not ours until TakeOver
    // succeeds.
    ASSERT_EQ(lock.Take(books, owner), CBooksLock::State::Abandoned);
    EXPECT_EQ(owner.pid, child);
    EXPECT_FALSE(lock.IsOurs());
    ASSERT_TRUE(lock.TakeOver());
    EXPECT_TRUE(lock.IsOurs());
    EXPECT_EQ(lock.BooksPath(), CBooksLock::RealBooksPath(books));

    // Within one process a second lock is refused as well.
    CBooksLock second;
    EXPECT_EQ(second.Take(books, owner), CBooksLock::State::Held);
    EXPECT_EQ(owner.pid, ::getpid());

    // Release deletes the lock file, which lets the refused second lock succeed on its next Take.
    lock.Release();
    EXPECT_FALSE(std::filesystem::exists(CBooksLock::LockPath(books)));
    EXPECT_EQ(second.Take(books, owner), CBooksLock::State::Taken);
}

TEST(BooksLock, NamesOfOneFileShareTheLock) {
    CTempFolder temp(false);
    std::filesystem::create_directories(temp.file("a"));
    std::filesystem::create_symlink(temp.file("a"), temp.file("b"));
    CBooksLock one, two;
    CLockOwner owner;
    ASSERT_EQ(one.Take(temp.file("a/x.vek"), owner), CBooksLock::State::Taken);
    // b links to a, so b/../b/x.vek resolves to a/x.vek and meets the lock that one already holds.
    EXPECT_EQ(two.Take(temp.file("b/../b/x.vek"), owner), CBooksLock::State::Held);
    // The lock file sits beside the canonical books file with a dot prefix and a .lock suffix, so
    // a/x.vek gives a/.x.vek.lock.
    EXPECT_EQ(CBooksLock::LockPath(temp.file("b/x.vek")),
              (std::filesystem::canonical(temp.path()) / "a/.x.vek.lock").string());
}

} // namespace
