/*
 * Exercises the delete-task window over a real store folder with fake dialogs. The first test runs
 * one row at a time: it writes a fresh store, picks a selector entry, sets up the row's trouble,
 * clicks confirm, and then checks the single message, the exit code and the store's bytes. The
 * second test opens the window with no store file at all.
 */
#include "ui/windows/delete_task_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_dialogs.h"
#include "support/file_faults.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::FileStep;
using testing::Gbk;
using testing::ScopedFileFault;
using testing::StoreFolder;

// What goes wrong between choosing a plan and confirming the deletion.
enum class Trouble { None, RemovedMeanwhile, WriteFails };

struct Row {
  const char* name;
  int selected;
  Trouble trouble;
  const char8_t* message;
  // Set only when the deletion ends the program. Rows that stop short keep it empty.
  std::optional<int> exitCode;
  const char8_t* storeAfter;  // nullptr: byte for byte as before
};

// Three plans, so the selector holds four entries: 0 is the placeholder, 1 英语, 2 数学 and 3 物理.
constexpr char8_t kStore[] =
    u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n[数学]\r\n目录=x\r\n已完成=\r\n[物理]\r\n目录=y\r\n";

TEST(DeleteTaskWindowTest, OnlyARealRemovalIsReportedAsSuccessAndEndsTheProgram) {
  const std::vector<Row> rows{
      {"placeholder selected", 0, Trouble::None, u8"请先选择要删除的任务", std::nullopt, nullptr},
      {"task already gone", 2, Trouble::RemovedMeanwhile, u8"删除失败 未找到该任务", std::nullopt,
       u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n[物理]\r\n目录=y\r\n"},
      {"store cannot be written", 2, Trouble::WriteFails, u8"删除失败 无法写入配置文件", std::nullopt,
       nullptr},
      {"second task removed", 2, Trouble::None, u8"删除成功 请重启软件", 0,
       u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n[物理]\r\n目录=y\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StoreFolder folder;
    folder.Write(Gbk(kStore));
    FakeDialogs dialogs;
    DeleteTaskWindow window(folder.Book(), dialogs);
    window.show();
    auto* selector = window.findChild<QComboBox*>(delete_controls::kTaskSelector);
    ASSERT_EQ(selector->count(), 4);
    selector->setCurrentIndex(row.selected);

    // The store is rewritten after the window has read it, so the selector still offers 数学
    // although the file no longer has it.
    if (row.trouble == Trouble::RemovedMeanwhile) {
      folder.Write(Gbk(u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n[物理]\r\n目录=y\r\n"));
    }
    {
      // The braces end the fault before the store is read back below.
      std::optional<ScopedFileFault> fault;
      if (row.trouble == Trouble::WriteFails) fault.emplace(FileStep::Write);
      QTest::mouseClick(window.findChild<QPushButton*>(delete_controls::kConfirmButton), Qt::LeftButton);
    }

    // Each row expects exactly one message, never zero or two.
    EXPECT_EQ(dialogs.messages, std::vector<Text>{Gbk(row.message)});
    EXPECT_EQ(dialogs.exitCode, row.exitCode);
    EXPECT_EQ(folder.Read(), Gbk(row.storeAfter ? row.storeAfter : kStore));
    // Short of a removal the window stays for another try.
    if (!row.exitCode) {
      EXPECT_TRUE(window.isVisible());
    }
  }
}

TEST(DeleteTaskWindowTest, WithoutAStoreOnlyThePlaceholderIsListed) {
  StoreFolder folder;
  FakeDialogs dialogs;
  DeleteTaskWindow window(folder.Book(), dialogs);
  auto* selector = window.findChild<QComboBox*>(delete_controls::kTaskSelector);
  ASSERT_EQ(selector->count(), 1);
  EXPECT_EQ(selector->currentText(), QStringLiteral("-请选择要删除的任务-"));
}

}  // namespace
}  // namespace quorlin
