// The daily copies through the real windows: a save makes the day's copy, Ctrl+R lists and restores it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "main_window_fixture.h"
#include "store/daily_backup.h"
#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui/texts/messages.h"
#include "ui/windows/main_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

class RestoreWindowTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    folder_.Clock().Set(testing::D("2026-05-01"));
    Open(kStore);
  }

  // Ticks the first lesson of 英语 and saves with Ctrl+S.
  void TickAndSave() {
    testing::ChooseItem(*selector_, 1);
    testing::ClickCheckBox(*list_, 0);
    QTest::keyClick(list_, Qt::Key_S, Qt::ControlModifier);
  }

  const Text kStore = Gbk(u8"[英语]\r\n目录=时态|从句\r\n已完成=1\r\n");
};

TEST_F(RestoreWindowTest, ListsTheDaysCopyAndRestoresItAfterAsking) {
  TickAndSave();
  ASSERT_EQ(folder_.Read(), Gbk(u8"[英语]\r\n目录=时态|从句\r\n已完成=0,1\r\n完成日期=2026-05-01,-\r\n") +
                                testing::TickTimesLine("0:+0"));

  testing::WhileModal([&] { QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier); },
                      [&](QWidget* modal) {
                        ASSERT_NE(modal, nullptr);
                        auto* list = modal->findChild<QTreeWidget*>(restore_controls::kBackupList);
                        ASSERT_EQ(list->topLevelItemCount(), 1);
                        const QTreeWidgetItem* item = list->topLevelItem(0);
                        EXPECT_EQ(item->text(0), QStringLiteral("2026-05-01"));
                        EXPECT_EQ(item->text(1), QStringLiteral("1"));
                        EXPECT_EQ(item->text(2), QStringLiteral("1"));
                        modal->findChild<QPushButton*>(restore_controls::kRestoreButton)->click();
                      });

  // The question names the copy and what restoring it changes against the store now.
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(dialogs_.questions[0],
            Gbk(u8"用 2026-05-01 的备份（当天第一次保存前）替换当前的全部进度？\r\n恢复后：少勾选 1 课。"
                u8"\r\n当前的配置文件会先在旁边另存一份。"));
  EXPECT_EQ(folder_.Read(), kStore);
  EXPECT_EQ(window_->RowCount(), 0);
  EXPECT_EQ(selector_->currentIndex(), 0);
  EXPECT_EQ(selector_->count(), 2);
  const Text restored = Gbk(u8"\r\n已恢复 2026-05-01 的备份");
  EXPECT_TRUE(window_->LogText().ends_with(restored));
  // The store as it was before the restore is kept beside it.
  int keptAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.StorePath().parent_path())) {
    if (entry.path().filename().u8string().find(u8"恢复前") != std::u8string::npos) ++keptAside;
  }
  EXPECT_EQ(keptAside, 1);
}

// The window says what each copy holds and lists the copies kept before a restore or a deletion with
// their time, so that a restore or a deletion can be taken back from it.
TEST_F(RestoreWindowTest, ListsWhatEachCopyHoldsAndTheCopiesKeptBeforeARestoreOrADeletion) {
  TickAndSave();
  const std::filesystem::path folder = folder_.StorePath().parent_path();
  testing::WriteBytes(folder / u8"Quorlin配置文件-删除前-20260430-080500.ini",
                      Gbk(u8"[英语]\r\n目录=时态|从句\r\n已完成=0,1\r\n[数学]\r\n目录=极限\r\n已完成=\r\n"));
  testing::WriteBytes(folder / u8"Quorlin配置文件-恢复前-20260501-093000.ini", kStore);
  testing::WriteBytes(folder / u8"Quorlin配置文件-恢复前-坏名字.ini", kStore);
  testing::WhileModal([&] { QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier); },
                      [&](QWidget* modal) {
                        ASSERT_NE(modal, nullptr);
                        auto* list = modal->findChild<QTreeWidget*>(restore_controls::kBackupList);
                        QStringList rows;
                        for (int row = 0; row < list->topLevelItemCount(); ++row) {
                          QStringList cells;
                          for (int column = 0; column < list->columnCount(); ++column)
                            cells << list->topLevelItem(row)->text(column);
                          rows << cells.join('|');
                        }
                        EXPECT_EQ(rows, QStringList({QStringLiteral("2026-05-01 09:30:00|1|1|恢复前"),
                                                     QStringLiteral("2026-05-01|1|1|当天第一次保存前"),
                                                     QStringLiteral("2026-04-30 08:05:00|2|2|删除前")}));
                        list->setCurrentItem(list->topLevelItem(2));
                        modal->findChild<QPushButton*>(restore_controls::kRestoreButton)->click();
                      });
  // The deletion is taken back: both plans are there again.
  EXPECT_EQ(selector_->count(), 3);
  ASSERT_EQ(dialogs_.questions.size(), 1u);
  EXPECT_EQ(dialogs_.questions[0], Gbk(u8"用 2026-04-30 08:05:00 的备份（删除前）替换当前的全部进度？\r\n"
                                       u8"恢复后：增加 1 个计划。\r\n当前的配置文件会先在旁边另存一份。"));
}

TEST_F(RestoreWindowTest, DecliningTheQuestionChangesNothing) {
  TickAndSave();
  const std::string saved = folder_.Read();
  dialogs_.confirmAnswers = {false};
  testing::WhileModal([&] { window_->OpenRestoreWindow(); },
                      [&](QWidget* modal) {
                        ASSERT_NE(modal, nullptr);
                        modal->findChild<QPushButton*>(restore_controls::kRestoreButton)->click();
                        EXPECT_TRUE(modal->isVisible());
                      });
  EXPECT_EQ(folder_.Read(), saved);
  EXPECT_EQ(window_->RowCount(), 2);
}

// Another instance holds the store: the restore says the store is busy, as a save does, changes nothing
// and leaves the window open.
TEST_F(RestoreWindowTest, ABusyStoreIsReportedBusyAndLeftAsItWas) {
  TickAndSave();
  const std::string saved = folder_.Read();
  // A lock of another open folder conflicts with the store's own, as another instance's would.
  const int held = open(folder_.StorePath().parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  testing::WhileModal([&] { window_->OpenRestoreWindow(); },
                      [&](QWidget* modal) {
                        ASSERT_NE(modal, nullptr);
                        auto* restore = modal->findChild<QPushButton*>(restore_controls::kRestoreButton);
                        restore->click();
                        EXPECT_TRUE(modal->isVisible());
                        QTest::keyClick(modal, Qt::Key_Escape);
                      });
  close(held);
  EXPECT_EQ(folder_.Read(), saved);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], Text(texts::kStoreBusyMessage));
  EXPECT_TRUE(window_->LogText().ends_with(Text(texts::kRestoreBusy)));
  EXPECT_EQ(window_->RowCount(), 2);
}

}  // namespace
}  // namespace quorlin
