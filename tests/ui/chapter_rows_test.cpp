// A plan with chapters and links in the checklist: chapter rows by keys, folding, range ticks, hiding,
// find, and opening a lesson's link.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "main_window_fixture.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::Gbk;

// Shown rows: 0 第一章, 1 a, 2 b, 3 c, 4 第二章, 5 d, 6 e.
class ChapterRowsTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    // Chapters sit before lessons 0 and 3; lesson 1 has a web link and lesson 2 a javascript one.
    // Lesson i is shown at row i+1 up to c and at row i+2 from d, so d is row 5.
    Open(
        Gbk(u8"[计划]\r\n目录=a|b|c|d|e\r\n已完成=0\r\n章节=0:第一章 绪论|3:第二章 线性表\r\n"
            u8"链接=1:https://e.com/b|2:javascript:alert(1)\r\n"));
    // Item 1 is the one plan in this store.
    testing::ChooseItem(*selector_, 1);
    list_->setFocus();
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(list_, key, modifiers);
  }
  QString RowText(int row) const { return list_->model()->index(row, 0).data().toString(); }
  int Selected() const { return list_->currentIndex().row(); }
  std::string Marks() const {
    std::string marks;
    // Ticks holds only the five lessons, so chapter rows never show in the marks.
    for (bool ticked : window_->Ticks()) marks += ticked ? 'x' : '.';
    return marks;
  }
};

TEST_F(ChapterRowsTest, ChapterRowsShowTheirCountsAndAreNoLessons) {
  ASSERT_EQ(list_->model()->rowCount(), 7);
  // 1/3 because a, the only lesson done, is one of a, b and c; the second chapter has 0 of d and
  // e.
  EXPECT_EQ(RowText(0), QStringLiteral("▼ 第一章 绪论  1/3"));
  EXPECT_EQ(RowText(4), QStringLiteral("▼ 第二章 线性表  0/2"));
  // The arrow marks b's link, and the tooltip gives the address.
  EXPECT_EQ(RowText(2), QStringLiteral("b  ↗"));
  // A chapter row has no check state at all.
  EXPECT_FALSE(list_->model()->index(0, 0).data(Qt::CheckStateRole).isValid());
  EXPECT_EQ(list_->model()->index(2, 0).data(Qt::ToolTipRole).toString(),
            QStringLiteral("链接：https://e.com/b"));
  // The first lesson not done, as without chapters.
  EXPECT_EQ(Selected(), 2);
  // RowCount counts lessons, five, against seven shown rows.
  EXPECT_EQ(window_->RowCount(), 5);
}

TEST_F(ChapterRowsTest, UpAndDownReachChapterRowsWhichSpaceLeavesAlone) {
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  EXPECT_EQ(Selected(), 0);
  Press(Qt::Key_Space);
  // The x is a's tick from the store; Space on the chapter row added none.
  EXPECT_EQ(Marks(), "x....");
  for (int i = 0; i < 4; ++i) Press(Qt::Key_Down);
  EXPECT_EQ(Selected(), 4);
  Press(Qt::Key_Space);
  EXPECT_EQ(Marks(), "x....");
  Press(Qt::Key_Down);
  Press(Qt::Key_Space);
  // Row 5 is d, lesson index 3.
  EXPECT_EQ(Marks(), "x..x.");
  EXPECT_EQ(RowText(4), QStringLiteral("▼ 第二章 线性表  1/2"));
}

TEST_F(ChapterRowsTest, LeftFoldsAChapterAndRightUnfoldsIt) {
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  Press(Qt::Key_Left);
  EXPECT_EQ(RowText(0), QStringLiteral("▶ 第一章 绪论  1/3"));
  // Folding hides c too, so Down skips straight to the second chapter's row.
  for (int row : {1, 2, 3}) EXPECT_TRUE(list_->isRowHidden(row)) << row;
  Press(Qt::Key_Down);
  EXPECT_EQ(Selected(), 4);
  Press(Qt::Key_Up);
  EXPECT_EQ(Selected(), 0);
  Press(Qt::Key_Right);
  for (int row : {1, 2, 3}) EXPECT_FALSE(list_->isRowHidden(row)) << row;
  EXPECT_EQ(RowText(0), QStringLiteral("▼ 第一章 绪论  1/3"));
}

TEST_F(ChapterRowsTest, ARangeTickPassesOverTheChapterRow) {
  // Row 3 is c and row 6 is e: the shift range ticks c, d and e, passing over chapter row 4
  // without ticking it.
  testing::ClickCheckBox(*list_, 3);
  testing::ClickCheckBox(*list_, 6, Qt::ShiftModifier);
  EXPECT_EQ(Marks(), "x.xxx");
  EXPECT_EQ(RowText(4), QStringLiteral("▼ 第二章 线性表  2/2"));
}

TEST_F(ChapterRowsTest, HidingDoneLessonsHidesAChapterWhoseLessonsAreAllDone) {
  testing::ClickCheckBox(*list_, 5);
  testing::ClickCheckBox(*list_, 6);
  window_->findChild<QCheckBox*>(main_controls::kHideDone)->setChecked(true);
  // Rows 1 and 4 go because a is done and every lesson under the second chapter is done; the first
  // chapter stays for b and c.
  for (int row : {1, 4, 5, 6}) EXPECT_TRUE(list_->isRowHidden(row)) << row;
  for (int row : {0, 2, 3}) EXPECT_FALSE(list_->isRowHidden(row)) << row;
}

TEST_F(ChapterRowsTest, FindMatchesChapterTitles) {
  QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
  auto* findBox = window_->findChild<QLineEdit*>(main_controls::kFindBox);
  QTRY_VERIFY(findBox->hasFocus());
  findBox->setText(QStringLiteral("线性"));
  // setText does not emit textEdited, so the test emits it as typing would.
  emit findBox->textEdited(findBox->text());
  // 线性 is only in the second chapter's title, so the chapter row is selected.
  EXPECT_EQ(Selected(), 4);
  findBox->setText(QStringLiteral("d"));
  emit findBox->textEdited(findBox->text());
  EXPECT_EQ(Selected(), 5);
}

// Ctrl+Enter opens the selected lesson's link when it is a web address; any other is refused in the log.
TEST_F(ChapterRowsTest, CtrlEnterOpensOnlyWebLinks) {
  // The selection starts at b, row 2, whose link is https.
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(dialogs_.openedAddresses, std::vector<std::string>{"https://e.com/b"});
  Press(Qt::Key_Down);
  // Row 3 is c, whose javascript link is refused and logged, not opened.
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(dialogs_.openedAddresses.size(), 1u);
  const QString log = window_->findChild<QPlainTextEdit*>(main_controls::kLog)->toPlainText();
  EXPECT_TRUE(log.endsWith(QStringLiteral("只能打开 http 或 https 链接，未打开：javascript:alert(1)")))
      << log.toStdString();
}

}  // namespace
}  // namespace quorlin
