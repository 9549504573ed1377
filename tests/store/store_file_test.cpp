// How the store behaves as a file: failed writes, odd paths, other programs and other instances.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "store/file/atomic_file.h"
#include "store/profile/profile_cache.h"
#include "store/task_store.h"
#include "support/file_faults.h"
#include "support/fixed_clock.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::FileStep;
using testing::ReadBytes;
using testing::ScopedFileFault;
using testing::WriteBytes;

constexpr const char* kStoreName = "store.ini";
const std::string kBefore = "[a]\r\nk=1\r\n[b]\r\nk=2\r\n";

// Runs `child` in a forked process and waits for it; true when it exited with 0.
template <typename Child>
bool RunInOtherProcess(Child child) {
  const pid_t pid = fork();
  if (pid == 0) _exit(child() ? 0 : 1);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class InjectedFailureTest : public ::testing::TestWithParam<FileStep> {
 protected:
  testing::TempFolder folder_;
  std::filesystem::path path_ = folder_ / kStoreName;
};

TEST_P(InjectedFailureTest, AFailedWriteLeavesTheOldFileWhole) {
  WriteBytes(path_, kBefore);
  {
    ScopedFileFault fault(GetParam());
    EXPECT_FALSE(testing::WriteValue(path_, "a", "k", "changed"));
    EXPECT_FALSE(testing::WriteValue(path_, "c", "k", "new section"));
  }
  EXPECT_EQ(ReadBytes(path_), kBefore);
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "1");
  EXPECT_EQ(testing::EntriesBesideStore(folder_.Path()), 1u) << "no temporary file is left behind";

  EXPECT_TRUE(testing::WriteValue(path_, "a", "k", "changed"));
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "changed");
}

TEST_P(InjectedFailureTest, AFailedFirstWriteCreatesNoFile) {
  ScopedFileFault fault(GetParam());
  EXPECT_FALSE(testing::WriteValue(path_, "a", "k", "1"));
  EXPECT_EQ(testing::EntriesBesideStore(folder_.Path()), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachStep, InjectedFailureTest,
                         ::testing::Values(FileStep::Open, FileStep::Write, FileStep::Flush,
                                           FileStep::Rename));

class StoreFileTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  std::filesystem::path path_ = folder_ / kStoreName;
};

TEST_F(StoreFileTest, AStorePathThatIsAFolderFailsWritesAndReadsEmpty) {
  std::filesystem::create_directory(path_);
  EXPECT_FALSE(testing::WriteValue(path_, "a", "k", "1"));
  EXPECT_TRUE(TaskStore::ListTaskNames(path_).empty());
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "");
  EXPECT_TRUE(std::filesystem::is_directory(path_));
  EXPECT_EQ(testing::EntriesBesideStore(folder_.Path()), 1u);
}

TEST_F(StoreFileTest, AWriteIntoAMissingFolderFails) {
  EXPECT_FALSE(testing::WriteValue(folder_ / "missing" / kStoreName, "a", "k", "1"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

TEST_F(StoreFileTest, AWriteKeepsThePermissionBitsOfTheFile) {
  WriteBytes(path_, kBefore);
  std::filesystem::permissions(path_, std::filesystem::perms(0640));
  ASSERT_TRUE(testing::WriteValue(path_, "a", "k", "changed"));
  EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0640));
}

TEST_F(StoreFileTest, AFileWrittenByAnotherProgramIsReadAsItIsNow) {
  WriteBytes(path_, "[a]\r\nk=1\r\n");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "1");
  // Same size, same file, at once: only the file's times tell the two contents apart.
  WriteBytes(path_, "[a]\r\nk=2\r\n");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "2");
  WriteBytes(path_, "[b]\r\nk=3\r\n");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "");
  EXPECT_EQ(TaskStore::ListTaskNames(path_), std::vector<Text>{"b"});
}

