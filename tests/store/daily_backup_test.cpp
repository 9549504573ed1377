#include "store/daily_backup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "store/file/temporary_name.h"
#include "store/store_copy.h"
#include "store/task_store.h"
#include "support/fixed_clock.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class DailyBackupTest : public ::testing::Test {
 protected:
  void SetToday(const char* date) { clock_.Set(testing::D(date)); }
  std::vector<std::string> Dates() const {
    std::vector<std::string> dates;
    for (const BackupCopy& copy : ListBackupCopies(store_.StorePath())) dates.push_back(copy.date);
    return dates;
  }
  // Sets a key of the task "a", with the outcome the program sees.
  EditOutcome WriteKey(std::string_view key, std::string value) const {
    return store_.EditTask("a", [&](const StoreContents&) {
      return std::optional(TaskStore::TaskValues{{key, std::move(value)}});
    });
  }
  std::filesystem::path CopyOf(std::string_view date) const {
    std::filesystem::path name = u8"Quorlin配置文件-";
    name += std::string(date) + ".ini";
    return folder_ / "backups" / name;
  }

  testing::TempFolder folder_;
  TaskStore store_{StoreFileIn(folder_.Path())};
  testing::FixedClock clock_{testing::D("2026-01-01")};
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

// A daily copy is listed with the time it was written, when that was on its own day, so that it stands
// apart from the copies kept beside the store on that day.
TEST_F(DailyBackupTest, ACopyIsListedWithTheTimeItWasWrittenOnItsDay) {
  const auto writtenAt = [&](const char* date, const char* time) {
    std::tm local{};
    ASSERT_EQ(std::sscanf(date, "%d-%d-%d", &local.tm_year, &local.tm_mon, &local.tm_mday), 3);
    ASSERT_EQ(std::sscanf(time, "%d:%d:%d", &local.tm_hour, &local.tm_min, &local.tm_sec), 3);
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    const auto moment = std::chrono::system_clock::from_time_t(std::mktime(&local));
    ASSERT_EQ(WriteDailyBackup(store_.StorePath(), "copy", date), BackupOutcome::Made);
    std::filesystem::last_write_time(CopyOf(date), std::chrono::file_clock::from_sys(moment));
  };
  writtenAt("2026-03-02", "09:15:30");
  // A copy written on another day than its name's (brought from elsewhere) has no time.
  writtenAt("2026-03-01", "00:00:00");
  std::filesystem::last_write_time(CopyOf("2026-03-01"),
                                   std::filesystem::last_write_time(CopyOf("2026-03-02")));
  const std::vector<BackupCopy> copies = ListBackupCopies(store_.StorePath());
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].time, "09:15:30");
  EXPECT_EQ(copies[0].kind, CopyKind::Daily);
  EXPECT_EQ(copies[1].time, "");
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
  ASSERT_TRUE(testing::WriteTask(store_, "a", "x|y", ""));  // creates the store: nothing to copy yet
  EXPECT_TRUE(Dates().empty());
  const std::string first = ReadBytes(store_.StorePath());
  ASSERT_TRUE(testing::WriteCompletionList(store_, "a", "0"));
  ASSERT_TRUE(testing::WriteCompletionList(store_, "a", "0,1"));
  EXPECT_EQ(Dates(), (std::vector<std::string>{"2026-04-30"}));
  EXPECT_EQ(ReadBytes(CopyOf("2026-04-30")), first);

  const std::string lastOfApril = ReadBytes(store_.StorePath());
  SetToday("2026-05-01");
  const EditOutcome firstOfMay = WriteKey(kCompletionListKey, "1");
  ASSERT_EQ(firstOfMay.result, EditResult::Written);
  EXPECT_EQ(Dates(), (std::vector<std::string>{"2026-05-01", "2026-04-30"}));
  EXPECT_EQ(ReadBytes(CopyOf("2026-05-01")), lastOfApril);
  EXPECT_FALSE(firstOfMay.notes.backupFailed);
}

TEST_F(DailyBackupTest, ACopyThatFailsIsToldByTheWriteThatTriedItAndTheWriteGoesOn) {
  SetToday("2026-06-01");
  WriteBytes(store_.StorePath(), "[a]\r\nk=1\r\n");
  WriteBytes(folder_ / "backups", "a file where the folder should be");
  const EditOutcome first = WriteKey("k", "2");
  ASSERT_EQ(first.result, EditResult::Written);
  EXPECT_EQ(testing::ReadValue(store_.StorePath(), "a", "k"), "2");
  EXPECT_TRUE(first.notes.backupFailed);
  const EditOutcome second = WriteKey("k", "3");
  ASSERT_EQ(second.result, EditResult::Written);
  EXPECT_FALSE(second.notes.backupFailed) << "tried once a day";
}

