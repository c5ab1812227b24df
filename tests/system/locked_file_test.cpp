/*
 * Tests exclusive opening of a file: while one CLockedFile has it open, a further open in any mode
 * fails with LockViolation, and a missing file or folder, or a folder opened for writing, gives
 * other errors. After the first closes, reading, rewinding, overwriting and truncating are checked
 * on the data it wrote.
 */
#include "system/locked_file.h"

#include "../common/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(LockedFile, ASecondOpenFailsWithALockViolationUntilTheFirstCloses) {
    CTempFolder temp(false);
    const std::string path = temp.file("datafile");
    CLockedFile missing;
    EXPECT_EQ(missing.Open(path, CLockedFile::Mode::Read), FileError::NotFound);
    // A missing parent folder reports NotFound even in Create mode.
    EXPECT_EQ(missing.Open(temp.file("no/such/dir"), CLockedFile::Mode::Create),
              FileError::NotFound);

    CLockedFile first;
    ASSERT_EQ(first.Open(path, CLockedFile::Mode::Create), FileError::None);
    ASSERT_TRUE(first.Write("hello"));
    // Every mode is refused, Create included, while first holds the file.
    for (auto mode : {CLockedFile::Mode::Read, CLockedFile::Mode::ReadWrite,
                      CLockedFile::Mode::Write, CLockedFile::Mode::Create}) {
        CLockedFile second;
        EXPECT_EQ(second.Open(path, mode), FileError::LockViolation);
    }
    first.Close();

    // The refused create did not truncate what the first opener wrote.
    CLockedFile reader;
    ASSERT_EQ(reader.Open(path, CLockedFile::Mode::ReadWrite), FileError::None);
    EXPECT_EQ(reader.ReadToEnd(), "hello");
    ASSERT_TRUE(reader.Rewind());
    // Writing J over the start turns hello into Jello.
    ASSERT_TRUE(reader.Write("J"));
    ASSERT_TRUE(reader.Rewind());
    EXPECT_EQ(reader.Read(2), "Je");
    // Truncate cuts at the current position, after the two bytes just read, leaving Je.
    ASSERT_TRUE(reader.Truncate());
    reader.Close();
    ASSERT_EQ(reader.Open(path, CLockedFile::Mode::Read), FileError::None);
    EXPECT_EQ(reader.ReadToEnd(), "Je");
    // Reading at the end returns an empty string.
    EXPECT_EQ(reader.Read(5), "");
}

TEST(LockedFile, OtherFailuresAreNotLockViolations) {
    CTempFolder temp(false);
    CLockedFile f;
    // A folder cannot be opened for writing.
    EXPECT_EQ(f.Open(temp.path(), CLockedFile::Mode::Write), FileError::Other);
    // A failed open leaves the object closed, so writes fail and reads give nothing.
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.Write("x"));
    EXPECT_EQ(f.ReadToEnd(), "");
}

} // namespace
