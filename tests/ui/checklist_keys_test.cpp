// The checklist's keyboard: find, range ticks, undo and redo, save, and where a chosen plan opens.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>

#include "main_window_fixture.h"
#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui/windows/done_day_dialog.h"
#include "ui/windows/main_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

class ChecklistKeysTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    Open(Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气|时态复习|从句复习|总复习\r\n已完成=0,1,3\r\n"));
    findBox_ = window_->findChild<QLineEdit*>(main_controls::kFindBox);
    testing::ChooseItem(*selector_, 1);
    list_->setFocus();
  }

  // Keys as the person presses them, to whatever has the focus (once a closed dialog has given it back).
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  // Chinese comes through the input method, as a committed string.
  void TypeChinese(const QString& text) {
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &typed);
  }
  void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    testing::ClickCheckBox(*list_, row, modifiers);
  }
  int Selected() const { return list_->currentIndex().row(); }
  // What a row's tooltip says beyond its text, and what a screen reader hears as its description.
  QString Note(int row) const { return list_->model()->index(row, 0).data(Qt::ToolTipRole).toString(); }
  QString Described(int row) const {
    return QAccessible::queryAccessibleInterface(list_)->child(row)->text(QAccessible::Description);
  }
  std::string Marks() const {
    std::string marks;
    for (bool ticked : window_->Ticks()) marks += ticked ? 'x' : '.';
    return marks;
  }

  QLineEdit* findBox_ = nullptr;
};

TEST_F(ChecklistKeysTest, ChoosingAPlanSelectsItsFirstLessonNotDone) { EXPECT_EQ(Selected(), 2); }

// After a choice by mouse or by keys the keys go on in the checklist: Space ticks the lesson selected.
TEST_F(ChecklistKeysTest, AfterAChoiceSpaceTicksTheFirstLessonNotDone) {
  auto* selector = window_->findChild<QComboBox*>(main_controls::kTaskSelector);
  const std::function<void()> choices[] = {
      [&] { testing::ChooseItem(*selector, 1); },
      [&] {
        selector->setFocus();
        selector->showPopup();
        QTest::keyClick(selector->view(), Qt::Key_Return);
      },
      [&] {
        selector->setCurrentIndex(0);
        selector->setFocus();
        QTest::keyClick(selector, Qt::Key_Down);
      },
  };
  for (const auto& choose : choices) {
    dialogs_.saveAnswers = {SaveAnswer::Discard};
    choose();
    EXPECT_EQ(QApplication::focusWidget(), list_);
    Press(Qt::Key_Space);
    EXPECT_EQ(Marks(), "xxxx..");
  }
}

