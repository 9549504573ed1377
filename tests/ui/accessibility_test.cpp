// What a screen reader is told: the checklist's rows as check boxes whose tick changes are announced by
// every way of ticking, the charts' figures, the log's new lines, and a Tab that leaves the overview's table.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QDateEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>

#include "main_window_fixture.h"
#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/charts/activity_chart.h"
#include "ui/charts/bar_chart.h"
#include "ui/checklist/lesson_list_view.h"
#include "ui/control_names.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

// What the screen reader's side of the toolkit was told, kept by the update handler.
struct Told {
  // The child index the event names, which is the row in the checklist.
  int row;
  // The checked state the row reports when the event is handled, not a flag carried by the event.
  bool checked;
  bool operator==(const Told&) const = default;
  friend void PrintTo(const Told& told, std::ostream* out) {
    *out << told.row << (told.checked ? " checked" : " unchecked");
  }
};
// Global because the update handler is a plain function; SetUp and the tests clear it.
std::vector<Told> toldTicks;
std::vector<QString> announced;

// Records only checked-state changes and shown notifications; every other event is ignored.
void KeepWhatIsTold(QAccessibleEvent* event) {
  if (event->type() == QAccessible::StateChanged &&
      static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked) {
    QAccessibleInterface* row = event->accessibleInterface();
    // A missing interface counts as unchecked.
    toldTicks.push_back({event->child(), row && row->state().checked});
  } else if (event->type() == QAccessible::ObjectShow && event->accessibleInterface() &&
             event->accessibleInterface()->role() == QAccessible::Notification) {
    announced.push_back(event->accessibleInterface()->text(QAccessible::Name));
  }
}

class AccessibilityTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    // The bridge to the screen readers turns accessibility on once it has reached their bus.
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    // Installed after accessibility is active and before Open, so loading the store is seen too,
    // then cleared.
    QAccessible::installUpdateHandler(&KeepWhatIsTold);
    // Six lessons with only row 0 done, so row 1 is the first one not done.
    Open(Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气|倒装|强调|省略\r\n已完成=0\r\n"));
    testing::ChooseItem(*selector_, 1);
    // Focus on the checklist makes the key presses of Press reach it.
    list_->setFocus();
    // Drops what loading and choosing told, so each test sees only its own steps.
    toldTicks.clear();
    announced.clear();
  }

  void TearDown() override {
    // The window goes while the handler still records, then the handler is removed before the next
    // test.
    window_.reset();
    QAccessible::installUpdateHandler(nullptr);
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to whatever holds the focus, so a test places the focus first.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  QAccessibleInterface* Row(int row) { return QAccessible::queryAccessibleInterface(list_)->child(row); }
  // Each told row once, in the order first told, with the state it was last told to have.
  static std::vector<Told> Distinct(const std::vector<Told>& told) {
    std::vector<Told> distinct;
    for (const Told& one : told) {
      auto same =
          std::find_if(distinct.begin(), distinct.end(), [&](const Told& t) { return t.row == one.row; });
      if (same == distinct.end()) {
        distinct.push_back(one);
      } else {
        *same = one;
      }
    }
    return distinct;
  }
};

TEST_F(AccessibilityTest, RowsAreCheckBoxesNamedByTheirLessonsWithTheirTicks) {
  QAccessibleInterface* checklist = QAccessible::queryAccessibleInterface(list_);
  EXPECT_EQ(checklist->role(), QAccessible::List);
  EXPECT_EQ(checklist->text(QAccessible::Name), QStringLiteral("课程清单"));
  ASSERT_EQ(checklist->childCount(), 6);
  const QString lessons[] = {QStringLiteral("时态"), QStringLiteral("从句"), QStringLiteral("虚拟语气"),
                             QStringLiteral("倒装"), QStringLiteral("强调"), QStringLiteral("省略")};
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    QAccessibleInterface* item = checklist->child(row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::CheckBox);
    EXPECT_EQ(item->text(QAccessible::Name), lessons[row]);
    EXPECT_TRUE(item->state().checkable);
    EXPECT_EQ(item->state().checked, row == 0);
    EXPECT_EQ(checklist->indexOfChild(item), row);
    EXPECT_EQ(item->parent(), checklist);
    // Pointer equality: asking again must not create a new interface for the row.
    EXPECT_EQ(item, checklist->child(row));  // one object per row while the rows stay
  }
  // The first row not done is the current one, and the focus is on it.
  EXPECT_EQ(checklist->focusChild(), checklist->child(1));
}

TEST_F(AccessibilityTest, ARowWithoutTextStillSaysWhatItIs) {
  LessonListView view;
  // Row 1 has no text and is ticked, so its name must come from elsewhere.
  view.ShowRows(LessonRows{"a", "", "b"}, {false, true, false});
  QAccessibleInterface* empty = QAccessible::queryAccessibleInterface(&view)->child(1);
  EXPECT_EQ(empty->text(QAccessible::Name), QStringLiteral("空白课程"));
  EXPECT_TRUE(empty->state().checked);
}

