// What the Windows side of the store does itself: replacing a file over another program's handle and
// telling versions of a file apart by their identity.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "store/file/atomic_file.h"
#include "store/file/file_access.h"
#include "store/profile/profile_cache.h"
#include "store/task_store.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::EntriesBesideStore;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The file opened as another program may hold it: reading, and sharing reads only, so that it cannot be
// deleted or renamed over while open.
HANDLE HoldWithoutSharingDelete(const std::filesystem::path& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Moves a file's last write time an hour back, so that its parse is kept as settled.
void AgeByAnHour(const std::filesystem::path& path) {
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

class WindowsFileTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::filesystem::path path_ = StoreFileIn(folder_.Path());
};

TEST_F(WindowsFileTest, ReplacesAnExistingFileAndLeavesNothingBeside) {
  WriteBytes(path_, "old content");
  ASSERT_TRUE(ReplaceFileAtomically(path_, {"new ", "content"}));
  EXPECT_EQ(ReadBytes(path_), "new content");
  EXPECT_EQ(EntriesBesideStore(folder_.Path()), 1u);
}

TEST_F(WindowsFileTest, KeepsTheHiddenAttributeOfTheFileItReplaces) {
  WriteBytes(path_, "old");
  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(ReplaceFileAtomically(path_, "new"));
  EXPECT_NE(GetFileAttributesW(path_.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(WindowsFileTest, AFileHeldOpenForAMomentIsReplacedOnceLetGo) {
  WriteBytes(path_, "old");
  const HANDLE held = HoldWithoutSharingDelete(path_);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread letGo([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    CloseHandle(held);
  });
  const Replacement replaced = ReplaceFileAtomically(path_, "new");
  letGo.join();
  EXPECT_TRUE(replaced);
  EXPECT_EQ(ReadBytes(path_), "new");
  EXPECT_EQ(EntriesBesideStore(folder_.Path()), 1u);
}

// However another program shares the file it holds (editors share reading and writing, sync clients and
// scanners deletion too), the store is not replaced, the write says why and leaves nothing beside it.
TEST_F(WindowsFileTest, AFileHeldOpenThroughoutStaysWholeAndTheWriteSaysItIsHeld) {
  for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE},
                              DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
    SCOPED_TRACE(sharing);
    WriteBytes(path_, "old");
    const HANDLE held = CreateFileW(path_.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Replacement replacement = ReplaceFileAtomically(path_, "new");
    CloseHandle(held);
    if (replacement) {
      // A system that renames over a file shared for deletion has replaced it whole.
      EXPECT_EQ(sharing & FILE_SHARE_DELETE, DWORD{FILE_SHARE_DELETE});
      EXPECT_EQ(ReadBytes(path_), "new");
    } else {
      EXPECT_TRUE(replacement.heldElsewhere);
      EXPECT_EQ(ReadBytes(path_), "old");
    }
    EXPECT_EQ(EntriesBesideStore(folder_.Path()), 1u);
  }
}

TEST_F(WindowsFileTest, AReadOnlyFileIsNotReplacedAndNotTakenForHeld) {
  WriteBytes(path_, "old");
  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  const Replacement replacement = ReplaceFileAtomically(path_, "new");
  SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(replacement);
  EXPECT_FALSE(replacement.heldElsewhere);
  EXPECT_EQ(ReadBytes(path_), "old");
}

TEST_F(WindowsFileTest, LooksAtMissingFilesFoldersAndFiles) {
  EXPECT_EQ(LookAtFile(path_).state, StoreState::Missing);
  EXPECT_EQ(LookAtFile(folder_ / "no folder" / "store.ini").state, StoreState::Missing);
  EXPECT_EQ(LookAtFile(folder_.Path()).state, StoreState::Unreadable);
  WriteBytes(path_, "12345");
  const FileLook look = LookAtFile(path_);
  EXPECT_EQ(look.state, StoreState::Ready);
  EXPECT_EQ(look.identity.size, 5);
}

TEST_F(WindowsFileTest, AReplacedFileIsAnotherFileEvenWithItsOldTimeAndSize) {
  WriteBytes(path_, "[a]\nk=1\n");
  AgeByAnHour(path_);
  const FileIdentity before = LookAtFile(path_).identity;
  ASSERT_EQ(testing::ReadValue(path_, "a", "k"), "1");  // kept, the file having settled

  const std::filesystem::path other = folder_ / "other.ini";
  WriteBytes(other, "[a]\nk=2\n");
  HANDLE file = CreateFileW(other.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME created{}, accessed{}, written{};
  HANDLE old =
      CreateFileW(path_.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_TRUE(GetFileTime(old, &created, &accessed, &written));
  CloseHandle(old);
  ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
  CloseHandle(file);
  ASSERT_TRUE(MoveFileExW(other.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING));

  const FileIdentity after = LookAtFile(path_).identity;
  EXPECT_EQ(after.size, before.size);
  EXPECT_EQ(after.modified, before.modified);
  EXPECT_NE(after.file, before.file);
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "2");
}

TEST_F(WindowsFileTest, AChangeOfTheSameSizeToASettledFileIsSeen) {
  WriteBytes(path_, "[a]\nk=1\n");
  AgeByAnHour(path_);
  ASSERT_EQ(testing::ReadValue(path_, "a", "k"), "1");
  WriteBytes(path_, "[a]\nk=2\n");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "2");

  // A program that puts the old write time back (as copying tools that keep times do) still moves the
  // file's change time.
  AgeByAnHour(path_);
  const auto aged = std::filesystem::last_write_time(path_);
  ASSERT_EQ(testing::ReadValue(path_, "a", "k"), "2");
  WriteBytes(path_, "[a]\nk=3\n");
  std::filesystem::last_write_time(path_, aged);
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "3");
}

TEST_F(WindowsFileTest, AStorePathThatIsAFolderOrInAMissingFolderFailsWrites) {
  std::filesystem::create_directory(path_);
  EXPECT_FALSE(testing::WriteValue(path_, "a", "k", "1"));
  EXPECT_EQ(TaskStore(path_).State(), StoreState::Unreadable);
  EXPECT_TRUE(std::filesystem::is_directory(path_));
  EXPECT_FALSE(testing::WriteValue(folder_ / "missing" / "store.ini", "a", "k", "1"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
  EXPECT_EQ(EntriesBesideStore(folder_.Path()), 1u);
}

}  // namespace
}  // namespace quorlin
