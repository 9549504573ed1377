/*
 * Saves edits to a plan's lesson rows together with tick changes through PlanBook, then checks the
 * stored keys. The fixture stores task "t" with four lessons, b ticked and dated, a chapter
 * starting at row 2 and a link on row 1. Each test loads the task, builds the same edit with
 * EditedChanges and saves it with SaveTicks. The keys are read straight back from the store file,
 * and Bytes compares the whole file when a save must leave it untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "progress/plan_book.h"
#include "progress/plan_edits.h"
#include "support/fixed_clock.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin {
namespace {

using testing::D;

class PlanEditSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes all six keys in one edit, with rows a=0, b=1, c=2 and d=3. Completion "1" ticks b,
    // the link entry points at b, and chapter two starts at c.
    ASSERT_TRUE(store
                    .EditTask("t",
                              [](const StoreContents&) {
                                return std::optional<TaskStore::TaskValues>(
                                    {{kLessonListKey, "a|b|c|d"},
                                     {kCompletionListKey, "1"},
                                     {kDoneDatesKey, "2026-03-01"},
                                     {kTickTimesKey, "1772366400|1:+0"},
                                     {kChapterListKey, "2:two"},
                                     {kLinkListKey, "1:https://example.com/b"}});
                              })
                    .result == EditResult::Written);
  }

  Text Key(std::string_view key) const { return testing::ReadValue(store.StorePath(), "t", key); }

  // Reads the raw file in binary so that line endings are compared byte for byte.
  std::string Bytes() const {
    std::ifstream file(store.StorePath(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // The plan as loaded, b moved down two rows and renamed, a lesson added after it and ticked.
  TickChanges EditedChanges(const Plan& loaded) const {
    // Traced: the first move only shifts the chapter start from 2 to 1, leaving a|b|c|d. The
    // second move swaps b and c to give a|c|b|d. The rename and the insert then give a|c|B|e|d,
    // with b's tick at row 2 and the new lesson e at row 3.
    Plan plan = loaded;
    MoveLesson(plan, 1, true);  // past the chapter row: b joins chapter two
    MoveLesson(plan, 1, true);
    RenameLesson(plan, 2, "B");
    InsertLesson(plan, 3, "e");
    std::vector<bool> after = plan.ticked;
    after[3] = true;
    // The before ticks are the loaded ones. EditedRowsOf maps each edited row back to its loaded
    // row, which lets SaveTicks carry stored values along with the rows.
    return {loaded.stamp, loaded.ticked, after, {}, EditedRowsOf(plan)};
  }

  testing::TempFolder dir;
  TaskStore store{StoreFileIn(dir.Path())};
  std::shared_ptr<testing::FixedClock> clock = std::make_shared<testing::FixedClock>(D("2026-12-12"));
  PlanBook book{store};
};

TEST_F(PlanEditSaveTest, EditsAndTicksAreSavedInOneWriteWithRowsRenumbered) {
  const Plan loaded = book.Load("t");
  const SaveOutcome saved = book.SaveTicks("t", EditedChanges(loaded));
  ASSERT_EQ(saved.status, SaveStatus::Saved);
  // Follows the trace in EditedChanges: B keeps b's tick at row 2 and e is ticked at row 3.
  EXPECT_EQ(saved.ticked, (std::vector<bool>{false, false, true, true, false}));
  EXPECT_EQ(Key(kLessonListKey), "a|c|B|e|d");
  EXPECT_EQ(Key(kCompletionListKey), "2,3");
  // Days are listed per ticked row in order. B keeps its stored day and e gets the fixture clock's
  // day.
  EXPECT_EQ(Key(kDoneDatesKey), "2026-03-01,2026-12-12");
  EXPECT_EQ(Key(kChapterListKey), "1:two");
  EXPECT_EQ(Key(kLinkListKey), "2:https://example.com/b");

  const Plan reloaded = book.Load("t");
  EXPECT_EQ(reloaded.doneOn[2], D("2026-03-01"));
  // The moved lesson keeps when it was ticked; only the lesson ticked now gets the save's time.
  ASSERT_EQ(reloaded.tickChangedAt.size(), 5u);
  EXPECT_EQ(reloaded.tickChangedAt[2], Moment(std::chrono::seconds(1772366400)));
  ASSERT_TRUE(reloaded.tickChangedAt[3].has_value());
  EXPECT_NE(reloaded.tickChangedAt[3], reloaded.tickChangedAt[2]);
  EXPECT_FALSE(reloaded.tickChangedAt[0] || reloaded.tickChangedAt[1] || reloaded.tickChangedAt[4]);
}

TEST_F(PlanEditSaveTest, TicksAnotherInstanceSavedMeanwhileFollowTheEditedRows) {
  const Plan mine = book.Load("t");
  const Plan theirs = book.Load("t");
  // The other instance ticks a on the original rows and saves first, so the next save carries a
  // stale stamp.
  ASSERT_EQ(book.SaveTicks("t", {theirs.stamp, theirs.ticked, {true, true, false, false}}).status,
            SaveStatus::Saved);
  ASSERT_EQ(book.SaveTicks("t", EditedChanges(mine)).status, SaveStatus::Saved);
  EXPECT_EQ(Key(kLessonListKey), "a|c|B|e|d");
  // a's tick, saved in the meantime, lands on row 0 of the edited rows beside B and e.
  EXPECT_EQ(Key(kCompletionListKey), "0,2,3");
}

TEST_F(PlanEditSaveTest, ASaveThatCannotBeMadeLeavesTheStoreAsItWas) {
  const Plan loaded = book.Load("t");
  const std::string before = Bytes();
  const auto writable = std::filesystem::status(store.StorePath()).permissions();
  // Leaving only owner read makes the write fail. The permission is restored before the next step
  // so that the helper write can succeed.
  std::filesystem::permissions(store.StorePath(), std::filesystem::perms::owner_read);
  EXPECT_EQ(book.SaveTicks("t", EditedChanges(loaded)).status, SaveStatus::Failed);
  EXPECT_EQ(Bytes(), before);
  std::filesystem::permissions(store.StorePath(), writable);
  // Lessons changed elsewhere since the rows were loaded: nothing is written over them.
  ASSERT_TRUE(testing::WriteValue(store.StorePath(), "t", kLessonListKey, "a|b|c|d|x"));
  const std::string changed = Bytes();
  // The stamp from before the outside write no longer matches, so the save reports PlanChanged
  // instead of writing.
  EXPECT_EQ(book.SaveTicks("t", EditedChanges(loaded)).status, SaveStatus::PlanChanged);
  EXPECT_EQ(Bytes(), changed);
}

}  // namespace
}  // namespace quorlin
