#include "store/daily_backup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/task_store.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class DailyBackupTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDateSource({}); }

  void SetToday(std::string date) {
    today_ = std::move(date);
    SetDateSource([this] { return today_; });
  }
  std::vector<std::string> Dates() const {
    std::vector<std::string> dates;
    for (const BackupCopy& copy : ListBackupCopies(store_.StorePath())) dates.push_back(copy.date);
    return dates;
  }
  std::filesystem::path CopyOf(std::string_view date) const {
    std::filesystem::path name = u8"Quorlin配置文件-";
    name += std::string(date) + ".ini";
    return folder_ / "backups" / name;
  }

  testing::TempFolder folder_;
  TaskStore store_{StoreFileIn(folder_.Path())};
  std::string today_;
};

TEST_F(DailyBackupTest, KeepsTheNewestThirtyCopiesAcrossMonthEnds) {
  // 31 days from 2026-01-15 to 2026-02-14, written out of order.
  std::vector<std::string> days;
  for (int day = 15; day <= 31; ++day) days.push_back("2026-01-" + std::to_string(day));
  for (int day = 1; day <= 14; ++day)
    days.push_back(std::string("2026-02-") + (day < 10 ? "0" : "") + std::to_string(day));
  ASSERT_EQ(days.size(), 31u);
  std::swap(days[3], days[20]);
  for (const std::string& day : days) {
    EXPECT_EQ(WriteDailyBackup(store_.StorePath(), "copy of " + day, day), BackupOutcome::Made) << day;
  }
  const std::vector<std::string> dates = Dates();
  ASSERT_EQ(dates.size(), 30u);
  EXPECT_EQ(dates.front(), "2026-02-14");
  EXPECT_EQ(dates[13], "2026-02-01");
  EXPECT_EQ(dates[14], "2026-01-31");
  EXPECT_EQ(dates.back(), "2026-01-16");
  EXPECT_EQ(ReadBytes(CopyOf("2026-01-31")), "copy of 2026-01-31");
}

TEST_F(DailyBackupTest, ADaysCopyIsWrittenOnceAndOtherFilesAreLeftAlone) {
  std::filesystem::create_directories(folder_ / "backups");
  WriteBytes(folder_ / "backups" / "notes.txt", "mine");
  const std::filesystem::path notADate = folder_ / "backups" / u8"Quorlin配置文件-2026-1-05.ini";
  WriteBytes(notADate, "not a date");
  EXPECT_EQ(WriteDailyBackup(store_.StorePath(), "first", "2026-03-01", 1), BackupOutcome::Made);
  EXPECT_EQ(WriteDailyBackup(store_.StorePath(), "second", "2026-03-01", 1), BackupOutcome::Kept);
  EXPECT_EQ(ReadBytes(CopyOf("2026-03-01")), "first");
  EXPECT_EQ(WriteDailyBackup(store_.StorePath(), "next day", "2026-03-02", 1), BackupOutcome::Made);
  EXPECT_EQ(Dates(), (std::vector<std::string>{"2026-03-02"}));
  EXPECT_EQ(ReadBytes(folder_ / "backups" / "notes.txt"), "mine");
  EXPECT_TRUE(std::filesystem::exists(notADate));
}

TEST_F(DailyBackupTest, TheFirstWriteOfEachDayKeepsTheStoreAsItWasBefore) {
  SetToday("2026-04-30");
  ASSERT_TRUE(store_.WriteTask("a", "x|y", ""));  // creates the store: nothing to copy yet
  EXPECT_TRUE(Dates().empty());
  const std::string first = ReadBytes(store_.StorePath());
  ASSERT_TRUE(store_.WriteCompletionList("a", "0"));
  ASSERT_TRUE(store_.WriteCompletionList("a", "0,1"));
  EXPECT_EQ(Dates(), (std::vector<std::string>{"2026-04-30"}));
  EXPECT_EQ(ReadBytes(CopyOf("2026-04-30")), first);

  const std::string lastOfApril = ReadBytes(store_.StorePath());
  SetToday("2026-05-01");
  ASSERT_TRUE(store_.WriteCompletionList("a", "1"));
  EXPECT_EQ(Dates(), (std::vector<std::string>{"2026-05-01", "2026-04-30"}));
  EXPECT_EQ(ReadBytes(CopyOf("2026-05-01")), lastOfApril);
  EXPECT_FALSE(TakeBackupFailure());
}

TEST_F(DailyBackupTest, ACopyThatFailsIsToldOnceAndTheWriteGoesOn) {
  SetToday("2026-06-01");
  WriteBytes(store_.StorePath(), "[a]\r\nk=1\r\n");
  WriteBytes(folder_ / "backups", "a file where the folder should be");
  ASSERT_TRUE(TaskStore::WriteValue(store_.StorePath(), "a", "k", "2"));
  EXPECT_EQ(TaskStore::ReadValue(store_.StorePath(), "a", "k"), "2");
  EXPECT_TRUE(TakeBackupFailure());
  EXPECT_FALSE(TakeBackupFailure());
  ASSERT_TRUE(TaskStore::WriteValue(store_.StorePath(), "a", "k", "3"));
  EXPECT_FALSE(TakeBackupFailure()) << "tried once a day";
}

}  // namespace
}  // namespace quorlin