TEST_F(AccessibilityTest, EveryWayOfTickingTellsTheCheckedStateOfTheRowsItReaches) {
  // The steps share one window and run in order: Ctrl+Z undoes the second Space, so row 1 ends
  // ticked.
  const struct {
    const char* step;
    std::function<void()> act;
    std::vector<Told> told;
  } steps[] = {
      {"Space on the current row", [&] { Press(Qt::Key_Space); }, {{1, true}}},
      {"Space again", [&] { Press(Qt::Key_Space); }, {{1, false}}},
      {"Ctrl+Z", [&] { Press(Qt::Key_Z, Qt::ControlModifier); }, {{1, true}}},
      {"a click on a check box", [&] { testing::ClickCheckBox(*list_, 3); }, {{3, true}}},
      {"Shift+click ticks the range from the row toggled last",
       [&] { testing::ClickCheckBox(*list_, 5, Qt::ShiftModifier); },
       {{5, true}, {4, true}, {3, true}}},
      {"the row's Toggle action",
       [&] { Row(2)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); },
       {{2, true}}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    toldTicks.clear();
    step.act();
    // Compares only the last state per row, in descending row order, so neither repeated nor
    // reordered events fail the step.
    std::vector<Told> told = Distinct(toldTicks);
    std::sort(told.begin(), told.end(), [](const Told& a, const Told& b) { return a.row > b.row; });
    std::vector<Told> expected = step.told;
    std::sort(expected.begin(), expected.end(), [](const Told& a, const Told& b) { return a.row > b.row; });
    EXPECT_EQ(told, expected);
    // The window's own ticks must agree with what was told.
    for (const Told& one : step.told) EXPECT_EQ(window_->IsTicked(one.row), one.checked) << one.row;
  }
  // Nothing was saved in these steps, so the ticks are unsaved.
  EXPECT_TRUE(window_->HasUnsavedTicks());
}

TEST_F(AccessibilityTest, TheUnsavedMarkAndTheSaveAreAnnounced) {
  Press(Qt::Key_Space);
  // This returns the rows to their saved state, so no unsaved mark is announced; the third press
  // marks again, giving two.
  Press(Qt::Key_Space, Qt::NoModifier);  // unticked again: nothing more to announce
  Press(Qt::Key_Space);
  EXPECT_EQ(std::count(announced.begin(), announced.end(), QStringLiteral("未保存")), 2);
  announced.clear();
  Press(Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(announced.empty());
  // The last notification after Ctrl+S is the save message.
  EXPECT_EQ(announced.back(), QStringLiteral("保存成功"));
}

TEST_F(AccessibilityTest, TheWindowIsAFrameAndTheChartsSayTheirFigures) {
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window_.get())->role(), QAccessible::Window);
  auto* chart = window_->findChild<BarChart*>(main_controls::kChart);
  QAccessibleInterface* overall = QAccessible::queryAccessibleInterface(chart);
  EXPECT_EQ(overall->role(), QAccessible::Chart);
  // One of six lessons done is 16.7%, shown with two decimals; after ticking row 1 and saving, two
  // of six give 33.30%.
  EXPECT_EQ(overall->text(QAccessible::Name), QStringLiteral("总进度 16.70%"));
  EXPECT_EQ(overall->text(QAccessible::Description), QStringLiteral("总进度柱状图"));
  Press(Qt::Key_Space);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(overall->text(QAccessible::Name), QStringLiteral("总进度 33.30%"));

  // Built after the save, so the activity figures include the lesson just saved today.
  OverviewWindow overview(folder_.Book());
  overview.show();
  QAccessibleInterface* activity =
      QAccessible::queryAccessibleInterface(overview.findChild<ActivityChart*>(overview_controls::kChart));
  EXPECT_EQ(activity->role(), QAccessible::Chart);
  EXPECT_EQ(activity->text(QAccessible::Name),
            QStringLiteral("连续学习 1 天，近 12 周完成 1 课，今天完成 1 课"));
}

TEST_F(AccessibilityTest, SettingATargetDayIsAnnounced) {
  OverviewWindow overview(folder_.Book());
  overview.show();
  overview.findChild<QPushButton*>(overview_controls::kSetTargetButton)->click();
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.back(), QStringLiteral("已设定《英语》的目标日期"));
}

TEST_F(AccessibilityTest, TabLeavesTheOverviewsTableForTheTargetDay) {
  OverviewWindow overview(folder_.Book());
  overview.show();
  // Only an active window takes keyboard focus, so Tab would otherwise move nothing.
  overview.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&overview));
  auto* table = overview.findChild<QTableView*>(overview_controls::kTable);
  auto* target = overview.findChild<QDateEdit*>(overview_controls::kTargetDate);
  table->setFocus();
  Press(Qt::Key_Tab);
  // The date edit may hand the focus to a child editor, hence the ancestor check.
  EXPECT_TRUE(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(target)->text(QAccessible::Name),
            QStringLiteral("目标日期"));
  // Backtab must lead back into the table, not elsewhere.
  Press(Qt::Key_Backtab);
  EXPECT_TRUE(table->hasFocus());
}

}  // namespace
}  // namespace quorlin
