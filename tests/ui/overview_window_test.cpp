#include "ui/windows/overview_window.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "ui/charts/activity_chart.h"
#include "ui/control_names.h"
#include "ui/texts/messages.h"
#include "ui/windows/main_window.h"
#include "ui/windows/plan_overview_model.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::D;
using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

// Today is Monday 2026-03-02. 英语 has two lessons done this week and yesterday, one before dates were
// kept; 数学 is done; 物理 has ticks without dates and a target that has passed.
constexpr char8_t kStore[] =
    u8"[英语]\r\n目录=第1课|第2课|第3课|第4课|第5课|第6课\r\n已完成=0,1,2\r\n完成日期=-,2026-03-01,2026-03-"
    u8"02\r\n"
    u8"[数学]\r\n目录=极限|导数\r\n已完成=0,1\r\n完成日期=2026-02-20,2026-02-21\r\n"
    u8"[物理]\r\n目录=力|热|光\r\n已完成=0\r\n目标日期=2026-02-01\r\n";

QTableView& Table(QWidget& window) { return *window.findChild<QTableView*>(overview_controls::kTable); }

QString Cell(QWidget& window, int row, int column) {
  QAbstractItemModel* model = Table(window).model();
  return model->data(model->index(row, column)).toString();
}

TEST(OverviewWindowTest, OpensByCtrlHAndByItsButtonAndClosesOnEscape) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  FakeDialogs dialogs;
  MainWindow main(folder.Book(), dialogs);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  auto* button = main.findChild<QPushButton*>(main_controls::kOverviewButton);
  ASSERT_NE(button, nullptr);
  // In the free strip at the top right, right of the unsaved sign.
  const QRect sign = main.findChild<QLabel*>(main_controls::kUnsavedSign)->geometry();
  EXPECT_TRUE(QRect(632, 0, 266, 49).contains(button->geometry()));
  EXPECT_GE(button->geometry().left(), sign.right());

  const std::function<void()> openers[] = {
      [&] { QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier); },
      [&] { testing::ClickThroughWindow(*button); },
  };
  for (const auto& open : openers) {
    bool closed = false;
    testing::WhileModal(open, [&](QWidget* modal) {
      ASSERT_NE(qobject_cast<OverviewWindow*>(modal), nullptr);
      EXPECT_EQ(modal->windowTitle(), QStringLiteral("进度总览"));
      EXPECT_EQ(Table(*modal).model()->rowCount(), 3);
      QTest::keyClick(modal, Qt::Key_Escape);
      closed = !modal->isVisible();
    });
    EXPECT_TRUE(closed);
  }
  EXPECT_EQ(main.LogText(), Text(texts::kLogStart));
}

TEST(OverviewWindowTest, ShowsEachPlansFiguresAndTheDailyActivity) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  OverviewWindow window(folder.Book());
  window.show();

  using M = PlanOverviewModel;
  const struct {
    int row;
    const char8_t* texts[M::kColumnCount];
  } rows[] = {
      // Two lessons in four weeks: the three open ones take 42 days, today the first.
      {0, {u8"英语", u8"3/6", u8"50%", u8"2026-03-02", u8"0.5 课", u8"2026-04-12", u8"—", u8""}},
      {1, {u8"数学", u8"2/2", u8"100%", u8"2026-02-21", u8"0.5 课", u8"已完成", u8"—", u8""}},
      {2, {u8"物理", u8"1/3", u8"33.3%", u8"日期未知", u8"0 课", u8"—", u8"2026-02-01", u8"已过期 差 2 课"}},
  };
  for (const auto& row : rows) {
    for (int column = 0; column < M::kColumnCount; ++column) {
      EXPECT_EQ(Cell(window, row.row, column),
                QString::fromUtf8(reinterpret_cast<const char*>(row.texts[column])))
          << "row " << row.row << " column " << column;
    }
  }

  auto* chart = window.findChild<ActivityChart*>(overview_controls::kChart);
  ASSERT_NE(chart, nullptr);
  // Monday 2026-03-02 is the last column's first day; the grid starts eleven weeks before.
  EXPECT_EQ(IsoDate(chart->activity().firstDay), "2025-12-15");
  const int today = 77;
  EXPECT_EQ(chart->TipText(today), QStringLiteral("2026-03-02 完成 1 课"));
  EXPECT_EQ(chart->TipText(today - 1), QStringLiteral("2026-03-01 完成 1 课"));
  EXPECT_EQ(chart->TipText(today - 2), QStringLiteral("2026-02-28 未完成课程"));
  EXPECT_EQ(chart->TipText(today + 1), QString());
  EXPECT_EQ(chart->DayAt(chart->CellRect(today).center()), today);
  EXPECT_EQ(window.findChild<QLabel*>(overview_controls::kStreak)->text(), QStringLiteral("连续学习 2 天"));
}

