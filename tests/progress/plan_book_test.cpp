#include "progress/plan_book.h"

#include <gtest/gtest.h>

#include <vector>

#include "progress/completed_rows.h"
#include "store/profile/profile_cache.h"
#include "support/fixed_clock.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::D;
using testing::Gbk;

class PlanBookTest : public ::testing::Test {
 protected:
  void AddTask(std::string_view name, std::string_view lessons, std::string_view completion) {
    ASSERT_TRUE(testing::WriteTask(store, name, lessons, completion));
  }

  Text Stored(std::string_view task) const {
    return testing::ReadValue(store.StorePath(), task, kCompletionListKey);
  }

  Text StoredDates(std::string_view task) const {
    return testing::ReadValue(store.StorePath(), task, kDoneDatesKey);
  }

  Text StoredTimes(std::string_view task) const {
    return testing::ReadValue(store.StorePath(), task, kTickTimesKey);
  }

  static Text SecondsNow() { return std::to_string(Now().time_since_epoch().count()); }

  testing::TempFolder dir;
  TaskStore store{StoreFileIn(dir.Path())};
  std::shared_ptr<testing::FixedClock> clock = std::make_shared<testing::FixedClock>(D("2026-12-12"));
  PlanBook book{store};
};

TEST_F(PlanBookTest, LoadsAPlanByTheNameItIsGiven) {
  AddTask(Gbk(u8"英语语法"), Gbk(u8"第1课 时态|第2课 从句|第3课 虚拟语气"), "0,2");
  const Plan plan = book.Load(Gbk(u8"英语语法"));
  EXPECT_EQ(plan.name, Gbk(u8"英语语法"));
  EXPECT_EQ(plan.lessons.Texts(),
            (std::vector<Text>{Gbk(u8"第1课 时态"), Gbk(u8"第2课 从句"), Gbk(u8"第3课 虚拟语气")}));
  EXPECT_EQ(plan.ticked, (std::vector<bool>{true, false, true}));

  const Plan missing = book.Load("-");
  EXPECT_TRUE(missing.lessons.empty());
  EXPECT_TRUE(missing.ticked.empty());
}

TEST_F(PlanBookTest, FiguresCountDistinctTickedRowsAndNoLessonsGiveZero) {
  const struct {
    const char* lessons;
    const char* completion;
    TaskFigures figures;
    double percent;
  } cases[] = {
      {"a|b|c", "0,2", {3, 2}, 66.7},
      {"a|b|c", "1,1", {3, 1}, 33.3},
      {"a|b|c", "-1", {3, 3}, 100},
      {"a|b", "0,1,5", {2, 2}, 100},
      {"", "", {0, 0}, 0},
      {"", "0", {0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completion);
    AddTask("t", c.lessons, c.completion);
    const TaskFigures figures = book.Figures("t");
    EXPECT_EQ(figures.lessons, c.figures.lessons);
    EXPECT_EQ(figures.done, c.figures.done);
    EXPECT_EQ(figures.Percent(), c.percent);
  }
}

// Choosing a task reads its lists once; its figures and the sums are still those Figures and Overall give.
TEST_F(PlanBookTest, ChoosingGivesThePlanWithItsFiguresAndTheSums) {
  AddTask("other", "1|2|3|4", "0,3");
  const struct {
    const char* task;  // as it is asked for
    const char* lessons;
    const char* completion;
  } cases[] = {
      {"t", "a|b|c", "0,2"}, {"t", "a|b|c", "2,0,0,7"}, {"t", "a|b|c", "-1"},
      {"t", "", "0"},        {" T ", "a|b|", "1"},      {"missing", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.task) + " " + (c.completion ? c.completion : "-"));
    if (c.lessons) AddTask("t", c.lessons, c.completion);
    const ChosenPlan chosen = book.Choose(c.task);
    const Plan plan = book.Load(c.task);
    EXPECT_EQ(chosen.plan.lessons, plan.lessons);
    EXPECT_EQ(chosen.plan.ticked, plan.ticked);
    EXPECT_EQ(chosen.plan.stamp, plan.stamp);
    EXPECT_EQ(chosen.figures.lessons, book.Figures(c.task).lessons);
    EXPECT_EQ(chosen.figures.done, book.Figures(c.task).done);
    EXPECT_EQ(chosen.overall.lessons, book.Overall().lessons);
    EXPECT_EQ(chosen.overall.done, book.Overall().done);
  }
}

