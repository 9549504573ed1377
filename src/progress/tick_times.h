#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "progress/clock.h"
#include "store/text/text.h"

namespace quorlin {

// When each lesson's tick was last set or cleared, one per lesson; nothing where it is not known (the tick
// dates from before such times were kept, or an older version changed it since).
using TickTimes = std::vector<std::optional<Moment>>;

// The stored value: the earliest time in seconds since 1970 (UTC), then, joined by "|", entries
// `<lesson from 0>[-<last lesson>]:<+ or -><seconds after the earliest>`, "+" where the lessons were
// ticked then and "-" where they were unticked, e.g. `1797151500|0-4:+0|7:-125`. Lessons without a time
// have no entry; neighbouring lessons of one time and mark share one.

// The times of the lessons a value tells, for a plan whose ticks are `ticked`. An entry whose mark is not
// the lesson's tick now is passed over (an older version changed the tick since it was written), and so is
// one that is malformed, out of order or past the last lesson; a value without its first time tells nothing.
TickTimes ParseTickTimes(std::string_view value, const std::vector<bool>& ticked);

// The value for these ticks and times; empty when no lesson has a time.
Text TickTimesValue(const std::vector<bool>& ticked, const TickTimes& times);

// Gives `now` to each row whose tick differs between `before` and `after` (rows past `before` counting as
// unticked there); `times` is made as long as `after`.
void StampChangedTicks(const std::vector<bool>& before, const std::vector<bool>& after, Moment now,
                       TickTimes& times);

}  // namespace quorlin
