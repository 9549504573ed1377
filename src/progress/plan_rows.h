#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "progress/plan.h"

namespace quorlin {

// Where each row of a plan comes from once its rows change: the row it had before, or nothing for a new
// row, which starts empty, unticked, undated and without a link.
using RowOrigins = std::vector<std::optional<size_t>>;

// Gives the plan the rows `from` names, each with everything a plan holds by lesson: its text, tick, day,
// tick time, link and the row it was loaded as. Whatever a plan gains by lesson follows the rows here.
// Chapters are not by lesson: the caller places them.
void FollowRows(Plan& plan, const RowOrigins& from);

// The lesson list value of these lessons, joined by "|".
Text LessonListOf(const std::vector<Text>& lessons);

// The rows of a plan of `size` lessons once `count` new rows stand at `at`.
RowOrigins WithNewRows(size_t size, size_t at, size_t count);
// The rows of a plan of `size` lessons without row `row`.
RowOrigins WithoutRow(size_t size, size_t row);
// The rows of a plan of `size` lessons with rows `a` and `b` swapped.
RowOrigins WithSwappedRows(size_t size, size_t a, size_t b);

}  // namespace quorlin
