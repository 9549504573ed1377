// The whole road of the user's work through the real main window: choose a task, tick, save, read back.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <fstream>

#include "main_window_fixture.h"
#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/charts/bar_chart.h"
#include "ui/control_names.h"
#include "ui/texts/messages.h"
#include "ui/windows/main_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;
using testing::Utf8;

// Selector items 1 and 2 are the two tasks, 英语 with three lessons and 数学 with two; an imported
// task is added after them.
class ChooseTickSaveTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    Open(Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=\r\n[数学]\r\n目录=极限|导数\r\n已完成=1\r\n"));
  }

  void Choose(int index) { testing::ChooseItem(*selector_, index); }
  void ClickCheckBox(int row) { testing::ClickCheckBox(*list_, row); }

  QString Label() const { return window_->findChild<QLabel*>(main_controls::kPercentLabel)->text(); }
  int Bar() const { return window_->findChild<QProgressBar*>(main_controls::kProgressBar)->value(); }
  QString Chart() const { return window_->findChild<BarChart*>(main_controls::kChart)->ValueText(); }
};

TEST_F(ChooseTickSaveTest, TicksSavedThroughTheWindowAreStoredAndShown) {
  // Before any choice, the chart shows all tasks together: one lesson done of five is 20.00.
  EXPECT_EQ(Chart(), "20.00");
  Choose(1);
  ASSERT_EQ(window_->RowCount(), 3);
  EXPECT_EQ(list_->model()->index(2, 0).data().toString(), QStringLiteral("第3课"));
  EXPECT_EQ(Label(), "0%");

  ClickCheckBox(0);
  ClickCheckBox(2);
  QTest::mouseClick(window_->findChild<QPushButton*>(main_controls::kSaveButton), Qt::LeftButton);

  // Both ticks are saved with today's date, and the other task's section is written back
  // unchanged.
  EXPECT_EQ(folder_.Read(), Gbk(u8"[英语]\r\n目录=第1课|第2课|第3课\r\n已完成=0,2\r\n完成日期=2026-03-02,"
                                u8"2026-03-02\r\n") +
                                testing::TickTimesLine("0:+0|2:+0") +
                                Gbk(u8"[数学]\r\n目录=极限|导数\r\n已完成=1\r\n"));
  // Two of three gives 66.7% in the label and 66 on the bar, while the chart counts all tasks:
  // three of five is 60.00.
  EXPECT_EQ(Label(), "66.7%");
  EXPECT_EQ(Bar(), 66);
  EXPECT_EQ(Chart(), "60.00");
  const Text saved{texts::kSaved};
  EXPECT_EQ(window_->LogText().substr(window_->LogText().size() - saved.size()), saved);
}

TEST_F(ChooseTickSaveTest, ChoosingTheSelectedTaskAgainReloadsItAndDropsUnsavedTicks) {
  // Queued for the second choice, the only one made with unsaved ticks; a single question in all
  // is expected.
  dialogs_.saveAnswers = {SaveAnswer::Discard};
  Choose(2);
  ASSERT_EQ(window_->RowCount(), 2);
  EXPECT_TRUE(window_->IsTicked(1));
  ClickCheckBox(0);
  ASSERT_TRUE(window_->IsTicked(0));
  const Text reading = Gbk(u8"正在读取：《数学》");
  // Where the last read was logged; a later position shows the task was read again.
  const size_t readsBefore = window_->LogText().rfind(reading);

  Choose(2);
  EXPECT_GT(window_->LogText().rfind(reading), readsBefore);
  EXPECT_FALSE(window_->IsTicked(0));
  EXPECT_TRUE(window_->IsTicked(1));
  // Only the stored tick is left: one of two is 50%.
  EXPECT_EQ(Label(), "50%");
  EXPECT_EQ(dialogs_.questions.size(), 1u);
}

TEST_F(ChooseTickSaveTest, ImportListsTheNewTaskInTheSelector) {
  const std::filesystem::path plan = folder_.StorePath().parent_path() / u8"物理.txt";
  // One lesson per CRLF line; the task takes its name from the file's name.
  std::ofstream(plan, std::ios::binary) << "力学\r\n热学\r\n";
  dialogs_.setNextFileName(plan);
  QTest::mouseClick(window_->findChild<QPushButton*>(main_controls::kImportButton), Qt::LeftButton);

  ASSERT_EQ(selector_->count(), 4);
  EXPECT_EQ(selector_->itemText(3), QStringLiteral("物理"));
  // Import lists the task but keeps the current choice.
  EXPECT_EQ(selector_->currentIndex(), 0);
  EXPECT_EQ(dialogs_.messages.size(), 1u);
  Choose(3);
  EXPECT_EQ(window_->RowCount(), 2);
}

}  // namespace
}  // namespace quorlin
