/*
 * Converts the time source's readings into the app's day and second types, and writes and reads
 * days as YYYY-MM-DD text.
 */
#include "progress/clock.h"

#include <cstdio>

#include "store/file/time_source.h"

namespace quorlin {

using namespace std::chrono;

Day LocalToday() {
  const std::tm local = LocalNow();
  // The tm from LocalNow counts years from 1900 and months from 0, hence the +1900 and +1.
  return sys_days(year_month_day(year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                                 day(static_cast<unsigned>(local.tm_mday))));
}

// The nanosecond count is read as time since the epoch and floored to the whole second.
Moment Now() { return floor<seconds>(sys_time<nanoseconds>(nanoseconds(NowNanoseconds()))); }

Text IsoDate(Day day) {
  const year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::optional<Day> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Gives -1 at the first non-digit, which the check below turns into no day.
  auto number = [&](size_t from, size_t length) {
    int value = 0;
    for (size_t at = from; at < from + length; ++at) {
      if (text[at] < '0' || text[at] > '9') return -1;
      value = value * 10 + (text[at] - '0');
    }
    return value;
  };
  const int y = number(0, 4);
  const int m = number(5, 2);
  const int d = number(8, 2);
  // Year 0000 is refused here; month or day 00 passes and is refused by ok(), as is "2025-02-30",
  // while "2024-02-29" gives a day.
  if (y < 1 || m < 0 || d < 0) return std::nullopt;
  const year_month_day date(year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d)));
  if (!date.ok()) return std::nullopt;
  return sys_days(date);
}

}  // namespace quorlin