TEST_F(StoreFileTest, AChangeToAFileThatHadSettledIsSeen) {
  WriteBytes(path_, "[a]\r\nk=1\r\n");
  struct stat first {};
  ASSERT_EQ(stat(path_.c_str(), &first), 0);
  // The file is old enough for its parse to be kept by the time the clock says; then it is changed in
  // place at once.
  const testing::FixedClock later(std::chrono::system_clock::now() +
                                  std::chrono::nanoseconds(kSettledNanoseconds) +
                                  std::chrono::milliseconds(100));
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "1");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "1");
  WriteBytes(path_, "[a]\r\nk=2\r\n");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "2");

  // A program that puts the old modification time back (as copying tools that keep times do) still
  // changes the file's change time.
  WriteBytes(path_, "[a]\r\nk=3\r\n");
  const timespec times[2] = {first.st_atim, first.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "3");
}

TEST_F(StoreFileTest, AReadAheadGivesTheFileAsItIsAtTheFirstRead) {
  const testing::FixedClock later(std::chrono::system_clock::now() +
                                  std::chrono::nanoseconds(kSettledNanoseconds) +
                                  std::chrono::milliseconds(100));
  const TaskStore store(path_);
  WriteBytes(path_, "[a]\r\nk=1\r\n");
  store.ReadAhead();
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "1");

  // Changed while it may still be being read: the first read sees the change.
  store.ReadAhead();
  WriteBytes(path_, "[a]\r\nk=22\r\n");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "22");

  // A store made after the reading ahead found none.
  std::filesystem::remove(path_);
  store.ReadAhead();
  EXPECT_EQ(store.State(), StoreState::Missing);
  WriteBytes(path_, "[a]\r\nk=333\r\n");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "333");
}

TEST_F(StoreFileTest, AWriteAfterAnotherProcessChangedTheFileKeepsThatChange) {
  ASSERT_TRUE(testing::WriteValue(path_, "a", "k", "1"));
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "1");
  ASSERT_TRUE(RunInOtherProcess([&] { return testing::WriteValue(path_, "b", "k", "2"); }));
  ASSERT_TRUE(testing::WriteValue(path_, "a", "k", "3"));
  EXPECT_EQ(ReadBytes(path_), "[a]\r\nk=3\r\n[b]\r\nk=2\r\n");
}

TEST_F(StoreFileTest, ASnapshotReadsOneVersionAndSeesItsOwnWrites) {
  WriteBytes(path_, "[a]\r\nk=1\r\n");
  {
    StoreReadSnapshot snapshot;
    EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "1");
    WriteBytes(path_, "[a]\r\nk=2\r\n[b]\r\nk=1\r\n");
    EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "1");
    EXPECT_EQ(TaskStore::ListTaskNames(path_), std::vector<Text>{"a"});

    // A write starts from the file as it is now, so the other program's change is kept, and the
    // snapshot then shows the written file.
    ASSERT_TRUE(testing::WriteValue(path_, "b", "k", "3"));
    EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "2");
    EXPECT_EQ(testing::ReadValue(path_, "b", "k"), "3");
  }
  WriteBytes(path_, "[a]\r\nk=4\r\n");
  EXPECT_EQ(testing::ReadValue(path_, "a", "k"), "4");
}

TEST(StoreLockTest, TwoProcessesWritingAtOnceLoseNoUpdate) {
  const testing::TempFolder folder(testing::MemoryBackedBase());
  const std::filesystem::path path_ = folder / kStoreName;
  constexpr int kWrites = 500;
  auto writeAll = [&](const std::string& task) {
    bool ok = true;
    for (int i = 0; i < kWrites; ++i)
      ok = testing::WriteValue(path_, task, "k" + std::to_string(i), std::to_string(i)) && ok;
    return ok;
  };
  const pid_t other = fork();
  if (other == 0) _exit(writeAll("other") ? 0 : 1);
  const bool ours = writeAll("ours");
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(ours);

  for (const std::string task : {"ours", "other"}) {
    for (int i = 0; i < kWrites; ++i) {
      ASSERT_EQ(testing::ReadValue(path_, task, "k" + std::to_string(i)), std::to_string(i))
          << task << " " << i;
    }
  }
  EXPECT_EQ(testing::EntriesBesideStore(folder.Path()), 1u);
}

}  // namespace
}  // namespace quorlin