TEST(OverviewWindowTest, SettingATargetStoresItAndShowsWhereThePlanStands) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  OverviewWindow window(folder.Book());
  window.show();
  auto* edit = window.findChild<QDateEdit*>(overview_controls::kTargetDate);
  auto* set = window.findChild<QPushButton*>(overview_controls::kSetTargetButton);
  auto* clear = window.findChild<QPushButton*>(overview_controls::kClearTargetButton);

  // The first plan is chosen; without a target, a month from today is offered.
  EXPECT_EQ(edit->date(), QDate(2026, 4, 1));
  EXPECT_FALSE(clear->isEnabled());
  edit->setDate(QDate(2026, 3, 15));
  QTest::mouseClick(set, Qt::LeftButton);
  const auto stored = [&](const char8_t* task) {
    return testing::ReadValue(folder.StorePath(), Gbk(task), kTargetDateKey);
  };
  EXPECT_EQ(stored(u8"英语"), "2026-03-15");
  // 14 days at two lessons in four weeks reach one of the three open lessons.
  EXPECT_EQ(Cell(window, 0, PlanOverviewModel::kTarget), QStringLiteral("2026-03-15"));
  EXPECT_EQ(Cell(window, 0, PlanOverviewModel::kTargetStatus), QStringLiteral("落后 2 课 需每周 1.5 课"));
  EXPECT_EQ(Table(window).currentIndex().row(), 0);

  // Choosing the third plan shows its target; clearing it stores an empty value.
  Table(window).selectRow(2);
  EXPECT_EQ(edit->date(), QDate(2026, 2, 1));
  ASSERT_TRUE(clear->isEnabled());
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_EQ(stored(u8"物理"), "");
  EXPECT_EQ(Cell(window, 2, PlanOverviewModel::kTargetStatus), QString());
  EXPECT_EQ(stored(u8"英语"), "2026-03-15");
}

// Enter in the day field sets the target; a day already past is refused; the status line speaks of the
// row it was written for only; the calendar's weeks start on Monday.
TEST(OverviewWindowTest, EnterSetsTheTargetAndThePastIsRefused) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  OverviewWindow window(folder.Book());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* edit = window.findChild<QDateEdit*>(overview_controls::kTargetDate);
  auto* note = window.findChild<QLabel*>(overview_controls::kNote);
  const QString hint = note->text();
  EXPECT_EQ(edit->calendarWidget()->firstDayOfWeek(), Qt::Monday);
  const auto stored = [&] { return testing::ReadValue(folder.StorePath(), Gbk(u8"英语"), kTargetDateKey); };

  struct Case {
    QDate day;
    std::string storedAfter;
    QString said;
  };
  for (const Case& row :
       {Case{QDate(2026, 3, 1), "", QStringLiteral("目标日期不能早于今天")},
        Case{QDate(2026, 3, 2), "2026-03-02", QStringLiteral("已设定《英语》的目标日期")},
        Case{QDate(2026, 3, 20), "2026-03-20", QStringLiteral("已设定《英语》的目标日期")}}) {
    SCOPED_TRACE(row.day.toString(Qt::ISODate).toStdString());
    edit->setFocus();
    edit->setDate(row.day);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(stored(), row.storedAfter);
    EXPECT_EQ(note->text(), row.said);
    EXPECT_TRUE(window.isVisible());
  }

  Table(window).setFocus();
  QTest::keyClick(&Table(window), Qt::Key_Down);
  EXPECT_EQ(Table(window).currentIndex().row(), 1);
  EXPECT_EQ(note->text(), QStringLiteral("《数学》未设目标日期"));
  EXPECT_NE(note->text(), hint);
}

// A day typed over the whole field (Ctrl+A) is the day typed; a day half typed or no day of the calendar
// is not taken for another one.
TEST(OverviewWindowTest, ADayTypedIsTakenAsTyped) {
  StoreFolder folder;
  folder.Write(Gbk(kStore));
  OverviewWindow window(folder.Book());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* edit = window.findChild<QDateEdit*>(overview_controls::kTargetDate);
  auto* note = window.findChild<QLabel*>(overview_controls::kNote);
  // The first plan is chosen: the line speaks of it, not of choosing one.
  EXPECT_EQ(note->text(), QStringLiteral("《英语》未设目标日期"));
  const auto stored = [&] { return testing::ReadValue(folder.StorePath(), Gbk(u8"英语"), kTargetDateKey); };
  const QString incomplete = QStringLiteral("请输入完整的日期，如 2026-12-20");

  struct Case {
    const char* typed;
    std::string storedAfter;
    QString said;
  };
  for (const Case& row : {
           Case{"2026-03-20", "2026-03-20", QStringLiteral("已设定《英语》的目标日期")},
           Case{"2026-03-01", "2026-03-20", QStringLiteral("目标日期不能早于今天")},
           Case{"2026-4-5", "2026-04-05", QStringLiteral("已设定《英语》的目标日期")},
           Case{"2027-12-", "2026-04-05", incomplete},
           Case{"2026-02-30", "2026-04-05", incomplete},
           Case{"20261231", "2026-12-31", QStringLiteral("已设定《英语》的目标日期")},
       }) {
    SCOPED_TRACE(row.typed);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QString::fromLatin1(row.typed));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(stored(), row.storedAfter);
    EXPECT_EQ(note->text(), row.said);
    if (row.said.startsWith(QStringLiteral("已设定"))) {
      EXPECT_EQ(edit->date(), QDate::fromString(QString::fromStdString(row.storedAfter), Qt::ISODate));
    }
  }
  EXPECT_EQ(Cell(window, 0, PlanOverviewModel::kTarget), QStringLiteral("2026-12-31"));
}

TEST(OverviewWindowTest, AnEmptyStoreShowsNoRowsAndOffersNoTarget) {
  StoreFolder folder;
  OverviewWindow window(folder.Book());
  window.show();
  EXPECT_EQ(Table(window).model()->rowCount(), 0);
  EXPECT_FALSE(window.findChild<QPushButton*>(overview_controls::kSetTargetButton)->isEnabled());
  EXPECT_FALSE(TaskStore::Exists(folder.StorePath()));
}

}  // namespace
}  // namespace quorlin
