#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "progress/lesson_rows.h"

namespace quorlin {

// The first lesson from row `from` on whose text contains `needle`, going round to the first row after
// the last; nothing when no lesson contains it or the needle is empty.
std::optional<size_t> FindLesson(const LessonRows& lessons, std::string_view needle, size_t from);

// The first row not ticked, or nothing when every row is.
std::optional<size_t> FirstUnticked(const std::vector<bool>& ticks);

}  // namespace quorlin