TEST_F(PlanBookTest, OverallWeighsEveryLessonAlike) {
  EXPECT_EQ(book.Overall().Percent(), 0);
  AddTask("a", "1|2", "0");
  AddTask("b", "1|2|3|4|5|6|7|8", "");
  const OverallFigures sums = book.Overall();
  EXPECT_EQ(sums.lessons, 10);
  EXPECT_EQ(sums.done, 1);
  EXPECT_EQ(sums.Percent(), 10);
}

TEST_F(PlanBookTest, SavesTicksAsAscendingRowNumbersAndNothingWithoutRows) {
  AddTask("t", "a|b|c", "1");
  const Plan loaded = book.Load("t");
  SaveOutcome saved = book.SaveTicks("t", {loaded.stamp, loaded.ticked, {true, false, true}});
  ASSERT_EQ(saved.status, SaveStatus::Saved);
  EXPECT_EQ(saved.ticked, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Stored("t"), "0,2");
  ASSERT_EQ(book.SaveTicks("t", {loaded.stamp, saved.ticked, {false, false, false}}).status,
            SaveStatus::Saved);
  EXPECT_EQ(Stored("t"), "");
  ASSERT_EQ(book.SaveTicks("t", {loaded.stamp, {}, {}}).status, SaveStatus::Saved);
  EXPECT_EQ(Stored("t"), "");
}

