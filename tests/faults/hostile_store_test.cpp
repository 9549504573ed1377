// Stores and inputs made to hurt: the core stays bounded in memory and time, says what it found, and never
// replaces a store it could not read whole.
#include <gtest/gtest.h>

#include <string>

#include "progress/overall_progress.h"
#include "progress/percent.h"
#include "store/task_store.h"
#include "support/fake_main_view.h"
#include "support/temp_folder.h"

namespace quorlin::testing {
namespace {

TEST(HostileInput, ACompletionListOfMinusOnesAsLongAsTheLessonsCountsEachLessonOnce) {
  // Each "-1" ticks every row: done once per entry, a million entries against a million lessons would take
  // hours.
  constexpr int kLessons = 1'000'000;
  TempFolder folder;
  const TaskStore store(StoreFileIn(folder.Path()));
  std::string lessons;
  std::string completion;
  for (int lesson = 0; lesson < kLessons; ++lesson) {
    lessons += lesson > 0 ? "|l" : "l";
    completion += lesson > 0 ? ",-1" : "-1";
  }
  ASSERT_TRUE(store.WriteTask("plan", lessons, completion + ",5,x"));
  ASSERT_TRUE(store.WriteTask("other", "a|b|c|d", "0"));
  FakeMainView view;
  ShowOverallProgress(view, store);
  EXPECT_EQ(view.chart, PercentOfSums(kLessons + 1, kLessons + 4));
}

}  // namespace
}  // namespace quorlin::testing
