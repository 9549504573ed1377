// Editing a plan in the checklist by its keys: each edit a step of the history with the ticks, saved with
// them in one write.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <filesystem>

#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui/main_window_fixture.h"
#include "ui/texts/messages.h"
#include "ui/ui_test_support.h"
#include "ui/windows/main_window.h"

namespace quorlin {
namespace {

using testing::Gbk;

// One plan with five lessons, a done with a date, and no chapters, so rows and lessons share
// indexes until a chapter is added.
class PlanEditingTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    Open("[plan]\r\n" + Text(kLessonListKey) + "=a|b|c|d|e\r\n" + Text(kCompletionListKey) + "=0\r\n" +
         Text(kDoneDatesKey) + "=2026-03-01\r\n");
    testing::ChooseItem(*selector_, 1);
    list_->setFocus();
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // After a dialog or editor closes, the focus may be gone for a moment; keys sent then would be
    // lost.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  void Select(int row) { list_->setCurrentIndex(list_->model()->index(row, 0)); }
  // Types a text into the row's editor, which F2 or Insert opened, and ends with `end`.
  void Type(const QString& text, Qt::Key end = Qt::Key_Return) {
    // The editor must have taken the focus from the list, or the text would go to the list as
    // keys.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != list_; }));
    QTest::keyClicks(QApplication::focusWidget(), text);
    Press(end);
  }
  QString Texts() const {
    QStringList texts;
    for (int row = 0; row < list_->model()->rowCount(); ++row)
      texts << list_->model()->index(row, 0).data(Qt::EditRole).toString();
    return texts.join('|');
  }
  // The rows' texts once the queued edit of a text typed is made (gtest does not see QTRY's failures).
  void ExpectTexts(const QString& texts) {
    // qWaitFor gives back a bool, so a mismatch is reported through EXPECT with the texts as they
    // stand.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Texts() == texts; })) << Texts().toStdString();
  }
  std::string Marks() const {
    std::string marks;
    for (bool ticked : window_->Ticks()) marks += ticked ? 'x' : '.';
    return marks;
  }
  // Read from the store on disk, so only saved values show.
  Text Key(std::string_view key) const { return Text(folder_.Store().Read().ReadValue("plan", key)); }
  bool Unsaved() const { return window_->findChild<QLabel*>(main_controls::kUnsavedSign)->isVisible(); }
};

TEST_F(PlanEditingTest, ATickedDatedLessonMovedDownTwoRowsAndRenamedKeepsItsTickAndDay) {
  Select(0);
  Press(Qt::Key_Down, Qt::AltModifier);
  // a moves down one row at each press: a|b|c, then b|a|c, then b|c|a.
  Press(Qt::Key_Down, Qt::AltModifier);
  Press(Qt::Key_F2);
  // The log names the lesson by its new 1-based position, 3.
  Type("A2");
  ExpectTexts(QStringLiteral("b|c|A2|d|e"));
  EXPECT_EQ(Marks(), "..x..");
  EXPECT_TRUE(Unsaved());
  EXPECT_NE(window_->LogText().find(Gbk(u8"已将第3课改名为：A2")), std::string::npos);

  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Unsaved(); }));
  EXPECT_EQ(Key(kLessonListKey), "b|c|A2|d|e");
  // The tick moved with the lesson, to index 2; its day stays with it.
  EXPECT_EQ(Key(kCompletionListKey), "2");
  EXPECT_EQ(Key(kDoneDatesKey), "2026-03-01");
}

TEST_F(PlanEditingTest, InsertAddsALessonAndEscapeOnItLeftEmptyTakesItBack) {
  Select(1);
  // Insert adds after the selected row: with b selected, new lands at index 2.
  Press(Qt::Key_Insert);
  Type("new");
  ExpectTexts(QStringLiteral("a|b|new|c|d|e"));
  EXPECT_NE(window_->LogText().find(Gbk(u8"已添加课程：第3课 new")), std::string::npos);

  Press(Qt::Key_Insert);
  // Escape on the still-empty new row takes it away without adding a history step.
  Press(Qt::Key_Escape);
  ExpectTexts(QStringLiteral("a|b|new|c|d|e"));
  // The empty lesson left no step behind: one Ctrl+Z takes back the first lesson added, text and all.
  Press(Qt::Key_Z, Qt::ControlModifier);
  ExpectTexts(QStringLiteral("a|b|c|d|e"));
  // Undoing back to the saved state also clears the unsaved sign.
  EXPECT_FALSE(Unsaved());
}

