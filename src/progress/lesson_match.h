#pragma once

#include <vector>

#include "store/text.h"

namespace quorlin {

// How the lessons of a plan map onto an edited version of it. Lessons are matched by their text: the
// k-th lesson of a text in the old list is the k-th lesson of that text in the new one.
struct LessonMatch {
  std::vector<int> oldRowOf;  // for each new row, the old row it keeps, or -1 when it is new
  std::vector<int> removed;   // the old rows that have no place in the new list, ascending
  int kept = 0;
  int added = 0;
};

LessonMatch MatchLessons(const std::vector<Text>& oldLessons, const std::vector<Text>& newLessons);

// The ticks of the new rows: each kept lesson keeps its tick, a new one starts unticked.
std::vector<bool> CarryTicks(const LessonMatch& match, const std::vector<bool>& oldTicked);

}  // namespace quorlin
