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
};

// What a checklist changed since its rows were loaded: the lesson list they came from and the ticks then
// and now.
struct TickChanges {
  LessonListStamp loaded;
  std::vector<bool> before;
  std::vector<bool> after;
  // The days the person gave rows as the days they were done, by row; nothing where none was given.
  std::vector<std::optional<Day>> givenDays = {};
};

}  // namespace quorlin