TEST_F(PlanEditingTest, DeleteAsksFirstForADoneLessonWithCancelTheDefault) {
  Select(0);
  Press(Qt::Key_Delete);  // the fake's default answer, as the box's: 取消
  EXPECT_EQ(dialogs_.questions, (std::vector<std::string>{Text(texts::kRemoveDoneLesson)}));
  EXPECT_EQ(Texts(), QStringLiteral("a|b|c|d|e"));

  // The next question is answered yes.
  dialogs_.confirmAnswers.push_back(true);
  Press(Qt::Key_Delete);
  ExpectTexts(QStringLiteral("b|c|d|e"));
  // A lesson not done goes at once.
  Press(Qt::Key_Delete);
  ExpectTexts(QStringLiteral("c|d|e"));
  EXPECT_EQ(dialogs_.questions.size(), 2u);
  // b is logged as lesson 1, its position when deleted.
  EXPECT_NE(window_->LogText().find(Gbk(u8"已删除课程：第1课 b")), std::string::npos);
}

TEST_F(PlanEditingTest, UndoAfterThreeEditsAndTwoTicksRestoresTheStoreBytes) {
  const std::string before = folder_.Read();
  Select(1);
  Press(Qt::Key_Space);  // tick b
  Press(Qt::Key_Down, Qt::AltModifier);
  Press(Qt::Key_F2);
  Type("B");
  ExpectTexts(QStringLiteral("a|c|B|d|e"));
  Select(4);
  Press(Qt::Key_Space);                        // tick e
  Press(Qt::Key_Insert, Qt::ControlModifier);  // a chapter before e
  Type("ch");
  ExpectTexts(QStringLiteral("a|c|B|d|ch|e"));
  // Five steps: tick b, move, rename, tick e, add chapter; each chapter or lesson added takes its
  // typed text with it.
  for (int step = 0; step < 5; ++step) Press(Qt::Key_Z, Qt::ControlModifier);
  ExpectTexts(QStringLiteral("a|b|c|d|e"));
  // Only a's stored tick is left, so saving writes the same bytes as before.
  EXPECT_EQ(Marks(), "x....");
  EXPECT_FALSE(Unsaved());
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(folder_.Read(), before);
}

TEST_F(PlanEditingTest, AFailedSaveKeepsEveryEditOnScreen) {
  Select(2);
  Press(Qt::Key_Up, Qt::AltModifier);
  const std::string before = folder_.Read();
  // A read-only store makes the save's write fail.
  std::filesystem::permissions(folder_.StorePath(), std::filesystem::perms::owner_read);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(window_->LogText().find(Text(texts::kSaveFailed)), std::string::npos);
  EXPECT_EQ(Texts(), QStringLiteral("a|c|b|d|e"));
  EXPECT_TRUE(Unsaved());
  EXPECT_EQ(folder_.Read(), before);
  // Write access restored, so the retry saves and the folder can be removed.
  std::filesystem::permissions(folder_.StorePath(), std::filesystem::perms::owner_all);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Key(kLessonListKey), "a|c|b|d|e");
}

TEST_F(PlanEditingTest, ChapterRowsAreAddedRenamedAndRemovedByTheirKeys) {
  Select(2);
  // Ctrl+Insert adds a chapter row before the selected lesson, c.
  Press(Qt::Key_Insert, Qt::ControlModifier);
  Type("two");
  ExpectTexts(QStringLiteral("a|b|two|c|d|e"));
  Press(Qt::Key_F2);  // on the chapter's row
  Type("II");
  ExpectTexts(QStringLiteral("a|b|II|c|d|e"));
  Press(Qt::Key_S, Qt::ControlModifier);
  // The chapter key holds the index of the lesson it stands before, then its title.
  EXPECT_EQ(Key(kChapterListKey), "2:II");
  Select(2);
  Press(Qt::Key_Delete);
  ExpectTexts(QStringLiteral("a|b|c|d|e"));
  EXPECT_NE(window_->LogText().find(Gbk(u8"已删除章节：II")), std::string::npos);
}

TEST_F(PlanEditingTest, ShiftF2RenamesThePlanAtOnce) {
  dialogs_.planNames.push_back({"renamed"});
  // The second name, with "[", is refused later as one the store cannot keep.
  dialogs_.planNames.push_back({"a[b"});
  Press(Qt::Key_F2, Qt::ShiftModifier);
  // The name dialog is offered the plan's current name.
  EXPECT_EQ(dialogs_.offeredPlanNames, (std::vector<Text>{"plan"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return selector_->currentText() == QStringLiteral("renamed"); }));
  EXPECT_EQ(folder_.Store().Read().TaskNames(), (std::vector<Text>{"renamed"}));
  EXPECT_NE(window_->LogText().find(Gbk(u8"计划已改名为《renamed》")), std::string::npos);

  const std::string before = folder_.Read();
  selector_->setFocus();
  // Plain F2 with the focus on the selector also asks for a new name, which is refused here with a
  // message.
  Press(Qt::Key_F2);
  EXPECT_EQ(dialogs_.messages.back(), Text(texts::kPlanNameUnkeepable));
  // The refused name leaves the store's bytes as they were.
  EXPECT_EQ(folder_.Read(), before);
}

}  // namespace
}  // namespace quorlin
