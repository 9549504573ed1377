/*
 * Pairs an old lesson list with an edited one by text, so that ticks and dates can follow their
 * lesson. Lessons with the same text pair off in the order they appear.
 */
#include "progress/lesson_match.h"

#include <string_view>
#include <unordered_map>

namespace quorlin {

LessonMatch MatchLessons(const std::vector<Text>& oldLessons, const std::vector<Text>& newLessons) {
  // The old rows of each text, in order, and how many of them the new list has taken so far.
  struct Rows {
    std::vector<int> rows;
    size_t taken = 0;
  };
  // The keys are views into oldLessons, which outlives the map.
  std::unordered_map<std::string_view, Rows> oldRows;
  oldRows.reserve(oldLessons.size());
  for (size_t row = 0; row < oldLessons.size(); ++row)
    oldRows[oldLessons[row]].rows.push_back(static_cast<int>(row));

  LessonMatch match;
  match.oldRowOf.assign(newLessons.size(), -1);
  std::vector<bool> used(oldLessons.size(), false);
  for (size_t row = 0; row < newLessons.size(); ++row) {
    const auto found = oldRows.find(newLessons[row]);
    // For example, old {"a","b","a"} and new {"a","a","a"}: the new rows take old rows 0 and 2,
    // the third finds both taken and counts as added, and old row 1 is removed.
    if (found == oldRows.end() || found->second.taken == found->second.rows.size()) {
      ++match.added;
      continue;
    }
    const int oldRow = found->second.rows[found->second.taken++];
    match.oldRowOf[row] = oldRow;
    used[static_cast<size_t>(oldRow)] = true;
    ++match.kept;
  }
  for (size_t row = 0; row < used.size(); ++row) {
    if (!used[row]) match.removed.push_back(static_cast<int>(row));
  }
  return match;
}

}  // namespace quorlin
