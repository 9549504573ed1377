// The checklist's keyboard: find, range ticks, undo and redo, save, and where a chosen plan opens.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>

#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/main_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

class ChecklistKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write(Gbk(u8"[英语]\r\n目录=时态|从句|虚拟语气|时态复习|从句复习|总复习\r\n已完成=0,1,3\r\n"));
    window_ = std::make_unique<MainWindow>(folder_.Book(), dialogs_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    list_ = window_->findChild<QListView*>(QStringLiteral("超级列表框1"));
    findBox_ = window_->findChild<QLineEdit*>(QStringLiteral("编辑框_查找"));
    testing::ChooseItem(*window_->findChild<QComboBox*>(QStringLiteral("组合框1")), 1);
    list_->setFocus();
  }

  // Keys as the person presses them, to whatever has the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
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
  std::string Marks() const {
    std::string marks;
    for (bool ticked : window_->Ticks()) marks += ticked ? 'x' : '.';
    return marks;
  }

  StoreFolder folder_;
  FakeDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  QListView* list_ = nullptr;
  QLineEdit* findBox_ = nullptr;
};

TEST_F(ChecklistKeysTest, ChoosingAPlanSelectsItsFirstLessonNotDone) { EXPECT_EQ(Selected(), 2); }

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
                u8"完成日期=-,-,2026-03-02,-\r\n"));
  EXPECT_FALSE(window_->HasUnsavedTicks());
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xxxx..");

  Click(4);
  dialogs_.saveAnswers = {SaveAnswer::Discard};
  testing::ChooseItem(*window_->findChild<QComboBox*>(QStringLiteral("组合框1")), 1);
  list_->setFocus();
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Marks(), "xxxx..");
}

}  // namespace
}  // namespace quorlin
