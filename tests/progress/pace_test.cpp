#include "progress/pace.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/fixed_clock.h"

namespace quorlin {
namespace {

using testing::D;

TEST(IsoDate, ReadsOnlyRealDaysInTheirOneForm) {
  EXPECT_EQ(ParseIsoDate("2026-12-12"), D("2026-12-12"));
  EXPECT_EQ(IsoDate(D("2024-02-29")), "2024-02-29");
  for (const char* bad : {"", "-", "2026-2-12", "2026-02-30", "2023-02-29", "2026-13-01", "2026-00-10",
                          "0000-01-01", "2026/12/12", "2026-12-12 ", " 2026-12-12", "２０２６-12-12"}) {
    EXPECT_EQ(ParseIsoDate(bad), std::nullopt) << bad;
  }
}

// Today is Saturday 2026-12-12; the pace counts 2026-11-15 to today.
TEST(PaceOf, EstimatesTheFinishFromTheLastFourWeeks) {
  const Day today = D("2026-12-12");
  const struct {
    const char* name;
    int lessons;
    int done;
    std::vector<Day> days;
    std::optional<Day> target;
    FinishKind finish;
    std::optional<Day> finishDay;
    int recent;
    std::optional<Day> lastActive;
    TargetKind targetKind;
    int behind;
    double needed;
  } cases[] = {
      {"zero lessons", 0, 0, {}, D("2027-01-01"), FinishKind::NoLessons, {}, 0, {}, TargetKind::None, 0, 0},
      {"all done",
       3,
       3,
       {D("2026-12-01")},
       D("2026-12-01"),
       FinishKind::Done,
       {},
       1,
       D("2026-12-01"),
       TargetKind::Done,
       0,
       0},
      {"ticks without dates", 10, 4, {}, {}, FinishKind::NoPace, {}, 0, {}, TargetKind::None, 0, 0},
      {"ticks dated in the future",
       10,
       2,
       {D("2026-12-13"), D("2027-05-01")},
       {},
       FinishKind::NoPace,
       {},
       0,
       {},
       TargetKind::None,
       0,
       0},
      // Two lessons in 28 days: the 8 open ones take 112 days, today the first of them.
      {"today only",
       10,
       2,
       {today, today},
       {},
       FinishKind::Estimated,
       today + std::chrono::days(111),
       2,
       today,
       TargetKind::None,
       0,
       0},
      {"a gap of months",
       10,
       3,
       {D("2026-06-01"), D("2026-06-02"), D("2026-12-12")},
       {},
       FinishKind::Estimated,
       today + std::chrono::days(195),
       1,
       today,
       TargetKind::None,
       0,
       0},
      {"last day of the window counts",
       5,
       1,
       {D("2026-11-15")},
       {},
       FinishKind::Estimated,
       today + std::chrono::days(111),
       1,
       D("2026-11-15"),
       TargetKind::None,
       0,
       0},
      {"the day before it does not",
       5,
       1,
       {D("2026-11-14")},
       {},
       FinishKind::NoPace,
       {},
       0,
       D("2026-11-14"),
       TargetKind::None,
       0,
       0},
      // 28 lessons in 28 days, 10 open: done by 2026-12-21; a target on that day is met.
      {"on track", 40, 30, std::vector<Day>(28, D("2026-12-01")), D("2026-12-21"), FinishKind::Estimated,
       D("2026-12-21"), 28, D("2026-12-01"), TargetKind::OnTrack, 0, 7.0},
      // Seven days to the target (today included) reach 7 of the 10 open lessons.
      {"behind", 40, 30, std::vector<Day>(28, D("2026-12-01")), D("2026-12-18"), FinishKind::Estimated,
       D("2026-12-21"), 28, D("2026-12-01"), TargetKind::Behind, 3, 10.0},
      {"a target today", 4, 2, {}, today, FinishKind::NoPace, {}, 0, {}, TargetKind::Behind, 2, 14.0},
      {"a target in the past",
       4,
       1,
       {D("2026-12-10")},
       D("2026-12-11"),
       FinishKind::Estimated,
       today + std::chrono::days(83),
       1,
       D("2026-12-10"),
       TargetKind::Passed,
       3,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanPace pace = PaceOf(c.lessons, c.done, c.days, c.target, today);
    EXPECT_EQ(pace.finish, c.finish);
    if (c.finishDay) {
      EXPECT_EQ(IsoDate(pace.finishDay), IsoDate(*c.finishDay));
    }
    EXPECT_EQ(pace.recent, c.recent);
    EXPECT_DOUBLE_EQ(pace.PerWeek(), c.recent / 4.0);
    EXPECT_EQ(pace.lastActive, c.lastActive);
    EXPECT_EQ(pace.target, c.targetKind);
    EXPECT_EQ(pace.behind, c.behind);
    EXPECT_DOUBLE_EQ(pace.neededPerWeek, c.needed);
  }
}

TEST(ActivityOf, CountsDaysOnAWeekGridEndingThisWeekAndTheStreak) {
  const struct {
    const char* name;
    const char* today;
    std::vector<Day> days;
    int streak;
  } cases[] = {
      {"nothing", "2026-12-12", {}, 0},
      {"today only", "2026-12-12", {D("2026-12-12"), D("2026-12-12")}, 1},
      {"up to yesterday still counts", "2026-12-12", {D("2026-12-09"), D("2026-12-10"), D("2026-12-11")}, 3},
      {"a day missed ends it", "2026-12-12", {D("2026-12-09"), D("2026-12-11"), D("2026-12-12")}, 2},
      {"the future is not activity", "2026-12-12", {D("2026-12-13"), D("2026-12-12")}, 1},
      {"older than the grid", "2026-12-12", {D("2026-01-01")}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Day today = D(c.today);
    const Activity activity = ActivityOf(c.days, today);
    // Saturday 2026-12-12: the grid starts on the Monday eleven weeks before this week's Monday (12-07).
    EXPECT_EQ(IsoDate(activity.firstDay), "2026-09-21");
    ASSERT_EQ(activity.perDay.size(), 84u);
    int inGrid = 0;
    for (const Day day : c.days) inGrid += day >= activity.firstDay && day <= today;
    int counted = 0;
    for (const int count : activity.perDay) counted += count;
    EXPECT_EQ(counted, inGrid);
    EXPECT_EQ(activity.streak, c.streak);
  }
  const Activity today = ActivityOf({D("2026-12-12"), D("2026-12-12"), D("2026-09-21")}, D("2026-12-12"));
  EXPECT_EQ(today.perDay[82], 2);  // Saturday of the last week
  EXPECT_EQ(today.perDay[0], 1);
  // On a Monday the grid's last column holds that day alone.
  EXPECT_EQ(IsoDate(ActivityOf({}, D("2026-12-14")).firstDay), "2026-09-28");
}

// Plans far beyond any real one: the figures are counted in 64 bits, and a finish after the calendar's
// last day has no day to show.
// The days a daily goal was reached in a row; today counts once it is reached, and until then the run
// up to yesterday still stands.
TEST(GoalStreak, CountsDaysInARowThatReachedTheGoal) {
  const Day today = D("2026-12-14");
  const std::vector<Day> days = {D("2026-12-11"), D("2026-12-11"), D("2026-12-12"), D("2026-12-12"),
                                 D("2026-12-13"), D("2026-12-13"), D("2026-12-13"), D("2026-12-14"),
                                 D("2026-12-20"), D("2026-12-20")};
  struct Case {
    int goal;
    int streak;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{2, 3}, Case{3, 1}, Case{4, 0}}) {
    SCOPED_TRACE(c.goal);
    EXPECT_EQ(GoalStreak(days, today, c.goal), c.streak);
  }
}

TEST(PaceOf, FarFinishesAndTargetsDoNotOverflow) {
  const Day today = D("2026-12-12");
  PlanPace pace = PaceOf(2'000'000, 0, {today}, {}, today);
  EXPECT_EQ(pace.finish, FinishKind::TooFar);

  pace = PaceOf(2'000'000, 0, std::vector<Day>(40, today), {}, today);
  EXPECT_EQ(pace.finish, FinishKind::Estimated);
  EXPECT_EQ(pace.finishDay, D("5860-01-06"));

  // 30,000 lessons in four weeks reach 3 billion lessons by 9999: more than every open one.
  pace = PaceOf(100'000, 0, std::vector<Day>(30'000, today), D("9999-12-31"), today);
  EXPECT_EQ(pace.target, TargetKind::OnTrack);
  EXPECT_EQ(pace.behind, 0);
  pace = PaceOf(2'000'000'000, 0, std::vector<Day>(28, today), D("9999-12-31"), today);
  EXPECT_EQ(pace.target, TargetKind::Behind);
  EXPECT_EQ(pace.behind, 2'000'000'000 - 2'912'098);
}

}  // namespace
}  // namespace quorlin