TEST_F(ChecklistKeysTest, FindSelectsMatchingLessonsWithoutTickingAndEscapeClosesOnlyTheBox) {
  Press(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(findBox_->isVisible());
  ASSERT_TRUE(findBox_->hasFocus());
  TypeChinese(QStringLiteral("复习"));
  EXPECT_EQ(Selected(), 3);
  Press(Qt::Key_Return);
  EXPECT_EQ(Selected(), 4);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  EXPECT_EQ(Selected(), 3);  // round past the last row

  Press(Qt::Key_Escape);
  EXPECT_FALSE(findBox_->isVisible());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(Marks(), "xx.x..");
  EXPECT_FALSE(window_->HasUnsavedTicks());
}

// Ctrl+D (or the checklist's menu) asks the day the selected lesson was done: Enter in the calendar ticks
// the lesson with that day, Escape changes nothing; Ctrl+Z takes the day back like a tick.
TEST_F(ChecklistKeysTest, TheDayALessonWasDoneIsGivenByKeysAndUndoneLikeATick) {
  const auto giveDay = [&](std::function<void()> open, QDate day, Qt::Key key) {
    testing::WhileModal(open, [&](QWidget* modal) {
      auto* dialog = qobject_cast<DoneDayDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      auto* calendar = dialog->findChild<QCalendarWidget*>();
      EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
      EXPECT_EQ(calendar->maximumDate(), QDate(2026, 3, 2));
      calendar->setSelectedDate(day);
      ASSERT_NE(dialog->focusWidget(), nullptr);
      EXPECT_TRUE(calendar->isAncestorOf(dialog->focusWidget()));
      QTest::keyClick(dialog->focusWidget(), key);
      EXPECT_FALSE(dialog->isVisible());
    });
    // The offscreen platform gives the window no focus back by itself, as a window manager does.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  };
  // Ticks from before days were kept say so; a lesson not done says nothing.
  EXPECT_EQ(Note(0), QStringLiteral("日期未知"));
  EXPECT_EQ(Note(2), QString());
  giveDay([&] { Press(Qt::Key_D, Qt::ControlModifier); }, QDate(2026, 2, 20), Qt::Key_Escape);
  EXPECT_EQ(Marks(), "xx.x..");
  EXPECT_FALSE(window_->HasUnsavedTicks());

  giveDay([&] { Press(Qt::Key_D, Qt::ControlModifier); }, QDate(2026, 2, 27), Qt::Key_Return);
  EXPECT_EQ(Marks(), "xxxx..");
  EXPECT_EQ(Note(2), QStringLiteral("完成于 2026-02-27"));
  EXPECT_EQ(Described(2), Note(2));
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xx.x..");
  EXPECT_FALSE(window_->HasUnsavedTicks());
  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xxxx..");

  // A lesson done already gets its day through the menu; the tick stays, the day is still to be saved.
  const QPoint second = list_->visualRect(list_->model()->index(1, 0)).center();
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The day, then "打开链接", which a lesson without a link cannot take, then a line and the seven
    // entries of editing the plan.
    ASSERT_EQ(menu->actions().size(), 10);
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  giveDay([&] { emit list_->customContextMenuRequested(second); }, QDate(2026, 2, 26), Qt::Key_Return);
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(window_->HasUnsavedTicks());

  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(folder_.Read(),
            Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气|时态复习|从句复习|总复习\r\n已完成=0,1,2,3\r\n"
                u8"完成日期=-,2026-02-26,2026-02-27,-\r\n") +
                testing::TickTimesLine("2:+0"));
  EXPECT_FALSE(window_->HasUnsavedTicks());
  // Once saved, each tick says the day the store keeps for it; a tick not saved yet, today.
  EXPECT_EQ(Note(0), QStringLiteral("日期未知"));
  EXPECT_EQ(Note(1), QStringLiteral("完成于 2026-02-26"));
  EXPECT_EQ(Note(2), QStringLiteral("完成于 2026-02-27"));
  Click(4);
  EXPECT_EQ(Note(4), QStringLiteral("完成于 2026-03-02"));
}

// The box opens a band of its own above the rows: the first row stays in sight below it.
TEST_F(ChecklistKeysTest, TheFindBoxHidesNoLessonAndSaysWhenNothingMatches) {
  auto* noMatch = window_->findChild<QLabel*>(main_controls::kNoMatch);
  list_->scrollToTop();
  Press(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(findBox_->isVisible());
  const QRect box(findBox_->mapToGlobal(QPoint(0, 0)), findBox_->size());
  for (int row = 0; row < list_->model()->rowCount(); ++row) {
    const QRect shown = list_->visualRect(list_->model()->index(row, 0));
    if (!list_->viewport()->rect().intersects(shown)) continue;
    EXPECT_FALSE(box.intersects(QRect(list_->viewport()->mapToGlobal(shown.topLeft()), shown.size()))) << row;
  }
  EXPECT_TRUE(list_->viewport()->rect().contains(list_->visualRect(list_->model()->index(0, 0))));

  TypeChinese(QStringLiteral("物理"));
  EXPECT_TRUE(noMatch->isVisible());
  EXPECT_EQ(noMatch->text(), QStringLiteral("无匹配"));
  EXPECT_EQ(Selected(), 2);
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  TypeChinese(QStringLiteral("从句"));
  EXPECT_FALSE(noMatch->isVisible());
  EXPECT_EQ(Selected(), 4);
  Press(Qt::Key_Escape);
  EXPECT_FALSE(noMatch->isVisible());
  EXPECT_EQ(list_->viewport()->geometry().top(), list_->contentsRect().top());
}

// Ctrl+U and the box in the free strip show only the lessons left; ticks, undo and the figures go on.
TEST_F(ChecklistKeysTest, HidingTheDoneLessonsLeavesTicksAndUndoAlone) {
  auto* hide = window_->findChild<QCheckBox*>(main_controls::kHideDone);
  ASSERT_NE(hide, nullptr);
  EXPECT_TRUE(QRect(632, 0, 266, 49).contains(hide->geometry()));
  const auto shown = [&] {
    std::string rows;
    for (int row = 0; row < list_->model()->rowCount(); ++row) rows += list_->isRowHidden(row) ? '-' : 'o';
    return rows;
  };
  Press(Qt::Key_U, Qt::ControlModifier);
  EXPECT_TRUE(hide->isChecked());
  EXPECT_EQ(shown(), "--o-oo");
  EXPECT_EQ(Selected(), 2);

  Press(Qt::Key_Space);  // the lesson ticked goes, and the selection moves on to the next one left
  EXPECT_EQ(Marks(), "xxxx..");
  EXPECT_EQ(shown(), "----oo");
  EXPECT_EQ(Selected(), 4);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xx.x..");
  EXPECT_EQ(shown(), "--o-oo");

  // Finding passes over the hidden lessons: both holding "时态" are done.
  Press(Qt::Key_F, Qt::ControlModifier);
  TypeChinese(QStringLiteral("时态"));
  EXPECT_TRUE(window_->findChild<QLabel*>(main_controls::kNoMatch)->isVisible());
  EXPECT_EQ(Selected(), 4);
  Press(Qt::Key_Escape);

  testing::ClickThroughWindow(*hide);
  EXPECT_FALSE(hide->isChecked());
  EXPECT_EQ(shown(), "oooooo");
  EXPECT_EQ(Marks(), "xx.x..");
  EXPECT_FALSE(window_->HasUnsavedTicks());
}

TEST_F(ChecklistKeysTest, ShiftTicksARangeThatUndoAndRedoTakeAsOneStep) {
  Click(2);
  Click(5, Qt::ShiftModifier);
  EXPECT_EQ(Marks(), "xxxxxx");
  Click(4, Qt::ShiftModifier);  // unticking from the last toggled row 5 down to 4
  EXPECT_EQ(Marks(), "xxxx..");

  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xxxxxx");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xxxx..");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xx.x..");
  Press(Qt::Key_Z, Qt::ControlModifier);  // nothing more to take back
  EXPECT_EQ(Marks(), "xx.x..");
  EXPECT_FALSE(window_->HasUnsavedTicks());

  Press(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xxxx..");
  Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Marks(), "xxxxxx");
}

TEST_F(ChecklistKeysTest, ShiftSpaceTicksFromTheLastToggledRow) {
  list_->setCurrentIndex(list_->model()->index(5, 0));
  Press(Qt::Key_Space);
  list_->setCurrentIndex(list_->model()->index(2, 0));
  Press(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(Marks(), "xxxxxx");
}

TEST_F(ChecklistKeysTest, CtrlSSavesAndSavingOrReloadingClearsTheHistory) {
  Click(2);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(folder_.Read(),
            Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气|时态复习|从句复习|总复习\r\n已完成=0,1,2,3\r\n"
                u8"完成日期=-,-,2026-03-02,-\r\n") +
                testing::TickTimesLine("2:+0"));
  EXPECT_FALSE(window_->HasUnsavedTicks());
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xxxx..");

  Click(4);
  dialogs_.saveAnswers = {SaveAnswer::Discard};
  testing::ChooseItem(*window_->findChild<QComboBox*>(main_controls::kTaskSelector), 1);
  list_->setFocus();
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xxxx..");
}

}  // namespace
}  // namespace quorlin
