#pragma once

#include <cstdint>
#include <string_view>

#include "store/text/text.h"

namespace quorlin {

// done / total * 100, rounded to one decimal with halves going up.
double PercentOf(int done, int total);

// PercentOf for sums over many tasks, which may not fit an int.
double PercentOfSums(std::int64_t done, std::int64_t total);

// The "%.13g" form of a percentage with '.' as decimal point whatever the locale: 66.7, 100, 0, 6.3.
Text PercentText(double percent);

// The whole-number part of a percentage, as the progress bar takes it: 66.7 gives 66, 100 gives 100.
int WholePercent(double percent);

}  // namespace quorlin
