#include "ui/handlers/export_progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "store/daily_backup.h"
#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/gbk.h"
#include "support/temp_folder.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

using testing::Gbk;

class ExportProgressTest : public ::testing::Test {
 protected:
  void Export(const std::filesystem::path& fileName) {
    dialogs.setNextSaveName(fileName);
    std::filesystem::path folder = dir.Path();
    ExportProgress(view, dialogs, book, "", folder);
  }

  testing::TempFolder dir;
  PlanBook book{TaskStore(StoreFileIn(dir.Path()))};
  testing::FakeMainView view;
  testing::FakeDialogs dialogs;
  const std::string store = Gbk(u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n目标日期=2027-01-31\r\n");
};

// The store and every copy kept of it are refused, under their own names and under any other that leads
// to the same file; each stays byte for byte what it was.
TEST_F(ExportProgressTest, NeverWritesOverTheStoreOrItsCopies) {
  testing::WriteBytes(book.Store().StorePath(), store);
  const std::filesystem::path backup =
      BackupFolderOf(book.Store().StorePath()) / u8"Quorlin配置文件-2026-12-12.ini";
  const std::filesystem::path kept = dir.Path() / u8"Quorlin配置文件-删除前-20261212-210501.ini";
  const std::filesystem::path conflict = dir.Path() / u8"Quorlin配置文件-LAPTOP.ini";
  std::filesystem::create_directories(backup.parent_path());
  for (const auto& file : {backup, kept, conflict}) testing::WriteBytes(file, store);
  std::vector<std::filesystem::path> targets{book.Store().StorePath(), backup, kept, conflict};
  // Links to the store and a copy, where the file system makes them (Wine makes no symbolic link).
  std::error_code error;
  std::filesystem::create_symlink(book.Store().StorePath(), dir.Path() / "link.md", error);
  if (!error) targets.push_back(dir.Path() / "link.md");
  std::filesystem::create_hard_link(backup, dir.Path() / "hard.md", error);
  if (!error) targets.push_back(dir.Path() / "hard.md");

  for (const auto& target : targets) {
    SCOPED_TRACE(target.string());
    view.log.clear();
    Export(target);
    EXPECT_TRUE(view.log.ends_with(Text(texts::kExportOntoStore)));
  }
  for (const auto& file : {book.Store().StorePath(), backup, kept, conflict})
    EXPECT_EQ(testing::ReadBytes(file), store);

  // Any other file is written.
  Export(dir.Path() / "out.md");
  EXPECT_EQ(testing::ReadBytes(dir.Path() / "out.md").substr(0, 3), "## ");
}

// A name as long as a file system allows is exported, though a temporary file's name made from it would
// not fit.
TEST_F(ExportProgressTest, ExportsToTheLongestLegalName) {
  testing::WriteBytes(book.Store().StorePath(), store);
  const std::filesystem::path target = dir.Path() / (std::string(242, 'x') + ".md");
  Export(target);
  EXPECT_EQ(testing::ReadBytes(target).substr(0, 3), "## ");
}

}  // namespace
}  // namespace quorlin
