/*
 * Locates lessons for the plan view: a text search that wraps round the rows, and the first
 * unticked row.
 */
#include "progress/lesson_search.h"

#include <algorithm>

namespace quorlin {

std::optional<size_t> FindLesson(const LessonRows& lessons, std::string_view needle, size_t from) {
  if (needle.empty() || lessons.empty()) return std::nullopt;
  const size_t count = lessons.size();
  // A start past the end wraps, so from 7 over 5 rows begins at row 2.
  from %= count;
  for (size_t step = 0; step < count; ++step) {
    const size_t row = (from + step) % count;
    if (FindText(lessons[row], needle) != std::string_view::npos) return row;
  }
  return std::nullopt;
}

std::optional<size_t> FirstUnticked(const std::vector<bool>& ticks) {
  const auto found = std::find(ticks.begin(), ticks.end(), false);
  if (found == ticks.end()) return std::nullopt;
  return static_cast<size_t>(found - ticks.begin());
}

}  // namespace quorlin
