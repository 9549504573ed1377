#include "progress/percent.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace quorlin {

namespace {

// Rounds to one decimal, halves away from zero. The small addend makes exact halves round up even when
// the binary quotient lies a hair below the half; not-a-number and zero pass through unchanged.
double RoundToTenth(double percent) {
  if (percent == 0 || std::isnan(percent)) return percent;
  double tenths = std::fabs(percent) * 10;
  double nudged = tenths + 0.000000000001;
  double whole = std::floor(nudged);
  if (nudged - whole >= 0.5) whole += 1;
  return std::copysign(whole / 10, percent);
}

}  // namespace

double PercentOf(int done, int total) { return PercentOfSums(done, total); }

double PercentOfSums(std::int64_t done, std::int64_t total) {
  double quotient = static_cast<double>(done) / static_cast<double>(total);
  return RoundToTenth(quotient * 100);
}

int WholePercent(double percent) {
  if (std::isnan(percent)) return 0;
  return static_cast<int>(
      std::clamp(std::trunc(percent), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

Text PercentText(double percent) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::general, 13);
  return Text(buffer, result.ptr);
}

}  // namespace quorlin