// Two windows load the same plan; the other one saves first. The second save keeps the first one's
// changes and applies only its own.
TEST_F(PlanBookTest, ASaveAppliesOnlyItsOwnChangesToWhatTheStoreHoldsNow) {
  const struct {
    const char* name;
    const char* stored;
    std::vector<bool> otherSaves;  // the other window's ticks, saved first
    std::vector<bool> thisSaves;   // this window's ticks
    const char* result;
  } cases[] = {
      {"both tick different rows", "", {false, true, false}, {true, false, false}, "0,1"},
      {"the other unticks, this ticks", "0,2", {true, false, false}, {true, true, true}, "0,1"},
      {"this unticks what the other kept", "0,1", {true, true, true}, {false, true, false}, "1,2"},
      {"both tick the same row", "", {true, false, false}, {true, false, false}, "0"},
      {"no change here keeps the other's", "1", {false, false, true}, {false, true, false}, "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddTask("t", "a|b|c", c.stored);
    const Plan mine = book.Load("t");
    const Plan theirs = book.Load("t");
    ASSERT_EQ(book.SaveTicks("t", {theirs.stamp, theirs.ticked, c.otherSaves}).status, SaveStatus::Saved);
    const SaveOutcome saved = book.SaveTicks("t", {mine.stamp, mine.ticked, c.thisSaves});
    ASSERT_EQ(saved.status, SaveStatus::Saved);
    EXPECT_EQ(Stored("t"), c.result);
    EXPECT_EQ(saved.ticked, book.Load("t").ticked);
  }
}

TEST_F(PlanBookTest, ASaveOverLessonsChangedMeanwhileWritesNothing) {
  AddTask("t", "a|b|c", "0");
  const Plan loaded = book.Load("t");
  ASSERT_TRUE(testing::WriteLessonList(store, "t", "a|c"));
  const std::string before = testing::ReadBytes(store.StorePath());
  EXPECT_EQ(book.SaveTicks("t", {loaded.stamp, loaded.ticked, {true, true, true}}).status,
            SaveStatus::PlanChanged);
  EXPECT_EQ(testing::ReadBytes(store.StorePath()), before);

  // A task removed meanwhile has no lessons left: its rows are not written back either.
  ASSERT_EQ(book.Remove("t").outcome, RemovalOutcome::Removed);
  EXPECT_EQ(book.SaveTicks("t", {loaded.stamp, loaded.ticked, {true, true, true}}).status,
            SaveStatus::PlanChanged);
  EXPECT_FALSE(book.HasTask("t"));
}

TEST_F(PlanBookTest, ASaveDatesNewTicksTodayAndDropsTheDatesOfUnticks) {
  AddTask("t", "a|b|c|d", "1");  // row 1 was ticked before ticks had dates
  Plan loaded = book.Load("t");
  EXPECT_EQ(loaded.doneOn, (std::vector<std::optional<Day>>(4)));

  clock->Set(D("2026-12-10"));
  SaveOutcome saved = book.SaveTicks("t", {loaded.stamp, loaded.ticked, {true, true, false, false}});
  ASSERT_EQ(saved.status, SaveStatus::Saved);
  EXPECT_EQ(Stored("t"), "0,1");
  EXPECT_EQ(StoredDates("t"), "2026-12-10,-");

  clock->Set(D("2026-12-12"));
  saved = book.SaveTicks("t", {loaded.stamp, saved.ticked, {false, true, false, true}});
  EXPECT_EQ(Stored("t"), "1,3");
  EXPECT_EQ(StoredDates("t"), "-,2026-12-12");
  loaded = book.Load("t");
  EXPECT_EQ(loaded.doneOn, (std::vector<std::optional<Day>>{{}, {}, {}, D("2026-12-12")}));

  // Unticking the last dated row leaves the key with nothing to say.
  book.SaveTicks("t", {loaded.stamp, loaded.ticked, {false, false, false, false}});
  EXPECT_EQ(Stored("t"), "");
  EXPECT_EQ(StoredDates("t"), "");
}

// A day the person gave a row wins over today for a new tick, over the day stored for an old one (also
// one another instance saved), and is left out for a row unticked after all.
TEST_F(PlanBookTest, ASaveStoresTheDaysThePersonGaveTheRows) {
  AddTask("t", "a|b|c|d", "1");
  const Plan mine = book.Load("t");
  const Plan theirs = book.Load("t");
  clock->Set(D("2026-12-01"));
  book.SaveTicks("t", {theirs.stamp, theirs.ticked, {false, true, true, false}});
  clock->Set(D("2026-12-12"));
  const std::vector<std::optional<Day>> given{D("2026-12-05"), D("2026-12-06"), D("2026-12-07"),
                                              D("2026-12-08")};
  const SaveOutcome saved = book.SaveTicks("t", {mine.stamp, mine.ticked, {true, true, true, false}, given});
  ASSERT_EQ(saved.status, SaveStatus::Saved);
  EXPECT_EQ(saved.ticked, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(Stored("t"), "0,1,2");
  EXPECT_EQ(StoredDates("t"), "2026-12-05,2026-12-06,2026-12-07");
}

TEST_F(PlanBookTest, APlanNeverDatedGetsNoDateListWhenOnlyUnticked) {
  AddTask("t", "a|b", "0,1");
  const Plan loaded = book.Load("t");
  book.SaveTicks("t", {loaded.stamp, loaded.ticked, {false, true}});
  // Only the time of the untick is added.
  EXPECT_EQ(testing::ReadBytes(store.StorePath()),
            "[t]\r\n" + Text(kLessonListKey) + "=a|b\r\n" + Text(kCompletionListKey) + "=1\r\n" +
                Text(kTickTimesKey) + "=" + SecondsNow() + "|0:-0\r\n");
}

// Each save gives the rows whose tick it changed the time of the save; the other rows keep theirs, also
// those another instance saved in between.
TEST_F(PlanBookTest, ASaveRecordsWhenItSetOrClearedEachTick) {
  AddTask("t", "a|b|c", "0");
  const Plan mine = book.Load("t");
  const Plan theirs = book.Load("t");
  const Text first = SecondsNow();
  const Moment firstMoment = Now();
  ASSERT_EQ(book.SaveTicks("t", {theirs.stamp, theirs.ticked, {true, true, false}}).status,
            SaveStatus::Saved);
  EXPECT_EQ(StoredTimes("t"), first + "|1:+0");

  clock->SetMoment(firstMoment + std::chrono::hours(1));
  ASSERT_EQ(book.SaveTicks("t", {mine.stamp, mine.ticked, {false, false, true}}).status, SaveStatus::Saved);
  EXPECT_EQ(Stored("t"), "1,2");
  EXPECT_EQ(StoredTimes("t"), first + "|0:-3600|1:+0|2:+3600");
  EXPECT_EQ(book.Load("t").tickChangedAt, (TickTimes{Now(), firstMoment, Now()}));

  // An older version ticks row 0 again without a time: the untick's time no longer holds.
  ASSERT_TRUE(testing::WriteCompletionList(store, "t", "0,1,2"));
  EXPECT_EQ(book.Load("t").tickChangedAt, (TickTimes{std::nullopt, firstMoment, Now()}));
}

TEST_F(PlanBookTest, ASaveKeepsTheDatesAnotherInstanceSaved) {
  AddTask("t", "a|b|c", "");
  const Plan mine = book.Load("t");
  const Plan theirs = book.Load("t");
  clock->Set(D("2026-12-01"));
  book.SaveTicks("t", {theirs.stamp, theirs.ticked, {true, true, false}});
  clock->Set(D("2026-12-12"));
  // Both tick row 1: it keeps the day the other instance saved it.
  book.SaveTicks("t", {mine.stamp, mine.ticked, {false, true, true}});
  EXPECT_EQ(Stored("t"), "0,1,2");
  EXPECT_EQ(StoredDates("t"), "2026-12-01,2026-12-01,2026-12-12");
}

TEST_F(PlanBookTest, DamagedDatesAreIgnoredAndThePlanStillLoads) {
  const struct {
    const char* completion;
    Text dates;
    std::vector<std::optional<Day>> doneOn;
  } cases[] = {
      {"0,2", "2026-12-01,2026-12-03", {D("2026-12-01"), {}, D("2026-12-03")}},
      {"0,2", "2026-12-01", {{}, {}, {}}},                          // fewer dates than ticks
      {"0,2", "2026-12-01,2026-12-02,2026-12-03", {{}, {}, {}}},    // more
      {"0,2", "2026-13-01,2026-12-03", {{}, {}, D("2026-12-03")}},  // no such day
      {"0,2", "x,-", {{}, {}, {}}},
      {"0,2", Gbk(u8"昨天,-"), {{}, {}, {}}},
      {"-1", "2026-12-01", {D("2026-12-01"), D("2026-12-01"), D("2026-12-01")}},
      {"0,7", "2026-12-01,2026-12-02", {D("2026-12-01"), {}, {}}},  // a row beyond the lessons
      {"", "2026-12-01", {{}, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dates);
    AddTask("t", "a|b|c", c.completion);
    ASSERT_TRUE(testing::WriteValue(store.StorePath(), "t", kDoneDatesKey, c.dates));
    const Plan plan = book.Load("t");
    EXPECT_EQ(plan.lessons.size(), 3u);
    EXPECT_EQ(plan.doneOn, c.doneOn);
  }
}

// A plan's rows point into the store as it was read, or into a copy of their own when the plan is a small
// part of it: either way they read the same after the store has changed and its old parse is gone.
TEST_F(PlanBookTest, ALoadedPlanOutlivesTheStoreItWasReadFrom) {
  const struct {
    const char* task;
    size_t otherBytes;  // of another task's lessons, written first
  } cases[] = {{"alone", 0}, {"among others", 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    if (c.otherBytes > 0) AddTask("other", Text(c.otherBytes, 'z'), "");
    AddTask(c.task, "a|b|c", "0");
    const Plan plan = book.Load(c.task);
    AddTask(c.task, "changed", "");
    ForgetProfile(store.StorePath());
    EXPECT_EQ(book.Load(c.task).lessons.Texts(), std::vector<Text>{"changed"});
    EXPECT_EQ(plan.lessons.Texts(), (std::vector<Text>{"a", "b", "c"}));
  }
}

TEST_F(PlanBookTest, ATargetDayIsStoredReadAndCleared) {
  AddTask("t", "a|b", "");
  EXPECT_EQ(book.Load("t").target, std::nullopt);
  ASSERT_TRUE(book.SetTarget("t", D("2027-01-31")).stored);
  EXPECT_EQ(testing::ReadValue(store.StorePath(), "t", kTargetDateKey), "2027-01-31");
  EXPECT_EQ(book.Load("t").target, D("2027-01-31"));
  EXPECT_EQ(book.AllPlanDates().at(0).target, D("2027-01-31"));
  ASSERT_TRUE(book.SetTarget("t", std::nullopt).stored);
  EXPECT_EQ(book.Load("t").target, std::nullopt);
  // No section is made for a plan that is not there.
  EXPECT_FALSE(book.SetTarget("gone", D("2027-01-31")).stored);
  EXPECT_EQ(book.TaskNames(), std::vector<Text>{"t"});
}

TEST_F(PlanBookTest, AllPlanDatesCountsEveryPlanFromOneReading) {
  AddTask("a", "1|2|3", "0,2");
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "a", kDoneDatesKey, "2026-12-01,-"));
  AddTask("b", "1", "-1");
  const std::vector<PlanDates> plans = book.AllPlanDates();
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[0].name, "a");
  EXPECT_EQ(plans[0].lessons, 3);
  EXPECT_EQ(plans[0].done, 2);
  EXPECT_EQ(plans[0].doneDays, std::vector<Day>{D("2026-12-01")});
  EXPECT_EQ(plans[1].done, 1);
  EXPECT_TRUE(plans[1].doneDays.empty());
}

// Lessons done on a day over every plan: only ticks dated that day, in date lists that line up.
TEST_F(PlanBookTest, LessonsDoneOnADayCountsEveryPlansTicksOfThatDay) {
  AddTask("a", "1|2|3", "0,1,2");
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "a", kDoneDatesKey, "2026-12-01,-,2026-12-02"));
  AddTask("b", "1|2", "0,1");
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "b", kDoneDatesKey, "2026-12-02,2026-12-02"));
  AddTask("c", "1|2", "0,1");
  // Two ticks, one date: it cannot be lined up and counts for nothing.
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "c", kDoneDatesKey, "2026-12-02"));
  EXPECT_EQ(book.LessonsDoneOn(D("2026-12-02")), 3);
  EXPECT_EQ(book.LessonsDoneOn(D("2026-12-01")), 1);
  EXPECT_EQ(book.LessonsDoneOn(D("2026-12-03")), 0);
}

