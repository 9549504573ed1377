// Merging a conflict copy and exporting under failing system calls and a writer killed at any moment: the
// store is either as it was or merged, the copy is never lost, and no failure is told as a success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "progress/conflict_copy.h"
#include "store/daily_backup.h"
#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/file_faults.h"
#include "support/gbk.h"
#include "support/temp_folder.h"
#include "ui/handlers/conflict_copies.h"
#include "ui/handlers/export_progress.h"
#include "ui/texts/messages.h"

namespace quorlin::testing {
namespace {

// Here "第2课" was unticked since the base and "第3课" ticked; there "第4课" was ticked, each change with
// its time. The merge takes a tick away, so it keeps the store aside first, then writes the ticks and
// their times, then moves the copy.
class MergeSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::create_directories(folder.Path() / "backups");
    Write(folder.Path() / "backups" / u8"Quorlin配置文件-2026-12-10.ini", Plan("0,1"),
          now - std::chrono::hours(10));
    Write(store.StorePath(), ours, now - std::chrono::hours(2));
    Write(copy, theirs, now - std::chrono::hours(3));
  }
  static std::string Plan(std::string_view done, std::string_view times = {}) {
    std::string plan =
        Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课|第4课\r\n已完成=") + std::string(done) + "\r\n";
    if (!times.empty()) plan += Gbk(u8"勾选时间=") + std::string(times) + "\r\n";
    return plan;
  }
  static void Write(const std::filesystem::path& path, std::string_view bytes,
                    std::filesystem::file_time_type when) {
    WriteBytes(path, bytes);
    std::filesystem::last_write_time(path, when);
  }
  std::filesystem::path MovedCopy() const { return folder.Path() / "backups" / copy.filename(); }

  TempFolder folder;
  const TaskStore store{StoreFileIn(folder.Path())};
  const PlanBook book{store};
  const std::filesystem::path copy = folder.Path() / u8"Quorlin配置文件-LAPTOP.ini";
  const std::string ours = Plan("0,2", "1797000000|1:-0|2:+0");
  const std::string theirs = Plan("0,1,3", "1797000000|3:+60");
  const std::string merged = Plan("0,2,3", "1797000000|1:-0|2:+0|3:+60");
};

TEST_F(MergeSafetyTest, EveryFailingStepLeavesTheStoreAndTheCopyAndIsToldAsAFailure) {
  for (const FileStep step : {FileStep::Open, FileStep::Write, FileStep::Flush, FileStep::Rename}) {
    SCOPED_TRACE(::testing::PrintToString(step));
    FakeMainView view;
    FakeDialogs dialogs;
    ConflictOffers offers;
    {
      ScopedFileFault fault(step);
      EXPECT_FALSE(OfferConflictMerges(view, dialogs, book, offers));
    }
    EXPECT_EQ(ReadBytes(store.StorePath()), ours);
    EXPECT_EQ(ReadBytes(copy), theirs);
    EXPECT_TRUE(view.log.ends_with(Text(texts::kMergeFailed)));
    EXPECT_EQ(view.log.find(Text(texts::kMerged)), Text::npos);
  }
  // Once the system works again the merge goes through.
  ASSERT_EQ(MergeConflictCopy(store, copy).status, ConflictMergeStatus::Merged);
  EXPECT_EQ(ReadBytes(store.StorePath()), merged);
  EXPECT_EQ(ReadBytes(MovedCopy()), theirs);
}

TEST_F(MergeSafetyTest, AMergeKilledAtAnyMomentLosesNeitherTheStoreNorTheCopy) {
  std::mt19937 random(37);
  for (int run = 0; run < 60; ++run) {
    SetUp();
    std::filesystem::remove(MovedCopy());
    const pid_t child = StartChild([&] { MergeConflictCopy(store, copy); });
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    kill(child, SIGKILL);
    JoinChild(child);
    const std::string now = ReadBytes(store.StorePath());
    ASSERT_TRUE(now == ours || now == merged) << "run " << run;
    const bool moved = std::filesystem::exists(MovedCopy());
    ASSERT_TRUE(moved || std::filesystem::exists(copy)) << "run " << run;
    // The copy leaves only once the store holds what it brought.
    if (moved) ASSERT_EQ(now, merged) << "run " << run;
    if (std::filesystem::exists(copy)) ASSERT_EQ(ReadBytes(copy), theirs);
  }
}

TEST_F(MergeSafetyTest, AFailingExportLeavesTheFileItWouldReplaceAndSaysSo) {
  const std::filesystem::path target = folder.Path() / "progress.md";
  WriteBytes(target, "before");
  for (const FileStep step : {FileStep::Open, FileStep::Write, FileStep::Flush, FileStep::Rename}) {
    SCOPED_TRACE(::testing::PrintToString(step));
    FakeMainView view;
    FakeDialogs dialogs;
    dialogs.setNextSaveName(target);
    std::filesystem::path where = folder.Path();
    {
      ScopedFileFault fault(step);
      ExportProgress(view, dialogs, book, "", where);
    }
    EXPECT_EQ(ReadBytes(target), "before");
    EXPECT_TRUE(view.log.ends_with(Text(texts::kExportFailed)));
  }
}

// Another instance holds the store: the merge waits and is offered again once the store has changed, not
// at every activation of the window meanwhile.
TEST_F(MergeSafetyTest, AMergeRefusedAsBusyIsOfferedAgainOnceTheStoreIsFree) {
  FakeMainView view;
  FakeDialogs dialogs;
  ConflictOffers offers;
  {
    const int held = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_FALSE(OfferConflictMerges(view, dialogs, book, offers));
    close(held);
  }
  EXPECT_EQ(offers.waiting, std::vector<std::filesystem::path>{copy});
  EXPECT_TRUE(offers.putOff.empty());
  EXPECT_EQ(ReadBytes(store.StorePath()), ours);
  EXPECT_FALSE(OfferConflictMerges(view, dialogs, book, offers));
  EXPECT_EQ(dialogs.conflictPreviews.size(), 1u);

  offers.waiting.clear();  // the store changed: the window offers again
  EXPECT_TRUE(OfferConflictMerges(view, dialogs, book, offers));
  EXPECT_EQ(ReadBytes(store.StorePath()), merged);
}

// Two instances had the same offer open; the other merged first.
TEST_F(MergeSafetyTest, ACopyTheOtherInstanceMergedIsSaidToBeMergedThere) {
  class OtherMergesFirst final : public FakeDialogs {
   public:
    explicit OtherMergesFirst(const TaskStore& store) : store_(store) {}
    bool ConfirmConflictMerge(const ConflictPreview& preview) override {
      EXPECT_EQ(MergeConflictCopy(store_, preview.copy).status, ConflictMergeStatus::Merged);
      return FakeDialogs::ConfirmConflictMerge(preview);
    }

   private:
    const TaskStore& store_;
  };
  FakeMainView view;
  OtherMergesFirst dialogs(store);
  ConflictOffers offers;
  EXPECT_FALSE(OfferConflictMerges(view, dialogs, book, offers));
  EXPECT_TRUE(view.log.ends_with(Text(texts::kCopyMergedElsewhere) + Gbk(u8"Quorlin配置文件-LAPTOP.ini")));
  EXPECT_EQ(ReadBytes(store.StorePath()), merged);
}

}  // namespace
}  // namespace quorlin::testing
