/*
 * Reads and writes the stored times at which each lesson's tick last changed, and stamps new ones.
 * ParseTickTimes turns the value into one optional Moment per lesson, TickTimesValue writes it
 * back with neighbouring rows grouped, and StampChangedTicks gives the current moment to rows
 * whose tick changed.
 */
#include "progress/tick_times.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace quorlin {
namespace {

// The whole of `text` as a number that is not negative.
std::optional<std::int64_t> NumberOf(std::string_view text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill all of `text`: "12x" and an empty text are refused, and so is a negative.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || number < 0)
    return std::nullopt;
  return number;
}

// One entry: its lessons, its mark and its seconds after the earliest time.
struct TimeEntry {
  std::int64_t first = 0;
  std::int64_t last = 0;
  bool ticked = false;
  std::int64_t after = 0;
};

std::optional<TimeEntry> EntryOf(std::string_view text) {
  const size_t colon = text.find(':');
  // The colon must be followed by at least the mark, so "3:" is refused.
  if (colon == std::string_view::npos || colon + 2 > text.size()) return std::nullopt;
  const char mark = text[colon + 1];
  if (mark != '+' && mark != '-') return std::nullopt;
  const std::string_view rows = text.substr(0, colon);
  const size_t dash = rows.find('-');
  const std::optional<std::int64_t> first = NumberOf(rows.substr(0, dash));
  const std::optional<std::int64_t> last =
      dash == std::string_view::npos ? first : NumberOf(rows.substr(dash + 1));
  const std::optional<std::int64_t> after = NumberOf(text.substr(colon + 2));
  // E.g. "0-4:+0" gives lessons 0 to 4, ticked, 0 seconds after the earliest, and "7:-125" gives
  // lesson 7 alone, unticked, 125 after. A range that runs backwards is refused.
  if (!first || !last || !after || *last < *first) return std::nullopt;
  return TimeEntry{*first, *last, mark == '+', *after};
}

}  // namespace

TickTimes ParseTickTimes(std::string_view value, const std::vector<bool>& ticked) {
  TickTimes times(ticked.size());
  const auto rows = static_cast<std::int64_t>(ticked.size());
  std::optional<std::int64_t> earliest;
  // Starting at -1 lets the first entry begin at lesson 0; each later entry must begin past the
  // end of the one before.
  std::int64_t previous = -1;
  bool first = true;
  ForEachListElement(value, '|', [&](std::string_view element) {
    if (first) {
      first = false;
      earliest = NumberOf(element);
      return earliest.has_value();
    }
    const std::optional<TimeEntry> entry = EntryOf(element);
    if (!entry || entry->first <= previous || entry->last >= rows ||
        entry->after > std::numeric_limits<std::int64_t>::max() - *earliest)
      return true;
    previous = entry->last;
    const Moment moment{std::chrono::seconds(*earliest + entry->after)};
    for (std::int64_t row = entry->first; row <= entry->last; ++row) {
      const auto at = static_cast<size_t>(row);
      if (ticked[at] == entry->ticked) times[at] = moment;
    }
    return true;
  });
  return times;
}

Text TickTimesValue(const std::vector<bool>& ticked, const TickTimes& times) {
  // Only rows that both vectors hold are written.
  const size_t rows = std::min(ticked.size(), times.size());
  std::optional<Moment> earliest;
  for (size_t row = 0; row < rows; ++row) {
    if (times[row] && (!earliest || *times[row] < *earliest)) earliest = times[row];
  }
  if (!earliest) return {};
  Text value = std::to_string(earliest->time_since_epoch().count());
  for (size_t row = 0; row < rows;) {
    if (!times[row]) {
      ++row;
      continue;
    }
    size_t last = row;
    while (last + 1 < rows && times[last + 1] == times[row] && ticked[last + 1] == ticked[row]) ++last;
    value += '|';
    value += std::to_string(row);
    if (last != row) value += '-' + std::to_string(last);
    value += ticked[row] ? ":+" : ":-";
    value += std::to_string((*times[row] - *earliest).count());
    row = last + 1;
  }
  return value;
}

void StampChangedTicks(const std::vector<bool>& before, const std::vector<bool>& after, Moment now,
                       TickTimes& times) {
  // Rows past `after` lose their times; new rows start with none unless they are ticked.
  times.resize(after.size());
  for (size_t row = 0; row < after.size(); ++row) {
    const bool was = row < before.size() && before[row];
    if (was != after[row]) times[row] = now;
  }
}

}  // namespace quorlin
