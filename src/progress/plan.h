#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "progress/clock.h"
#include "progress/lesson_rows.h"
#include "progress/plan_outline.h"
#include "progress/tick_times.h"
#include "store/text/text.h"

namespace quorlin {

// Which lesson list a plan's rows came from: its length and a hash of its bytes, so that a save can tell
// whether the lessons changed since the rows were loaded without keeping a second copy of them.
struct LessonListStamp {
  size_t size = 0;
  size_t hash = 0;

  bool operator==(const LessonListStamp&) const = default;
};

inline LessonListStamp StampOf(std::string_view lessonList) {
  return {lessonList.size(), std::hash<std::string_view>{}(lessonList)};
}

// One study plan as the checklist shows it: its lessons in order, which of them are ticked and when. The
// per-lesson fields (ticked, doneOn, tickChangedAt) go with their lesson when rows are moved.
struct Plan {
  Text name;
  LessonRows lessons;
  std::vector<bool> ticked;  // one per lesson
  LessonListStamp stamp;
  std::vector<std::optional<Day>> doneOn;  // one per lesson: the day its tick was saved, when known
  TickTimes tickChangedAt;                 // one per lesson: when its tick was last set or cleared, if known
  std::optional<Day> target;               // the day the person means to be done by
  PlanOutline outline;                     // its chapters and lessons' links
  // Once its rows were edited: the row each lesson had when loaded, nothing for a lesson added since.
  // Empty while no row was edited.
  std::vector<std::optional<size_t>> loadedRows;
};

// The rows of a plan as a person edited them: its lessons, the row each had when loaded (nothing for one
// added since) and its chapters and links.
struct EditedRows {
  std::vector<Text> lessons;
  std::vector<std::optional<size_t>> loadedRows;
  PlanOutline outline;
};

// What a checklist changed since its rows were loaded: the lesson list they came from and the ticks then
// and now. With `edited`, `after` and `givenDays` are by edited row, `before` by loaded row.
struct TickChanges {
  LessonListStamp loaded;
  std::vector<bool> before;
  std::vector<bool> after;
  // The days the person gave rows as the days they were done, by row; nothing where none was given.
  std::vector<std::optional<Day>> givenDays = {};
  std::optional<EditedRows> edited = {};
};

}  // namespace quorlin