// Copies are kept by what they are: a name that is no day never counts, a copy dated more than a day after
// today (a clock set wrong) is neither counted nor removed, and today's copy always stays.
TEST_F(DailyBackupTest, OnlyRealCopiesUpToTomorrowCountAndTodaysIsNeverRemoved) {
  struct Case {
    const char* what;
    std::vector<std::string> present;
    std::string today;
    int keep;
    std::vector<std::string> left;  // the listed copies afterwards, newest first
  };
  const Case cases[] = {
      {"the clock set back",
       {"2027-03-01", "2027-03-02"},
       "2026-03-01",
       2,
       {"2027-03-02", "2027-03-01", "2026-03-01"}},
      {"far-future copies push no real one out",
       {"9999-12-30", "9999-12-31", "2026-02-27", "2026-02-28"},
       "2026-03-01",
       3,
       {"9999-12-31", "9999-12-30", "2026-03-01", "2026-02-28", "2026-02-27"}},
      {"tomorrow's copy counts, today's stays",
       {"2026-03-02", "2026-02-28"},
       "2026-03-01",
       1,
       {"2026-03-02", "2026-03-01"}},
      {"the oldest real ones go",
       {"2026-02-26", "2026-02-27", "2026-02-28"},
       "2026-03-01",
       2,
       {"2026-03-01", "2026-02-28"}},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    const TaskStore store(StoreFileIn(folder.Path()));
    std::filesystem::create_directories(folder / "backups");
    for (const std::string& date : c.present) {
      std::filesystem::path name = u8"Quorlin配置文件-";
      name += date + ".ini";
      WriteBytes(folder / "backups" / name, date);
    }
    // Names that look like copies of days that are none.
    const std::vector<std::string> impossible = {"2026-02-30", "2026-13-01", "0000-00-00", "9999-99-99"};
    for (const std::string& date : impossible) {
      std::filesystem::path name = u8"Quorlin配置文件-";
      name += date + ".ini";
      WriteBytes(folder / "backups" / name, "no day");
    }
    EXPECT_EQ(WriteDailyBackup(store.StorePath(), "today", c.today, c.keep), BackupOutcome::Made) << c.what;
    std::vector<std::string> left;
    for (const BackupCopy& copy : ListBackupCopies(store.StorePath())) left.push_back(copy.date);
    EXPECT_EQ(left, c.left) << c.what;
    for (const std::string& date : impossible) {
      std::filesystem::path name = u8"Quorlin配置文件-";
      name += date + ".ini";
      EXPECT_TRUE(std::filesystem::exists(folder / "backups" / name)) << c.what << " " << date;
    }
  }
}

// Something that is no file under today's copy's name stops the copy: that is told, not taken for a copy.
TEST_F(DailyBackupTest, AFolderNamedLikeTodaysCopyIsAFailureToldOnce) {
  SetToday("2026-06-01");
  WriteBytes(store_.StorePath(), "[a]\r\nk=1\r\n");
  std::filesystem::create_directories(CopyOf("2026-06-01"));
  EXPECT_EQ(WriteDailyBackup(store_.StorePath(), "x", "2026-06-01"), BackupOutcome::Failed);
  EXPECT_TRUE(WriteKey("k", "2").notes.backupFailed);
  EXPECT_FALSE(WriteKey("k", "3").notes.backupFailed);
}

// A copy whose writer was killed mid-write leaves a temporary file as large as the store; the next copy
// sweeps those of writers that are gone, once they have not changed for a minute.
TEST_F(DailyBackupTest, TemporaryFilesOfEndedWritersAreSweptWhereCopiesAreWritten) {
  const std::filesystem::path backups = folder_ / "backups";
  std::filesystem::create_directories(backups);
  const std::string gone = ".Quorlin-2026-05-30.ini.4294967.3.tmp";  // no process has that id
  const std::string live = ".Quorlin-2026-05-31.ini." + std::to_string(CurrentProcessId()) + ".1.tmp";
  const std::string fresh = ".other.ini.4294967.4.tmp";
  const std::string notOurs = ".notes.4294967.tmp";
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const std::string& name : {gone, live, notOurs}) {
    WriteBytes(backups / name, "half");
    std::filesystem::last_write_time(backups / name, old);
  }
  WriteBytes(backups / fresh, "half");
  // Beside the store, where the copies kept before a removal or a restore are written.
  WriteBytes(folder_ / gone, "half");
  std::filesystem::last_write_time(folder_ / gone, old);

  EXPECT_EQ(WriteDailyBackup(store_.StorePath(), "copy", "2026-06-01"), BackupOutcome::Made);
  EXPECT_FALSE(std::filesystem::exists(backups / gone));
  EXPECT_TRUE(std::filesystem::exists(backups / live));
  EXPECT_TRUE(std::filesystem::exists(backups / fresh));
  EXPECT_TRUE(std::filesystem::exists(backups / notOurs));
  EXPECT_TRUE(KeepCopyOfStore(store_.StorePath(), u8"删除前", "copy").has_value());
  EXPECT_FALSE(std::filesystem::exists(folder_ / gone));
}

}  // namespace
}  // namespace quorlin
