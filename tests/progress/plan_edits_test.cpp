/*
 * Tests the edit functions that move, rename, insert and remove lessons and that add, rename and
 * remove chapters. The checks cover ticks, days, links, chapter starts and loadedRows following
 * the rows that each edit shifts. Each test starts from SixLessons and applies edits in sequence,
 * so the expected numbers of a later step depend on the earlier steps. LessonTextOf is checked on
 * its own for how typed text is trimmed and stored.
 */
#include "progress/plan_edits.h"

#include <gtest/gtest.h>

#include <vector>

#include "progress/lesson_text.h"
#include "support/fixed_clock.h"
#include "support/gbk.h"

namespace quorlin {
namespace {

using testing::D;
using testing::Gbk;

// Lessons a..f; b is ticked and dated with a link, chapters start at c ("二") and e ("三").
Plan SixLessons() {
  Plan plan;
  plan.lessons = LessonRows{"a", "b", "c", "d", "e", "f"};
  plan.ticked = {false, true, false, false, false, false};
  plan.doneOn = {std::nullopt, D("2026-03-01"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  plan.outline.chapters = {{2, "two"}, {4, "three"}};
  plan.outline.links = {{1, "https://example.com/b"}, {5, "https://example.com/f"}};
  return plan;
}

TEST(PlanEdits, ATickedDatedLessonMovedDownTwoRowsAndRenamedKeepsItsTickDayAndLink) {
  Plan plan = SixLessons();
  plan.outline.chapters.clear();
  // With no chapters each move is a plain swap: b goes to row 2, then to row 3.
  ASSERT_TRUE(MoveLesson(plan, 1, /*down=*/true));
  ASSERT_TRUE(MoveLesson(plan, 2, /*down=*/true));
  // The rename trims the outer spaces and stores the ASCII bar as a full-width bar, the same form
  // LessonTextOf gives.
  ASSERT_TRUE(RenameLesson(plan, 3, Gbk(u8"  第二课|复习  ")));

  EXPECT_EQ(plan.lessons.Texts(), (std::vector<Text>{"a", "c", "d", Gbk(u8"第二课｜复习"), "e", "f"}));
  EXPECT_EQ(plan.ticked, (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(plan.doneOn[3], D("2026-03-01"));
  EXPECT_EQ(plan.outline.links,
            (std::vector<LessonLink>{{3, "https://example.com/b"}, {5, "https://example.com/f"}}));
  // loadedRows gives each row's index at load time, so row 3, which holds b, maps to 1.
  EXPECT_EQ(plan.loadedRows, (std::vector<std::optional<size_t>>{0, 2, 3, 1, 4, 5}));
}

TEST(PlanEdits, AMovePastAChapterRowChangesTheChapterButNeverEmptiesOne) {
  const struct {
    const char* what;
    size_t row;
    bool down;
    bool moved;
    std::vector<Chapter> chapters;
    std::vector<Text> lessons;
  } cases[] = {
      {"within a chapter", 2, true, true, {{2, "two"}, {4, "three"}}, {"a", "b", "d", "c", "e", "f"}},
      {"down into the next chapter",
       1,
       true,
       true,
       {{1, "two"}, {4, "three"}},
       {"a", "b", "c", "d", "e", "f"}},
      {"up out of its chapter", 2, false, true, {{3, "two"}, {4, "three"}}, {"a", "b", "c", "d", "e", "f"}},
      {"up past the first row", 0, false, false, {{2, "two"}, {4, "three"}}, {"a", "b", "c", "d", "e", "f"}},
      {"down past the last row", 5, true, false, {{2, "two"}, {4, "three"}}, {"a", "b", "c", "d", "e", "f"}},
  };
  // Each case starts from SixLessons, where chapter two covers c and d at rows 2 and 3. A move
  // across a chapter start shifts that start by one instead of swapping rows. When b moves down,
  // chapter two starts at 1; when c moves up, it starts at 3. Moves off either end return false
  // and change nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Plan plan = SixLessons();
    EXPECT_EQ(MoveLesson(plan, c.row, c.down), c.moved);
    EXPECT_EQ(plan.outline.chapters, c.chapters);
    EXPECT_EQ(plan.lessons.Texts(), c.lessons);
  }
  // The only lesson of a chapter stays in it.
  Plan plan = SixLessons();
  // Chapter two now holds only c, so moving c in either direction would empty it and is refused.
  plan.outline.chapters = {{2, "two"}, {3, "three"}};
  EXPECT_FALSE(MoveLesson(plan, 2, /*down=*/true));
  EXPECT_FALSE(MoveLesson(plan, 2, /*down=*/false));
}

TEST(PlanEdits, InsertingAndRemovingLessonsRenumbersTicksLinksAndChapters) {
  Plan plan = SixLessons();
  // After the last lesson of the first chapter: it joins that chapter.
  ASSERT_TRUE(InsertLesson(plan, 4));
  // InsertLesson without text adds an empty row. e moves to row 5, and chapter three's start moves
  // with it.
  EXPECT_EQ(plan.lessons.Texts(), (std::vector<Text>{"a", "b", "c", "d", "", "e", "f"}));
  EXPECT_EQ(plan.outline.chapters, (std::vector<Chapter>{{2, "two"}, {5, "three"}}));
  // A new row has no loaded row, which sets it apart from a moved one.
  EXPECT_EQ(plan.loadedRows[4], std::nullopt);
  EXPECT_FALSE(plan.ticked[4]);

  ASSERT_TRUE(RemoveLesson(plan, 0));
  // Removing row 0 shifts every later row down by one. b's tick, day and link move to row 0, the
  // chapters move to 1 and 4, and f's link moves from 6 to 5.
  EXPECT_EQ(plan.ticked, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(plan.doneOn[0], D("2026-03-01"));
  EXPECT_EQ(plan.outline.links,
            (std::vector<LessonLink>{{0, "https://example.com/b"}, {5, "https://example.com/f"}}));
  EXPECT_EQ(plan.outline.chapters, (std::vector<Chapter>{{1, "two"}, {4, "three"}}));

  // The last chapter's lessons removed, the chapter goes with them.
  ASSERT_TRUE(RemoveLesson(plan, 5));
  ASSERT_TRUE(RemoveLesson(plan, 4));
  // Removing e empties chapter three, so that chapter is dropped.
  EXPECT_EQ(plan.outline.chapters, (std::vector<Chapter>{{1, "two"}}));
  EXPECT_TRUE(plan.outline.links.size() == 1);
  // Only four rows remain, so row 4 is out of range and the call returns false.
  EXPECT_FALSE(RemoveLesson(plan, 4));
}

TEST(PlanEdits, ChaptersAreAddedRenamedAndRemovedAroundTheLessons) {
  Plan plan = SixLessons();
  EXPECT_FALSE(AddChapter(plan, 2, "again"));  // a chapter starts there already
  // A chapter can start inside another one, and the list stays ordered by start row.
  ASSERT_TRUE(AddChapter(plan, 3, "two b"));
  EXPECT_EQ(plan.outline.chapters, (std::vector<Chapter>{{2, "two"}, {3, "two b"}, {4, "three"}}));
  // Index 1 is the chapter just added. Its title is trimmed at the ends and its bar replaced,
  // while the inner spaces are kept.
  ASSERT_TRUE(RenameChapter(plan, 1, Gbk(u8" 第二章 | 下 ")));
  EXPECT_EQ(plan.outline.chapters[1].title, Gbk(u8"第二章 ｜ 下"));
  // Its lessons join the chapter before.
  ASSERT_TRUE(RemoveChapter(plan, 0));
  EXPECT_EQ(plan.outline.chapters, (std::vector<Chapter>{{3, Gbk(u8"第二章 ｜ 下")}, {4, "three"}}));
  EXPECT_EQ(plan.outline.ChapterOf(2), std::nullopt);
  // Only two chapters remain, so index 2 is out of range.
  EXPECT_FALSE(RemoveChapter(plan, 2));
  // Chapter edits leave the ticks as they were.
  EXPECT_EQ(plan.ticked, SixLessons().ticked);
}

TEST(LessonText, FollowsTheImportsRules) {
  const struct {
    Text typed;
    Text stored;
  } cases[] = {
      {"  a|b \t", Gbk(u8"a｜b")},
      {Gbk(u8"表"), Gbk(u8"表")},  // 表 is B1 ED; a "|" second byte (as in 佻, D9 7C) is no bar
      {"\xD9\x7C", "\xD9\x7C"},
      {"a\r\nb", "a  b"},
      {"   ", ""},
      {"a\x81", "a"},  // a lead byte cut off
  };
  // Utf8 makes the typed text readable in a failure message.
  for (const auto& c : cases) EXPECT_EQ(LessonTextOf(c.typed), c.stored) << testing::Utf8(c.typed);
}

}  // namespace
}  // namespace quorlin
