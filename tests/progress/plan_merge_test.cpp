/*
 * Tests MergePlan, which joins our side and their side of a plan row by row against an optional
 * common base. Side and Timed build compact sides from strings, and Ticks and Lessons turn a
 * merged side back into strings so that cases compare as text. The cases cover which side's tick a
 * row takes and how moved, renamed or repeated lessons are matched. They also cover how days and
 * tick times travel with the ticks, and the counts and differences reported for ticks that differ
 * from ours.
 */
#include "progress/plan_merge.h"

#include <gtest/gtest.h>

#include "support/fixed_clock.h"

namespace quorlin {
namespace {

using testing::D;

// A plan side written compactly: lessons "a|b|c", the ticked ones as "x" or "." per lesson, and the days
// of the ticked ones ("" for none known).
PlanSide Side(std::string_view lessons, std::string_view ticks, std::vector<const char*> days = {}) {
  PlanSide side;
  // The ticks string alone sets how many entries ticked and doneOn get, independently of the
  // lesson count.
  side.lessons = SplitList(lessons, '|');
  size_t nextDay = 0;
  for (const char tick : ticks) {
    side.ticked.push_back(tick == 'x');
    std::optional<Day> day;
    // Days are handed out in order to ticked rows only, and a ticked row past the last given day
    // gets none.
    if (tick == 'x' && nextDay < days.size()) day = D(days[nextDay++]);
    side.doneOn.push_back(day);
  }
  return side;
}

// The same side with the times its ticks were set or cleared, in seconds (nothing for none known); a side
// that keeps times unless told otherwise.
PlanSide Timed(PlanSide side, std::vector<std::optional<int>> seconds, bool keepsTimes = true) {
  for (const std::optional<int> at : seconds)
    side.tickChangedAt.push_back(at ? std::optional(Moment(std::chrono::seconds(*at))) : std::nullopt);
  side.keepsTimes = keepsTimes;
  return side;
}

std::string Ticks(const PlanSide& side) {
  std::string ticks;
  for (const bool ticked : side.ticked) ticks += ticked ? 'x' : '.';
  return ticks;
}

std::string Lessons(const PlanSide& side) {
  std::string lessons;
  // Joins with '|' and no leading bar, which is the inverse of the split in Side.
  for (const Text& lesson : side.lessons) lessons += (lessons.empty() ? "" : "|") + lesson;
  return lessons;
}

struct MergeCase {
  const char* what;
  std::optional<PlanSide> base;
  PlanSide ours;
  PlanSide theirs;
  const char* lessons;  // of the merged plan
  const char* ticks;
  // Ticks gained and lost in the merged plan against ours, matched by lesson text. In the rename
  // case, a loses its tick while a2 and b gain one, which gives 2 and 1.
  int added;
  int removed;
};

TEST(PlanMergeTest, EachRowTakesTheTickOfTheSideThatChangedIt) {
  // Every combination of base, ours and theirs for one lesson, then lessons moved and renamed.
  const std::vector<MergeCase> cases = {
      {"all unticked", Side("a", "."), Side("a", "."), Side("a", "."), "a", ".", 0, 0},
      {"ticked there", Side("a", "."), Side("a", "."), Side("a", "x"), "a", "x", 1, 0},
      {"ticked here", Side("a", "."), Side("a", "x"), Side("a", "."), "a", "x", 0, 0},
      {"ticked on both", Side("a", "."), Side("a", "x"), Side("a", "x"), "a", "x", 0, 0},
      {"unticked on both", Side("a", "x"), Side("a", "."), Side("a", "."), "a", ".", 0, 0},
      {"unticked there", Side("a", "x"), Side("a", "x"), Side("a", "."), "a", ".", 0, 1},
      {"unticked here", Side("a", "x"), Side("a", "."), Side("a", "x"), "a", ".", 0, 0},
      {"ticked all along", Side("a", "x"), Side("a", "x"), Side("a", "x"), "a", "x", 0, 0},
      {"no base: union", std::nullopt, Side("a|b|c", "x.."), Side("a|b|c", ".x."), "a|b|c", "xx.", 1, 0},
      {"no base: an untick is lost to the union", std::nullopt, Side("a", "."), Side("a", "x"), "a", "x", 1,
       0},
      {"moved there: ticks follow the text", Side("a|b|c", "..."), Side("a|b|c", "x.."), Side("c|a|b", "x.."),
       "c|a|b", "xx.", 1, 0},
      {"moved here", Side("a|b|c", "..."), Side("c|b|a", "..."), Side("a|b|c", ".x."), "c|b|a", ".x.", 1, 0},
      {"renamed there: the renamed lesson's tick goes with it", Side("a|b", "x."), Side("a|b", "x."),
       Side("a2|b", "xx"), "a2|b", "xx", 2, 1},
      {"renamed on both sides: our lessons stay", Side("a|b", ".."), Side("A|b", "x."), Side("a|B", ".x"),
       "A|b", "x.", 0, 0},
      {"a lesson the base lacks, ticked on one side", Side("a", "."), Side("a|n", ".."), Side("a|n", ".x"),
       "a|n", ".x", 1, 0},
      {"repeated texts match in order", Side("r|r", ".."), Side("r|r", "x."), Side("r|r", ".x"), "r|r", "xx",
       1, 0},
  };
  // Without a base, a row is ticked if either side ticks it, so an untick cannot be seen. With a
  // base, a row takes the side that differs from it. Our tick on a follows a to row 1 next to
  // their tick on c. Repeated texts pair up by order, so the first r takes our tick and the second
  // takes theirs.
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MergedPlan merged = MergePlan(c.base, c.ours, c.theirs);
    EXPECT_EQ(Lessons(merged.plan), c.lessons);
    EXPECT_EQ(Ticks(merged.plan), c.ticks);
    EXPECT_EQ(merged.ticksAdded, c.added);
    EXPECT_EQ(merged.ticksRemoved, c.removed);
  }
}

TEST(PlanMergeTest, DatesTravelWithTheTicks) {
  // d is ticked on all three sides with the same day, so it keeps that day.
  const PlanSide base = Side("a|b|c|d", "...x", {"2026-11-01"});
  const PlanSide ours = Side("a|b|c|d", "x.xx", {"2026-12-01", "2026-12-05", "2026-11-01"});
  const PlanSide theirs = Side("a|b|c|d", ".xxx", {"2026-12-02", "2026-12-03", "2026-11-01"});
  const MergedPlan merged = MergePlan(base, ours, theirs);
  ASSERT_EQ(Ticks(merged.plan), "xxxx");
  EXPECT_EQ(merged.plan.doneOn[0], D("2026-12-01"));  // ours alone
  EXPECT_EQ(merged.plan.doneOn[1], D("2026-12-02"));  // theirs alone
  EXPECT_EQ(merged.plan.doneOn[2], D("2026-12-03"));  // both: the earlier day
  EXPECT_EQ(merged.plan.doneOn[3], D("2026-11-01"));
  // A tick that loses takes its day with it.
  const MergedPlan unticked = MergePlan(ours, ours, Side("a|b|c|d", "..xx", {"2026-12-05", "2026-11-01"}));
  EXPECT_EQ(unticked.plan.doneOn[0], std::nullopt);
}

TEST(PlanMergeTest, ARowTheSidesTickDifferentlyTakesTheLaterChange) {
  const struct {
    const char* what;
    PlanSide base;
    PlanSide ours;
    PlanSide theirs;
    const char* ticks;
    std::optional<int> time;  // of the merged row
  } cases[] = {
      {"unticked there after it was ticked here", Side("a", "."), Timed(Side("a", "x"), {100}),
       Timed(Side("a", "."), {200}), ".", 200},
      {"ticked here after it was unticked there", Side("a", "."), Timed(Side("a", "x"), {300}),
       Timed(Side("a", "."), {200}), "x", 300},
      {"a base older than both: ticked again here after the untick there", Side("a", "x"),
       Timed(Side("a", "x"), {300}), Timed(Side("a", "."), {200}), "x", 300},
      {"changed only here since that side kept times", Side("a", "."), Timed(Side("a", "."), {100}),
       Timed(Side("a", "x"), {std::nullopt}), ".", 100},
      {"equal times: the base decides", Side("a", "."), Timed(Side("a", "x"), {100}),
       Timed(Side("a", "."), {100}), "x", 100},
      {"a side that never kept times: the base decides", Side("a", "."), Timed(Side("a", "."), {100}),
       Timed(Side("a", "x"), {std::nullopt}, false), "x", std::nullopt},
      {"no times at all: the base decides", Side("a", "."), Side("a", "x"), Side("a", "."), "x",
       std::nullopt},
  };
  // A row ticked differently takes the value with the later time, along with that time. With equal
  // times, or with a side that keeps no times, the side that differs from the base wins. A side
  // that keeps times but has none for the row loses to a timed change on the other side, even one
  // that matches the base.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MergedPlan merged = MergePlan(c.base, c.ours, c.theirs);
    EXPECT_EQ(Ticks(merged.plan), c.ticks);
    ASSERT_EQ(merged.plan.tickChangedAt.size(), 1u);
    EXPECT_EQ(merged.plan.tickChangedAt[0],
              c.time ? std::optional(Moment(std::chrono::seconds(*c.time))) : std::nullopt);
  }
  // Lessons moved there keep their times; a row both sides agree on keeps the later time.
  const MergedPlan moved =
      MergePlan(Side("a|b", ".."), Timed(Side("a|b", "xx"), {50, 100}), Timed(Side("b|a", ".x"), {200, 60}));
  EXPECT_EQ(Lessons(moved.plan), "b|a");
  EXPECT_EQ(Ticks(moved.plan), ".x");
  EXPECT_EQ(moved.plan.tickChangedAt,
            (TickTimes{Moment(std::chrono::seconds(200)), Moment(std::chrono::seconds(60))}));
}