TEST(MatchLessons, MatchesByTextRepeatedTextsInOrder) {
  const struct {
    std::vector<Text> before;
    std::vector<Text> after;
    std::vector<int> oldRowOf;
    std::vector<int> removed;
  } cases[] = {
      {{"a", "b", "c"}, {"a", "b", "c"}, {0, 1, 2}, {}},
      {{"a", "b", "c"}, {"c", "a", "x"}, {2, 0, -1}, {1}},
      {{"r", "x", "r"}, {"r", "r", "r"}, {0, 2, -1}, {1}},
      {{"r", "r"}, {"r"}, {0}, {1}},
      {{}, {"a"}, {-1}, {}},
      {{"a", ""}, {}, {}, {0, 1}},
      {{"", "a"}, {"a", ""}, {1, 0}, {}},
  };
  for (const auto& c : cases) {
    const LessonMatch match = MatchLessons(c.before, c.after);
    EXPECT_EQ(match.oldRowOf, c.oldRowOf);
    EXPECT_EQ(match.removed, c.removed);
    EXPECT_EQ(match.kept + match.added, static_cast<int>(c.after.size()));
    EXPECT_EQ(match.kept + static_cast<int>(match.removed.size()), static_cast<int>(c.before.size()));
  }
}

TEST_F(PlanBookTest, UpdatingLessonsCarriesTicksToTheirNewRows) {
  AddTask("a", "x", "0");
  AddTask(Gbk(u8"英语"), Gbk(u8"第1课|第2课|第3课|复习|复习"), "0,2,4");
  const Text name = Gbk(u8"英语");
  const Text lessons = Gbk(u8"第0课|第1课|复习|第3课|新课|复习|复习");

  const PlanUpdatePreview preview = book.PreviewUpdate(name, lessons);
  EXPECT_EQ(preview.match.kept, 4);
  EXPECT_EQ(preview.match.added, 3);
  EXPECT_EQ(preview.match.removed, std::vector<int>{1});

  const UpdateOutcome outcome = book.UpdateLessons(name, lessons);
  EXPECT_EQ(outcome.result, EditResult::Written);
  EXPECT_EQ(outcome.kept, 4);
  EXPECT_EQ(outcome.added, 3);
  EXPECT_EQ(outcome.removed, 1);
  EXPECT_EQ(testing::ReadValue(store.StorePath(), name, kLessonListKey), lessons);
  // 第1课 and 第3课 keep their ticks; the first 复习 (unticked) and the second (ticked) keep theirs.
  EXPECT_EQ(Stored(name), "1,3,5");
  EXPECT_EQ(book.TaskNames(), (std::vector<Text>{"a", name}));
}

