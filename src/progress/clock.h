#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "store/text.h"

namespace quorlin {

// A calendar day, as the dates of done lessons and targets count them.
using Day = std::chrono::sys_days;

// Where "today" comes from, so that figures over dates can be checked on any day.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Day Today() const = 0;
};

// Today's date in the computer's local time zone.
class SystemClock final : public Clock {
 public:
  Day Today() const override;
};

// The one system clock, for every plan book that is given no other.
std::shared_ptr<const Clock> TheSystemClock();

// A day as ten ASCII characters, YYYY-MM-DD.
Text IsoDate(Day day);

// The day a YYYY-MM-DD text names; nothing for any other text or a day that does not exist.
std::optional<Day> ParseIsoDate(std::string_view text);

}  // namespace quorlin
