// Restoring a daily copy and deleting a task beside other instances and over stores that cannot be read:
// no saved tick is lost, a busy store is reported busy, and nothing is replaced without a copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "progress/completed_rows.h"
#include "progress/plan_book.h"
#include "store/daily_backup.h"
#include "store/file/store_state.h"
#include "support/gbk.h"
#include "support/heap_meter.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin::testing {
namespace {

// The names in the store's folder that hold `occasion` ("恢复前", "删除前").
std::vector<std::filesystem::path> CopiesBeside(const std::filesystem::path& store,
                                                std::u8string_view occasion) {
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(store.parent_path())) {
    if (entry.path().filename().u8string().find(occasion) != std::u8string::npos)
      copies.push_back(entry.path());
  }
  return copies;
}

size_t OpenDescriptors() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator()));
}

// Another instance that holds the store's folder locked until the end of the scope.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& folder) {
    int ready[2];
    if (pipe(ready) != 0) return;
    child_ = StartChild([&] {
      const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      if (write(ready[1], "x", 1) != 1) _exit(1);
      pause();
    });
    char signal = 0;
    held_ = read(ready[0], &signal, 1) == 1;
    close(ready[0]);
    close(ready[1]);
  }
  ~LockHolder() {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  bool Held() const { return held_; }

 private:
  pid_t child_ = -1;
  bool held_ = false;
};

constexpr int kRows = 300;

Text LessonList(int rows) {
  Text list;
  for (int row = 0; row < rows; ++row) list += (row ? "|" : "") + ("l" + std::to_string(row));
  return list;
}

std::set<int> TickedRows(const std::filesystem::path& file) {
  std::set<int> rows;
  const std::vector<bool> ticked =
      CompletedRows(SplitList(ReadValue(file, "t", kCompletionListKey), ','), kRows);
  for (int row = 0; row < kRows; ++row) {
    if (ticked[static_cast<size_t>(row)]) rows.insert(row);
  }
  return rows;
}

// One instance ticks a lesson a save while another restores a copy again and again: every tick reported
// saved is in the store or in a copy a restore kept of the store it replaced.
TEST(RestoreSafety, ARestoreBesideSavesLosesNoSavedTick) {
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  const Text lessons = LessonList(kRows);
  ASSERT_TRUE(testing::WriteTask(store, "t", lessons, ""));
  const std::filesystem::path copy = folder / "copy.ini";
  WriteBytes(copy, ReadBytes(store.StorePath()));
  const std::filesystem::path savedLog = folder / "saved.txt";

  const pid_t saver = StartChild([&] {
    const PlanBook book(store);
    std::string saved;
    for (int row = 0; row < kRows; ++row) {
      TickChanges changes{StampOf(lessons), std::vector<bool>(kRows), std::vector<bool>(kRows)};
      changes.after[static_cast<size_t>(row)] = true;
      if (book.SaveTicks("t", changes).status == SaveStatus::Saved) saved += std::to_string(row) + "\n";
    }
    WriteBytes(savedLog, saved);
  });
  const pid_t restorer = StartChild([&] {
    const PlanBook book(store);
    // Until the saver is done, within what one second's copy names allow.
    for (int round = 0; round < 500 && !std::filesystem::exists(savedLog); ++round) {
      if (book.Restore(copy).outcome == RestoreOutcome::Failed) _exit(1);
    }
  });
  ASSERT_TRUE(JoinChild(saver));
  ASSERT_TRUE(JoinChild(restorer));

  std::set<int> kept = TickedRows(store.StorePath());
  for (const std::filesystem::path& aside : CopiesBeside(store.StorePath(), u8"恢复前")) {
    const std::set<int> rows = TickedRows(aside);
    kept.insert(rows.begin(), rows.end());
  }
  const std::string saved = ReadBytes(savedLog);
  int savedCount = 0;
  for (size_t at = 0; at < saved.size();) {
    const size_t end = saved.find('\n', at);
    const int row = std::stoi(saved.substr(at, end - at));
    EXPECT_TRUE(kept.contains(row)) << "row " << row << " was reported saved and is nowhere";
    ++savedCount;
    at = end + 1;
  }
  EXPECT_GT(savedCount, 0);
}

// A store of one task and a copy of another store to put in its place.
class RestoreSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::WriteTask(store, "a", "x|y", "0"));
    WriteBytes(copy, "[b]\r\n");
  }
  // A save that ticks the second lesson.
  static TickChanges TickTheSecond() { return {StampOf("x|y"), {true, false}, {true, true}}; }
  void ExpectNoCopyBeside() const {
    EXPECT_TRUE(CopiesBeside(store.StorePath(), u8"恢复前").empty());
    EXPECT_TRUE(CopiesBeside(store.StorePath(), u8"删除前").empty());
  }

  TempFolder folder;
  const TaskStore store{StoreFileIn(folder.Path())};
  const std::filesystem::path copy = folder / "copy.ini";
  const PlanBook book{store};
};