TEST_F(PlanBookTest, UpdatingLessonsCarriesDatesWithTheirTicks) {
  AddTask("t", "a|b|c", "0,1,2");
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "t", kDoneDatesKey, "2026-12-01,-,2026-12-03"));
  ASSERT_EQ(book.UpdateLessons("t", "c|new|a").result, EditResult::Written);
  EXPECT_EQ(Stored("t"), "0,2");
  EXPECT_EQ(StoredDates("t"), "2026-12-03,2026-12-01");
  EXPECT_EQ(book.Load("t").doneOn, (std::vector<std::optional<Day>>{D("2026-12-03"), {}, D("2026-12-01")}));
}

// A date list that cannot be lined up with the ticks (an older version ticked without dating) is kept as
// it stands: a save only drops the entries of the rows it unticks and dates the rows it ticks.
TEST_F(PlanBookTest, DatesThatDoNotLineUpSurviveSavesAndUpdates) {
  const struct {
    const char* what;
    const char* completion;
    const char* dates;
    std::vector<bool> after;  // from the loaded ticks
    const char* storedAfter;
    const char* datesAfter;
  } cases[] = {
      {"a tick added",
       "0,1,2",
       "2026-12-01,2026-12-02",
       {true, true, true, false, true},
       "0,1,2,4",
       "2026-12-01,2026-12-02,2026-12-12"},
      {"a tick taken away",
       "0,1,2",
       "2026-12-01,2026-12-02",
       {false, true, true, false, false},
       "1,2",
       "2026-12-02"},
      {"the untick of a row past the dates",
       "0,1,2",
       "2026-12-01,2026-12-02",
       {true, true, false, false, false},
       "0,1",
       "2026-12-01,2026-12-02"},
      {"more dates than ticks",
       "0",
       "2026-12-01,2026-12-02",
       {true, true, false, false, false},
       "0,1",
       "2026-12-01,2026-12-02,2026-12-12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AddTask("t", "a|b|c|d|e", c.completion);
    ASSERT_TRUE(testing::WriteValue(store.StorePath(), "t", kDoneDatesKey, c.dates));
    const Plan loaded = book.Load("t");
    ASSERT_EQ(book.SaveTicks("t", {loaded.stamp, loaded.ticked, c.after}).status, SaveStatus::Saved);
    EXPECT_EQ(Stored("t"), c.storedAfter);
    EXPECT_EQ(StoredDates("t"), c.datesAfter);
  }
  // Nor does an update of the lessons guess at them.
  AddTask("u", "a|b|c", "0,1,2");
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "u", kDoneDatesKey, "2026-12-01,2026-12-02"));
  ASSERT_EQ(book.UpdateLessons("u", "c|b|a").result, EditResult::Written);
  EXPECT_EQ(StoredDates("u"), "2026-12-01,2026-12-02");
}

