// Long work of the core (reading large books, printing many pages) tells how
// far it has come, so that the program can show an indicator and, where
// stopping halfway is harmless, let the user stop it. The core never waits on
// it: a null progress or one that always answers true changes nothing.
#pragma once

#include <cstdint>

class IProgress {
public:
    virtual ~IProgress() = default;
    // `done` of `total` units of the work. False when the user asked to stop;
    // the work then ends without a change and without a message of failure.
    virtual bool Step(int64_t done, int64_t total) = 0;
};
