#include "ui/handlers/conflict_copies.h"

#include <gtest/gtest.h>

#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;

class OfferConflictMergesTest : public ::testing::Test {
 protected:
  std::filesystem::path Beside(const char8_t* name) const { return dir.Path() / std::filesystem::path(name); }
  bool Offer() { return OfferConflictMerges(view, dialogs, book, offers); }

  testing::TempFolder dir;
  PlanBook book{TaskStore(StoreFileIn(dir.Path()))};
  testing::FakeMainView view;
  testing::FakeDialogs dialogs;
  ConflictOffers offers;
};

TEST_F(OfferConflictMergesTest, OffersEachCopyUntilItIsMergedOrPutOff) {
  testing::WriteBytes(book.Store().StorePath(), Gbk(u8"[英语]\r\n目录=a|b\r\n已完成=0\r\n"));
  const std::filesystem::path first = Beside(u8"Quorlin配置文件-LAPTOP.ini");
  const std::filesystem::path second = Beside(u8"Quorlin配置文件-DESKTOP.ini");
  testing::WriteBytes(first, Gbk(u8"[英语]\r\n目录=a|b\r\n已完成=1\r\n"));
  testing::WriteBytes(second, Gbk(u8"[数学]\r\n目录=x\r\n已完成=\r\n"));
  dialogs.mergeAnswers = {false, true};  // in name order: DESKTOP put off, LAPTOP merged

  EXPECT_TRUE(Offer());
  ASSERT_EQ(dialogs.conflictPreviews.size(), 2u);
  EXPECT_FALSE(dialogs.conflictPreviews[1].baseDate);  // no backups: a union, and the window says so
  EXPECT_EQ(testing::ReadBytes(book.Store().StorePath()), Gbk(u8"[英语]\r\n目录=a|b\r\n已完成=0,1\r\n"));
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "backups" / first.filename()));
  EXPECT_EQ(offers.putOff, std::vector<std::filesystem::path>{second});
  EXPECT_TRUE(testing::Utf8(view.log).ends_with(reinterpret_cast<const char*>(
      u8"\r\n已合并冲突副本：Quorlin配置文件-LAPTOP.ini\r\n《英语》 新增勾选:1 取消勾选:0"
      u8"\r\n冲突副本已移入 backups 文件夹")));

  // Asked again only at the next start.
  EXPECT_FALSE(Offer());
  EXPECT_EQ(dialogs.conflictPreviews.size(), 2u);
}

TEST_F(OfferConflictMergesTest, ACopyThatCannotBeReadIsToldOnceAndNotOffered) {
  const std::string store = Gbk(u8"[英语]\r\n目录=a\r\n已完成=\r\n");
  testing::WriteBytes(book.Store().StorePath(), store);
  // Marked as UTF-8 but not: it could not be written back as it was, so it is not read at all.
  const std::filesystem::path copy = Beside(u8"Quorlin配置文件 (conflicted copy 2026-12-13 101500).ini");
  testing::WriteBytes(copy, "\xEF\xBB\xBF[a]\r\nb=\xFF\r\n");
  // Nor is a folder of such a name looked at.
  std::filesystem::create_directory(Beside(u8"Quorlin配置文件-LAPTOP.ini"));
  EXPECT_FALSE(Offer());
  EXPECT_FALSE(Offer());
  EXPECT_TRUE(dialogs.conflictPreviews.empty());
  EXPECT_EQ(
      testing::Utf8(view.log),
      reinterpret_cast<const char*>(
          u8"日志：\r\n合并失败 无法读取冲突副本：Quorlin配置文件 (conflicted copy 2026-12-13 101500).ini"));
  EXPECT_EQ(testing::ReadBytes(book.Store().StorePath()), store);
  EXPECT_TRUE(std::filesystem::exists(copy));
}

}  // namespace
}  // namespace quorlin
