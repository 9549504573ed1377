/*
 * Lays the tick changes a window made over the store's ticks for a plan, pairing rows by lesson
 * text.
 */
#include "progress/tick_rebase.h"

#include "progress/lesson_match.h"

namespace quorlin {

std::vector<bool> RebaseTicks(const std::vector<Text>& shownLessons, const std::vector<bool>& loaded,
                              const std::vector<bool>& shown, const std::vector<Text>& storedLessons,
                              const std::vector<bool>& storedTicks) {
  std::vector<bool> ticks = storedTicks;
  // Ticks are padded unticked to the stored lesson count.
  ticks.resize(storedLessons.size());
  const LessonMatch match = MatchLessons(shownLessons, storedLessons);
  for (size_t row = 0; row < ticks.size(); ++row) {
    const int at = match.oldRowOf[row];
    if (at < 0) continue;
    const auto old = static_cast<size_t>(at);
    // Rows past `loaded` or `shown` count as unticked; only a row the window changed takes its
    // shown tick.
    const bool was = old < loaded.size() && loaded[old];
    const bool now = old < shown.size() && shown[old];
    if (was != now) ticks[row] = now;
  }
  return ticks;
}

}  // namespace quorlin
