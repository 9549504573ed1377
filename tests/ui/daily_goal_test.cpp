// The daily goal: set by Ctrl+G, kept with the settings, shown in the free strip and in the overview.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>

#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/charts/activity_chart.h"
#include "ui/control_names.h"
#include "ui/native_path.h"
#include "ui/windows/daily_goal_button.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

// Today is 2026-03-02: one lesson was done today, two yesterday in two plans.
constexpr char8_t kStore[] =
    u8"[英语]\r\n目录=a|b|c|d|e\r\n已完成=0,1\r\n完成日期=2026-03-01,2026-03-02\r\n"
    u8"[数学]\r\n目录=x|y\r\n已完成=0\r\n完成日期=2026-03-01\r\n";

class DailyGoalTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write(Gbk(kStore)); }

  std::unique_ptr<MainWindow> Open() {
    auto window =
        std::make_unique<MainWindow>(folder_.Book(), dialogs_, nullptr, UserSettings(SettingsFile()));
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }
  QString SettingsFile() const {
    return QStringFromPath(folder_.StorePath().parent_path() / u8"Quorlin设置.ini");
  }
  static DailyGoalButton& Goal(MainWindow& window) {
    return *window.findChild<DailyGoalButton*>(main_controls::kDailyGoal);
  }
  // Ctrl+G, the number typed over the one offered, Enter.
  static void SetGoalByKeys(MainWindow& window, const char* typed) {
    testing::WhileModal([&] { QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier); },
                        [&](QWidget* modal) {
                          auto* dialog = qobject_cast<QInputDialog*>(modal);
                          ASSERT_NE(dialog, nullptr);
                          QWidget* field = dialog->focusWidget();
                          ASSERT_NE(field, nullptr);
                          QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                          QTest::keyClicks(field, QString::fromLatin1(typed));
                          QTest::keyClick(field, Qt::Key_Return);
                        });
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  StoreFolder folder_;
  FakeDialogs dialogs_;
};

TEST_F(DailyGoalTest, CtrlGSetsTheGoalWhichTurnsGreenOnceReachedAndIsSaidOnce) {
  std::unique_ptr<MainWindow> window = Open();
  DailyGoalButton& goal = Goal(*window);
  // In the free strip at the top right, clear of the percentage.
  EXPECT_TRUE(QRect(632, 0, 266, 49).contains(goal.geometry()));
  EXPECT_EQ(goal.text(), QStringLiteral("今日 1"));
  QSignalSpy said(&goal, &DailyGoalButton::ReachedNow);

  SetGoalByKeys(*window, "2");
  EXPECT_EQ(goal.text(), QStringLiteral("今日 1/2"));
  EXPECT_FALSE(goal.Reached());

  // A lesson ticked and saved today reaches the goal: green, and said once.
  testing::ChooseItem(*window->findChild<QComboBox*>(main_controls::kTaskSelector), 1);
  auto* list = window->findChild<QListView*>(main_controls::kChecklist);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(goal.text(), QStringLiteral("今日 1/2"));
  QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(goal.text(), QStringLiteral("今日 2/2"));
  EXPECT_TRUE(goal.Reached());
  EXPECT_EQ(goal.palette().color(QPalette::ButtonText), QColor(0, 150, 0));
  EXPECT_EQ(said.count(), 1);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Space);
  QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(goal.text(), QStringLiteral("今日 3/2"));
  EXPECT_EQ(said.count(), 1);

  // 0 turns the goal off.
  SetGoalByKeys(*window, "0");
  EXPECT_EQ(goal.text(), QStringLiteral("今日 3"));
  EXPECT_FALSE(goal.Reached());
  // The settings are not the store's business.
  EXPECT_EQ(folder_.Read().find("dailyGoal"), std::string::npos);
}

TEST_F(DailyGoalTest, TheGoalIsKeptForTheNextRunAndTheOverviewMarksTheDaysThatReachedIt) {
  SetGoalByKeys(*Open(), "2");
  std::unique_ptr<MainWindow> again = Open();
  EXPECT_EQ(Goal(*again).text(), QStringLiteral("今日 1/2"));

  OverviewWindow overview(folder_.Book(), nullptr, 2);
  auto* chart = overview.findChild<ActivityChart*>(overview_controls::kChart);
  const int today = static_cast<int>((testing::kTestDay - chart->activity().firstDay).count());
  EXPECT_FALSE(chart->ReachedGoal(today));
  EXPECT_TRUE(chart->ReachedGoal(today - 1));
  EXPECT_EQ(chart->TipText(today - 1), QStringLiteral("2026-03-01 完成 2 课，达成目标"));
  // Today has not reached the goal yet, so the run up to yesterday still counts.
  EXPECT_EQ(overview.findChild<QLabel*>(overview_controls::kGoalStreak)->text(),
            QStringLiteral("每日目标 2 课，连续达成 1 天"));
}

}  // namespace
}  // namespace quorlin
