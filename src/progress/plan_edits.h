#pragma once

#include <cstddef>
#include <string_view>

#include "progress/plan.h"

namespace quorlin {

// The edits a person makes to a plan's rows. Each keeps every lesson's tick, day and link with the lesson
// (FollowRows) and places the chapters; texts follow LessonTextOf. Each returns false, changing nothing,
// when there is nothing to do (a row or chapter that is none, a move past an end).

bool RenameLesson(Plan& plan, size_t row, std::string_view typed);
// A new lesson at `at` (from 0 to the number of lessons): it stands in the chapter of the lesson before.
bool InsertLesson(Plan& plan, size_t at, std::string_view typed = {});
// A chapter left without lessons goes with its last lesson.
bool RemoveLesson(Plan& plan, size_t row);
// One row up (`down` false) or down. A lesson next to a chapter row moves past it into that chapter,
// keeping its place among the lessons; one that is the only lesson of its chapter does not leave it.
bool MoveLesson(Plan& plan, size_t row, bool down);
// A new chapter whose first lesson is `row`; not where a chapter starts already.
bool AddChapter(Plan& plan, size_t row, std::string_view typed = {});
bool RenameChapter(Plan& plan, size_t chapter, std::string_view typed);
// Its lessons join the chapter before (or none).
bool RemoveChapter(Plan& plan, size_t chapter);

// What a save writes of an edited plan's rows.
EditedRows EditedRowsOf(const Plan& plan);

}  // namespace quorlin
