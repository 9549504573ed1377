#include "ui/handlers/backups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/gbk.h"
#include "support/temp_folder.h"
#include "ui/handlers/checklist.h"
#include "ui/handlers/conflict_copies.h"
#include "ui/handlers/plan_import.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::FakeMainView;
using testing::Gbk;
using testing::WriteBytes;

const Text kBackupFailed = Gbk(u8"\r\n每日备份失败 无法写入备份文件夹");

size_t Count(const Text& log, const Text& line) {
  size_t count = 0;
  for (size_t at = log.find(line); at != Text::npos; at = log.find(line, at + 1)) ++count;
  return count;
}

// A store whose day's copy cannot be made: a file holds the name of the backup folder. Each action that
// writes the store tells the failure among its own log lines, once, the first time on the day it is met.
struct Action {
  const char* name;
  std::function<void(FakeMainView& view, FakeDialogs& dialogs, const PlanBook& book,
                     const std::filesystem::path& folder)>
      run;
};

TEST(ReportBackupFailure, TheActionThatMetAFailedDailyCopyTellsIt) {
  const Action actions[] = {
      {"save",
       [](FakeMainView& view, FakeDialogs& dialogs, const PlanBook& book, const std::filesystem::path&) {
         ChooseTask(view, book, "a");
         view.Tick(1, true);
         ASSERT_TRUE(SaveChecklist(view, dialogs, book, "a", view.Changes()));
       }},
      {"import",
       [](FakeMainView& view, FakeDialogs& dialogs, const PlanBook& book,
          const std::filesystem::path& folder) {
         WriteBytes(folder / "b.txt", "p\nq\n");
         dialogs.setNextFileName(folder / "b.txt");
         ImportPlan(view, dialogs, book, "");
         ASSERT_TRUE(book.HasTask("b"));
       }},
      {"restore",
       [](FakeMainView& view, FakeDialogs& dialogs, const PlanBook& book,
          const std::filesystem::path& folder) {
         WriteBytes(folder / "copy.ini", "[c]\r\n");
         BackupSummary copy{{"2026-01-01", folder / "copy.ini"}};
         ASSERT_TRUE(RestoreBackup(view, dialogs, book, copy));
       }},
  };
  for (const Action& action : actions) {
    SCOPED_TRACE(action.name);
    testing::TempFolder folder;
    const TaskStore store(StoreFileIn(folder.Path()));
    WriteBytes(store.StorePath(), Gbk(u8"[a]\r\n目录=x|y\r\n已完成=0\r\n"));
    WriteBytes(folder.Path() / "backups", "a file where the folder should be");
    const PlanBook book(store);
    FakeMainView view;
    FakeDialogs dialogs;
    action.run(view, dialogs, book, folder.Path());
    EXPECT_EQ(Count(view.log, kBackupFailed), 1u);

    // The copy is tried once a day: the next write meets no failure.
    const EditOutcome next = book.WriteNewPlan("z", "p");
    ASSERT_EQ(next.result, EditResult::Written);
    EXPECT_FALSE(next.notes.backupFailed);
  }
}

}  // namespace
}  // namespace quorlin
