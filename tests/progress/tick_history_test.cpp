/*
 * Tests the tick-editing helpers. ToggleStep turns a click, or a range from an anchor row, into a
 * step that Redo and Undo apply to a tick vector. TickHistory orders those steps for undo and
 * redo, and FindLesson and FirstUnticked search lesson rows and ticks.
 */
#include "progress/tick_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progress/lesson_search.h"
#include "support/gbk.h"

namespace quorlin {
namespace {

using testing::Gbk;

// Ticks written as a string: 'x' ticked, '.' not.
std::vector<bool> Ticks(std::string_view marks) {
  std::vector<bool> ticks;
  for (char mark : marks) ticks.push_back(mark == 'x');
  return ticks;
}

std::string Marks(const std::vector<bool>& ticks) {
  std::string marks;
  for (bool ticked : ticks) marks += ticked ? 'x' : '.';
  return marks;
}

// One click: the ticks already hold the clicked row flipped. The step must set the rows from the
// anchor to `row` to that row's state, and when undone it must bring back every row, the clicked
// one included.
struct ToggleCase {
  const char* what;
  const char* afterClick;  // the ticks once the person toggled `row`
  size_t row;
  std::optional<size_t> anchor;
  const char* afterStep;
  const char* afterUndo;  // the ticks before the click
};

TEST(ToggleStep, SetsTheRangeToTheToggledRowsStateAndUndoesToTheTicksBeforeTheClick) {
  // For example, in "range downwards" row 3 was clicked on to give x..x., so rows 0 to 3 become
  // ticked (xxxx.), and undo returns x.... with row 3 unticked again. An anchor past the end acts
  // as no anchor.
  const ToggleCase cases[] = {
      {"single row", "x...", 0, std::nullopt, "x...", "...."},
      {"untick a single row", ".x.x", 0, std::nullopt, ".x.x", "xx.x"},
      {"range downwards", "x..x.", 3, 0, "xxxx.", "x...."},
      {"range upwards", ".x..x", 1, 4, ".xxxx", "....x"},
      {"range untick keeps the state of the clicked row", "xx.x..x", 5, 1, "x.....x", "xx.x.xx"},
      {"anchor on the row itself", "..x..", 2, 2, "..x..", "....."},
      {"anchor beyond the rows is ignored", "..x", 2, 9, "..x", "..."},
  };
  for (const ToggleCase& c : cases) {
    std::vector<bool> ticks = Ticks(c.afterClick);
    const TickStep step = ToggleStep(ticks, c.row, c.anchor);
    Redo(step, ticks);
    EXPECT_EQ(Marks(ticks), c.afterStep) << c.what;
    Undo(step, ticks);
    EXPECT_EQ(Marks(ticks), c.afterUndo) << c.what;
  }
}

TEST(TickHistory, UndoesAndRedoesInOrderAndANewStepDropsWhatWasTakenBack) {
  std::vector<bool> ticks = Ticks("......");
  TickHistory history;
  // Mirrors the window: the row is flipped first, then the step is built from the flipped ticks,
  // applied and recorded.
  const auto toggle = [&](size_t row, std::optional<size_t> anchor) {
    ticks[row] = !ticks[row];
    TickStep step = ToggleStep(ticks, row, anchor);
    Redo(step, ticks);
    history.Record(std::move(step));
  };
  const auto undo = [&] {
    // std::get_if gives null both when TakeBack returns null and when the entry holds another
    // alternative, so only a TickStep is undone and anything else reports false.
    const TickStep* step = std::get_if<TickStep>(history.TakeBack());
    if (step) Undo(*step, ticks);
    return step != nullptr;
  };
  const auto redo = [&] {
    const TickStep* step = std::get_if<TickStep>(history.MakeAgain());
    if (step) Redo(*step, ticks);
    return step != nullptr;
  };

  EXPECT_FALSE(undo());
  toggle(0, std::nullopt);
  toggle(4, 0);  // one step for the range
  EXPECT_EQ(Marks(ticks), "xxxxx.");
  ASSERT_TRUE(undo());
  EXPECT_EQ(Marks(ticks), "x.....");
  ASSERT_TRUE(undo());
  EXPECT_EQ(Marks(ticks), "......");
  EXPECT_FALSE(undo());
  ASSERT_TRUE(redo());
  ASSERT_TRUE(redo());
  EXPECT_EQ(Marks(ticks), "xxxxx.");
  EXPECT_FALSE(redo());

  ASSERT_TRUE(undo());
  // A new step after an undo drops the step that was taken back, so redo then has nothing to
  // apply.
  toggle(5, std::nullopt);
  EXPECT_EQ(Marks(ticks), "x....x");
  EXPECT_FALSE(redo());

  history.Clear();
  EXPECT_FALSE(undo());
  EXPECT_EQ(Marks(ticks), "x....x");
}

TEST(FindLesson, FindsFromTheRowOnAndGoesRoundWholeCharactersOnly) {
  // "億" is B6 7C: its second byte is "|", which must not match a one-byte "|".
  const LessonRows lessons = {Gbk("第1课 时态"), Gbk("第2课 从句"), Gbk("億"), Gbk("第3课 时态复习")};
  struct Case {
    const char* needle;
    size_t from;
    std::optional<size_t> found;
  };
  // A search runs from `from` to the last row and then round from the first. So the first needle
  // from row 4 wraps to row 0, and the second from row 3 finds row 1. An empty needle finds
  // nothing.
  const Case cases[] = {
      {"时态", 0, 0},
      {"时态", 1, 3},
      {"时态", 4, 0},
      {"从句", 3, 1},
      {"|", 0, std::nullopt},
      {"", 0, std::nullopt},
      {"英语", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLesson(lessons, Gbk(c.needle), c.from), c.found) << c.needle << " from " << c.from;
  }
  EXPECT_EQ(FindLesson({}, Gbk("时态"), 0), std::nullopt);
}

TEST(FirstUnticked, IsTheFirstRowNotDone) {
  EXPECT_EQ(FirstUnticked(Ticks("xx.x.")), 2u);
  EXPECT_EQ(FirstUnticked(Ticks(".")), 0u);
  EXPECT_EQ(FirstUnticked(Ticks("xxx")), std::nullopt);
  EXPECT_EQ(FirstUnticked({}), std::nullopt);
}

}  // namespace
}  // namespace quorlin
