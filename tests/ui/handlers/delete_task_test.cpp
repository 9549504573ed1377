/*
 * Checks DeleteTask over a store in a temporary folder, with FakeDialogs answering its
 * confirmation. A refusal leaves the store untouched. A confirmation removes every section of that
 * name, keeps one copy of the previous store beside it, reports the deletion and sets the dialogs'
 * exit code to 0.
 */
#include "ui/handlers/delete_task.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "support/temp_folder.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::ReadBytes;
using testing::WriteBytes;

class DeleteTaskTest : public ::testing::Test {
 protected:
  testing::TempFolder dir;
  TaskStore store{StoreFileIn(dir.Path())};
  PlanBook book{store};
  FakeDialogs dialogs;
};

TEST_F(DeleteTaskTest, AsksFirstNamingThePlanAndKeepsACopyOfTheStore) {
  const Text before =
      Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=\r\n[数学]\r\n目录=极限|导数\r\n已完成=1\r\n");
  WriteBytes(store.StorePath(), before);
  // Answers are used in order: the first delete is refused and the second confirmed.
  dialogs.confirmAnswers = {false, true};

  EXPECT_FALSE(DeleteTask(dialogs, book, Gbk(u8"数学")).removed);
  ASSERT_EQ(dialogs.questions.size(), 1u);
  // The question counts completion "1" against two lessons as 1/2.
  EXPECT_EQ(dialogs.questions[0],
            Gbk(u8"确定删除任务《数学》吗？\r\n已完成 1/2 节。\r\n删除前会在配置文件旁保留一份副本。"));
  EXPECT_EQ(ReadBytes(store.StorePath()), before);
  EXPECT_FALSE(dialogs.exitCode);

  EXPECT_TRUE(DeleteTask(dialogs, book, Gbk(u8"数学")).removed);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{Text(texts::kDeleted)});
  EXPECT_EQ(dialogs.exitCode, 0);
  EXPECT_EQ(ReadBytes(store.StorePath()), Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=\r\n"));
  // Copies are counted by their name prefix: exactly one must exist, and it must hold the store as
  // it was before the delete.
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.path().filename().u8string().starts_with(u8"Quorlin配置文件-删除前-")) {
      ++copies;
      EXPECT_EQ(ReadBytes(entry.path()), before);
    }
  }
  EXPECT_EQ(copies, 1);
}

TEST_F(DeleteTaskTest, SaysWhenAStoreEditedByHandHeldTheNameTwice) {
  WriteBytes(store.StorePath(), Gbk(u8"[英语]\r\n目录=a\r\n[数学]\r\n目录=x\r\n[英语]\r\n目录=b\r\n"));
  // Both sections with the same name go, and the message counts them as 2.
  EXPECT_TRUE(DeleteTask(dialogs, book, Gbk(u8"英语")).removed);
  EXPECT_EQ(dialogs.messages,
            (std::vector<std::string>{Gbk(u8"配置文件中有2个名为《英语》的任务，已全部删除。"),
                                      Text(texts::kDeleted)}));
  EXPECT_EQ(ReadBytes(store.StorePath()), Gbk(u8"[数学]\r\n目录=x\r\n"));
}

}  // namespace
}  // namespace quorlin