// A plan file that ticks its lessons (a checklist) sets them as it has them; a lesson it newly ticks is
// dated today and one it leaves open loses its tick and date.
TEST_F(PlanBookTest, UpdatingFromAFileWithTicksTakesTheFilesTicks) {
  AddTask("t", "a|b|c", "0,1");
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "t", kDoneDatesKey, "2026-12-01,2026-12-02"));
  const std::vector<bool> fileTicks{true, false, true, true};
  const PlanUpdatePreview preview = book.PreviewUpdate("t", "a|b|c|d", fileTicks);
  EXPECT_EQ(preview.newTicked, fileTicks);
  EXPECT_EQ(preview.oldTicked, (std::vector<bool>{true, true, false}));

  ASSERT_EQ(book.UpdateLessons("t", "a|b|c|d", fileTicks).result, EditResult::Written);
  EXPECT_EQ(Stored("t"), "0,2,3");
  EXPECT_EQ(StoredDates("t"), "2026-12-01,2026-12-12,2026-12-12");
  // Without ticks from the file, the stored ones stay.
  ASSERT_EQ(book.UpdateLessons("t", "a|b|c|d|e").result, EditResult::Written);
  EXPECT_EQ(Stored("t"), "0,2,3");
  EXPECT_TRUE(book.PreviewUpdate("t", "a").newTicked.empty());
}