TEST(PlanMergeTest, ListsTheTicksThatDifferAndTheLessonsThatHaveNoPlace) {
  // Ours ticked a. Theirs ticked b and z and replaced c with z.
  const MergedPlan merged = MergePlan(Side("a|b|c", "..."), Side("a|b|c", "x.."), Side("a|b|z", ".xx"));
  // Only theirs changed the lessons, so theirs are taken.
  ASSERT_EQ(Lessons(merged.plan), "a|b|z");
  // a and b are listed because theirs ticks them differently from ours. z, which is new on their
  // side, is not listed.
  ASSERT_EQ(merged.differences.size(), 2u);
  EXPECT_EQ(merged.differences[0].lesson, "a");
  EXPECT_FALSE(merged.differences[0].tickedInTheirs);
  EXPECT_TRUE(merged.differences[0].tickedAfter);
  EXPECT_EQ(merged.differences[1].lesson, "b");
  EXPECT_TRUE(merged.differences[1].tickedInTheirs);
  EXPECT_TRUE(merged.differences[1].kept);

  // Ours ticked c, but theirs replaced it with z, so c has no row in the merged plan. Its
  // difference is marked not kept and counts as a removed tick.
  const MergedPlan gone = MergePlan(Side("a|c", ".."), Side("a|c", ".x"), Side("a|z", ".."));
  ASSERT_EQ(gone.differences.size(), 1u);
  EXPECT_EQ(gone.differences[0].lesson, "c");
  EXPECT_FALSE(gone.differences[0].kept);
  EXPECT_EQ(gone.ticksRemoved, 1);
}

}  // namespace
}  // namespace quorlin
