#include "progress/plan_book.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::Gbk;

class PlanBookTest : public ::testing::Test {
 protected:
  void AddTask(std::string_view name, std::string_view lessons, std::string_view completion) {
    ASSERT_TRUE(store.WriteTask(name, lessons, completion));
  }

  testing::TempFolder dir;
  TaskStore store{StoreFileIn(dir.Path())};
  PlanBook book{store};
};

TEST_F(PlanBookTest, LoadsAPlanByTheNameItIsGiven) {
  AddTask(Gbk(u8"英语语法"), Gbk(u8"第1课 时态|第2课 从句|第3课 虚拟语气"), "0,2");
  const Plan plan = book.Load(Gbk(u8"英语语法"));
  EXPECT_EQ(plan.name, Gbk(u8"英语语法"));
  EXPECT_EQ(plan.lessons,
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
  ASSERT_TRUE(book.SaveTicks("t", {true, false, true}));
  EXPECT_EQ(TaskStore::ReadValue(store.StorePath(), "t", kCompletionListKey), "0,2");
  ASSERT_TRUE(book.SaveTicks("t", {false, false, false}));
  EXPECT_EQ(TaskStore::ReadValue(store.StorePath(), "t", kCompletionListKey), "");
  ASSERT_TRUE(book.SaveTicks("t", {}));
  EXPECT_EQ(TaskStore::ReadValue(store.StorePath(), "t", kCompletionListKey), "");
}

TEST_F(PlanBookTest, ANewPlanReplacesTheLessonsAndClearsTheTicksInPlace) {
  AddTask("a", "x", "0");
  AddTask("b", "y", "0");
  ASSERT_TRUE(book.WriteNewPlan("a", "p|q"));
  EXPECT_EQ(book.TaskNames(), (std::vector<Text>{"a", "b"}));
  EXPECT_EQ(book.Load("a").lessons, (std::vector<Text>{"p", "q"}));
  EXPECT_EQ(book.Load("a").ticked, (std::vector<bool>{false, false}));
  EXPECT_EQ(book.Remove("a"), RemovalOutcome::Removed);
  EXPECT_EQ(book.TaskNames(), std::vector<Text>{"b"});
  EXPECT_EQ(book.Remove("a"), RemovalOutcome::NotFound);
}

}  // namespace
}  // namespace quorlin