// An update carries each kept lesson's tick time to its new row; a tick the file sets or clears is timed
// now. A new plan times the ticks its file gives.
TEST_F(PlanBookTest, UpdatingLessonsCarriesTickTimesWithTheirLessons) {
  AddTask("t", "a|b|c", "2");
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "t", kTickTimesKey, "1000|0:-0|2:+5"));
  ASSERT_EQ(book.UpdateLessons("t", "c|new|a").result, EditResult::Written);
  EXPECT_EQ(StoredTimes("t"), "1000|0:+5|2:-0");
  ASSERT_EQ(book.UpdateLessons("t", "c|new|a", {false, false, false}).result, EditResult::Written);
  EXPECT_EQ(StoredTimes("t"), "1000|0:-" + std::to_string(std::stoll(SecondsNow()) - 1000) + "|2:-0");

  ASSERT_EQ(book.WriteNewPlan("n", "p|q", {true, false}).result, EditResult::Written);
  EXPECT_EQ(StoredTimes("n"), SecondsNow() + "|0:+0");
  ASSERT_EQ(book.WriteNewPlan("m", "p|q").result, EditResult::Written);
  EXPECT_FALSE(store.Read().Document()->FindValue("m", kTickTimesKey).has_value());
}

TEST_F(PlanBookTest, ANewPlanReplacesTheLessonsAndClearsTheTicksInPlace) {
  AddTask("a", "x", "0");
  AddTask("b", "y", "0");
  ASSERT_EQ(book.WriteNewPlan("a", "p|q").result, EditResult::Written);
  EXPECT_EQ(book.TaskNames(), (std::vector<Text>{"a", "b"}));
  EXPECT_EQ(book.Load("a").lessons.Texts(), (std::vector<Text>{"p", "q"}));
  EXPECT_EQ(book.Load("a").ticked, (std::vector<bool>{false, false}));
  EXPECT_EQ(book.Remove("a").outcome, RemovalOutcome::Removed);
  EXPECT_EQ(book.TaskNames(), std::vector<Text>{"b"});
  EXPECT_EQ(book.Remove("a").outcome, RemovalOutcome::NotFound);
}

// The figures a new plan's write gives are those a reading of the written store gives, whether the task
// is new or replaces one.
TEST_F(PlanBookTest, ANewPlanGivesTheFiguresOfTheStoreAsWritten) {
  AddTask("a", "x|y", "0,1");
  AddTask("b", "y|z|w", "2");
  for (const char* task : {"c", "a", " b "}) {
    SCOPED_TRACE(task);
    OverallFigures written;
    ASSERT_EQ(book.WriteNewPlan(task, "p|q|r|s", {true, false, true}, &written).result, EditResult::Written);
    const OverallFigures read = book.Overall();
    EXPECT_EQ(written.lessons, read.lessons);
    EXPECT_EQ(written.done, read.done);
  }
  EXPECT_EQ(book.Overall().lessons, 12);
  EXPECT_EQ(book.Overall().done, 6);
}

// Read in place, a completion list ticks the rows it ticks once split.
// Counted in place, as overall progress counts, they give as many rows as they tick.
TEST(CompletedRows, ReadInPlaceTickWhatTheSplitListTicks) {
  for (const char* list : {"", "0,2", "2,0,2", "-1", "1,-1,9", " 1 , x,,3", "0,", ",1", "0,,1", "1,1", "3,4",
                           "03,1", "0,1,2,3,", "2,3,1", "1,2,", "4", "99999999999", "1,+2"}) {
    SCOPED_TRACE(list);
    const std::vector<bool> ticked = CompletedRows(std::string_view(list), 4);
    EXPECT_EQ(ticked, CompletedRows(SplitList(list, ','), 4));
    EXPECT_EQ(CountCompletedRows(list, 4), std::count(ticked.begin(), ticked.end(), true));
  }
  EXPECT_EQ(CountCompletedRows("0,1", 0), 0);
}

}  // namespace
}  // namespace quorlin