// While another instance holds the store, restoring and deleting report busy, keep no copy, and leave the
// store's bytes and this process's open descriptors as they were.
TEST_F(RestoreSafetyTest, ABusyStoreIsReportedBusyAndNothingIsKeptOrLeaked) {
  const std::string before = ReadBytes(store.StorePath());
  LockHolder holder(folder.Path());
  ASSERT_TRUE(holder.Held());
  const size_t descriptors = OpenDescriptors();
  EXPECT_EQ(book.Restore(copy).outcome, RestoreOutcome::Busy);
  EXPECT_EQ(book.Remove("a").outcome, RemovalOutcome::Busy);
  EXPECT_EQ(book.SaveTicks("a", TickTheSecond()).status, SaveStatus::Busy);
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_EQ(ReadBytes(store.StorePath()), before);
  ExpectNoCopyBeside();
}

// A store a person made read-only (in a writable folder) is written by nothing, whoever runs the app.
TEST_F(RestoreSafetyTest, AReadOnlyStoreIsNeverReplaced) {
  constexpr auto kReadOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                             std::filesystem::perms::others_read;
  std::filesystem::permissions(store.StorePath(), kReadOnly);
  const std::string before = ReadBytes(store.StorePath());

  EXPECT_EQ(book.SaveTicks("a", TickTheSecond()).status, SaveStatus::Failed);
  EXPECT_NE(book.WriteNewPlan("a", "z").result, EditResult::Written);
  EXPECT_EQ(book.Remove("a").outcome, RemovalOutcome::WriteFailed);
  EXPECT_EQ(book.Restore(copy).outcome, RestoreOutcome::Failed);
  EXPECT_EQ(ReadBytes(store.StorePath()), before);
  EXPECT_EQ(std::filesystem::status(store.StorePath()).permissions() & std::filesystem::perms::all,
            kReadOnly);
  ExpectNoCopyBeside();
}

struct UnreadableStore {
  const char* name;
  std::function<void(const std::filesystem::path& store)> make;
  std::function<bool(const std::filesystem::path& aside)> keptAsItWas;
};

// A store that cannot be read is when a person reaches for a copy: the copy goes in its place, and what
// was there is moved aside as it was, without being read. A pipe or /dev/zero that were read would never
// end; the test program's time limit bounds that.
TEST(RestoreSafety, ACopyIsRestoredOverAStoreThatCannotBeRead) {
  const UnreadableStore stores[] = {
      {"a pipe", [](const auto& store) { ASSERT_EQ(mkfifo(store.c_str(), 0600), 0); },
       [](const auto& aside) { return std::filesystem::is_fifo(std::filesystem::symlink_status(aside)); }},
      {"a link to /dev/zero", [](const auto& store) { std::filesystem::create_symlink("/dev/zero", store); },
       [](const auto& aside) {
         return std::filesystem::is_symlink(std::filesystem::symlink_status(aside)) &&
                std::filesystem::read_symlink(aside) == "/dev/zero";
       }},
      {"a sparse file past the size limit",
       [](const auto& store) {
         WriteBytes(store, "[a]\r\n");
         std::filesystem::resize_file(store, kMaxStoreBytes + 1);
       },
       [](const auto& aside) { return std::filesystem::file_size(aside) == kMaxStoreBytes + 1; }},
  };
  for (const UnreadableStore& c : stores) {
    TempFolder folder;
    const TaskStore store(StoreFileIn(folder.Path()));
    c.make(store.StorePath());
    const std::filesystem::path copy = folder / "copy.ini";
    WriteBytes(copy, Gbk(u8"[b]\r\n目录=x\r\n"));
    const PlanBook book(store);
    ResetHeapPeak();
    const size_t heapBefore = HeapInUse();

    EXPECT_EQ(book.Restore(copy).outcome, RestoreOutcome::Restored) << c.name;
    EXPECT_LT(HeapPeak() - heapBefore, size_t{1} << 20) << c.name;
    EXPECT_EQ(ReadBytes(store.StorePath()), ReadBytes(copy)) << c.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(store.StorePath())))
        << c.name;
    const std::vector<std::filesystem::path> aside = CopiesBeside(store.StorePath(), u8"恢复前");
    ASSERT_EQ(aside.size(), 1u) << c.name;
    EXPECT_TRUE(c.keptAsItWas(aside[0])) << c.name;
  }
}

// Looking at the daily copies keeps none of their parses once the list is made.
TEST(RestoreSafety, ListingTheCopiesKeepsNoneOfThemInMemory) {
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  ASSERT_TRUE(testing::WriteTask(store, "a", "x", "0"));
  std::string large = Gbk(u8"[a]\r\n目录=") + std::string(2 << 20, 'x') + "\r\n";
  for (const char* date : {"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04"}) {
    ASSERT_EQ(WriteDailyBackup(store.StorePath(), large, date), BackupOutcome::Made);
  }
  // Copies that have settled (no change for more than the coarsest file clock's tick), whose parses a
  // cache would keep.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  large.clear();
  large.shrink_to_fit();
  const size_t before = HeapInUse();
  const std::vector<BackupSummary> copies = PlanBook(store).Backups();
  ASSERT_EQ(copies.size(), 4u);
  EXPECT_LT(HeapInUse() - before, size_t{1} << 20);
}

}  // namespace
}  // namespace quorlin::testing
