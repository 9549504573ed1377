#pragma once

#include <vector>

#include "store/text/text.h"

namespace quorlin {

// The ticks to show when the store's version of a plan (`storedLessons`, `storedTicks`) replaces the rows
// a window shows: the stored ticks, with each change the window made since it loaded its rows (`loaded`
// to `shown`, over `shownLessons`) laid over them. Lessons are matched by their text; a change to a
// lesson the store no longer has is dropped.
std::vector<bool> RebaseTicks(const std::vector<Text>& shownLessons, const std::vector<bool>& loaded,
                              const std::vector<bool>& shown, const std::vector<Text>& storedLessons,
                              const std::vector<bool>& storedTicks);

}  // namespace quorlin
