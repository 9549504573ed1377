#pragma once

#include <vector>

#include "store/text/text.h"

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

// What the new rows keep of the old rows' facts (a tick, a date): each kept lesson keeps its own, a new
// one starts with `fresh`.
template <typename Fact>
std::vector<Fact> CarryFacts(const LessonMatch& match, const std::vector<Fact>& oldFacts, Fact fresh = {}) {
  std::vector<Fact> facts(match.oldRowOf.size(), fresh);
  for (size_t row = 0; row < facts.size(); ++row) {
    const int oldRow = match.oldRowOf[row];
    if (oldRow >= 0 && static_cast<size_t>(oldRow) < oldFacts.size()) facts[row] = oldFacts[oldRow];
  }
  return facts;
}

// The ticks of the new rows: each kept lesson keeps its tick, a new one starts unticked.
inline std::vector<bool> CarryTicks(const LessonMatch& match, const std::vector<bool>& oldTicked) {
  return CarryFacts(match, oldTicked, false);
}

}  // namespace quorlin
