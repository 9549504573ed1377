/*
 * Applies a person's row edits to a Plan: renaming, inserting, removing and moving lessons, and
 * adding, renaming and removing chapters. Everything kept by lesson moves through FollowRows with
 * a RowOrigins from WithNewRows, WithoutRow or WithSwappedRows. Chapters hold only a first-lesson
 * row, so they are shifted or erased here afterwards. Chapters stay in ascending order of
 * firstLesson, which ChapterOf and MoveLesson's ranges rely on.
 */
#include "progress/plan_edits.h"

#include <algorithm>

#include "progress/lesson_text.h"
#include "progress/plan_rows.h"

namespace quorlin {
namespace {

std::vector<Chapter>& ChaptersOf(Plan& plan) { return plan.outline.chapters; }

// The chapter that starts at `row`, or end.
std::vector<Chapter>::iterator ChapterStartingAt(Plan& plan, size_t row) {
  return std::find_if(ChaptersOf(plan).begin(), ChaptersOf(plan).end(),
                      [&](const Chapter& chapter) { return chapter.firstLesson == static_cast<int>(row); });
}

// Moves the start of every chapter that starts at or after `from` by `by` rows.
void ShiftChapters(Plan& plan, size_t from, int by) {
  for (Chapter& chapter : ChaptersOf(plan))
    if (chapter.firstLesson >= static_cast<int>(from)) chapter.firstLesson += by;
}

}  // namespace

bool RenameLesson(Plan& plan, size_t row, std::string_view typed) {
  if (row >= plan.lessons.size()) return false;
  const Text text = LessonTextOf(typed);
  // Typing the same text again, once normalized by LessonTextOf, reports no change. Otherwise the
  // whole row list is rebuilt through LessonRows.
  if (plan.lessons[row] == text) return false;
  std::vector<Text> texts = plan.lessons.Texts();
  texts[row] = text;
  plan.lessons = LessonRows(texts);
  return true;
}

bool InsertLesson(Plan& plan, size_t at, std::string_view typed) {
  if (at > plan.lessons.size()) return false;
  // The new row starts empty, unticked, undated and without a link. Every row from `at` on moves
  // one place down.
  FollowRows(plan, WithNewRows(plan.lessons.size(), at, 1));
  // Chapters starting at the new row now start one row on: it joins the chapter before.
  ShiftChapters(plan, at, 1);
  if (!typed.empty()) RenameLesson(plan, at, typed);
  return true;
}

bool RemoveLesson(Plan& plan, size_t row) {
  const size_t size = plan.lessons.size();
  if (row >= size) return false;
  FollowRows(plan, WithoutRow(size, row));
  // Only chapters past the removed row move back. A chapter that started at `row` stays, and now
  // starts at the lesson that followed.
  ShiftChapters(plan, row + 1, -1);
  // Two chapters that now start at the same row, or one past the last lesson, had only that lesson.
  std::vector<Chapter>& chapters = ChaptersOf(plan);
  for (size_t index = 0; index < chapters.size();) {
    // `size` is the count before removal, so size - 1 is the new count. Example: five lessons with
    // chapters at 0, 2 and 3, removing row 2, leaves chapters at 0, 2 and 2. The second chapter is
    // erased and the loop rechecks the same index.
    const bool empty =
        static_cast<size_t>(chapters[index].firstLesson) >= size - 1 ||
        (index + 1 < chapters.size() && chapters[index + 1].firstLesson == chapters[index].firstLesson);
    if (empty)
      chapters.erase(chapters.begin() + static_cast<std::ptrdiff_t>(index));
    else
      ++index;
  }
  return true;
}

bool MoveLesson(Plan& plan, size_t row, bool down) {
  const size_t size = plan.lessons.size();
  if (row >= size) return false;
  const std::optional<size_t> chapter = plan.outline.ChapterOf(static_cast<int>(row));
  const int lessons = static_cast<int>(size);
  const auto [first, end] =
      chapter
          ? plan.outline.LessonsOf(*chapter, lessons)
          : std::pair<int, int>{0, ChaptersOf(plan).empty() ? lessons : ChaptersOf(plan).front().firstLesson};
  const int at = static_cast<int>(row);
  if (down && at + 1 < end) {
    FollowRows(plan, WithSwappedRows(size, row, row + 1));
    return true;
  }
  if (!down && at > first) {
    FollowRows(plan, WithSwappedRows(size, row, row - 1));
    return true;
  }
  // At an edge of its chapter: past the chapter row, unless it would leave its chapter empty.
  const bool alone = end - first == 1 && chapter.has_value();
  if (alone) return false;
  if (down) {
    if (at + 1 >= lessons) return false;
    // A chapter must start at row + 1 here, because `end` is at + 1 and lies below the lesson
    // count. Pulling that start back to `at` makes this lesson the next chapter's first, without
    // swapping any rows.
    ChapterStartingAt(plan, row + 1)->firstLesson = at;
    return true;
  }
  if (!chapter) return false;
  // Pushing this chapter's start one row on leaves the lesson as the last lesson of the chapter
  // before. Example: chapters at 0 and 3, moving row 3 up, makes the second chapter start at 4.
  ChaptersOf(plan)[*chapter].firstLesson = at + 1;
  return true;
}

bool AddChapter(Plan& plan, size_t row, std::string_view typed) {
  if (row >= plan.lessons.size() || ChapterStartingAt(plan, row) != ChaptersOf(plan).end()) return false;
  std::vector<Chapter>& chapters = ChaptersOf(plan);
  const auto after = std::find_if(chapters.begin(), chapters.end(), [&](const Chapter& chapter) {
    return chapter.firstLesson > static_cast<int>(row);
  });
  chapters.insert(after, {static_cast<int>(row), LessonTextOf(typed)});
  return true;
}

bool RenameChapter(Plan& plan, size_t chapter, std::string_view typed) {
  if (chapter >= ChaptersOf(plan).size()) return false;
  Text title = LessonTextOf(typed);
  if (ChaptersOf(plan)[chapter].title == title) return false;
  ChaptersOf(plan)[chapter].title = std::move(title);
  return true;
}

bool RemoveChapter(Plan& plan, size_t chapter) {
  if (chapter >= ChaptersOf(plan).size()) return false;
  ChaptersOf(plan).erase(ChaptersOf(plan).begin() + static_cast<std::ptrdiff_t>(chapter));
  return true;
}

EditedRows EditedRowsOf(const Plan& plan) { return {plan.lessons.Texts(), plan.loadedRows, plan.outline}; }

}  // namespace quorlin
