#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "store/text/text.h"

namespace quorlin {

// A calendar day, as the dates of done lessons and targets count them.
using Day = std::chrono::sys_days;

// A moment to the second, as the store records when a lesson's tick was set or cleared.
using Moment = std::chrono::sys_seconds;

// Today's date in the computer's local time zone, by the time source in use (store/file/time_source.h).
Day LocalToday();

// Now, to the second, by the time source in use.
Moment Now();

// A day as ten ASCII characters, YYYY-MM-DD.
Text IsoDate(Day day);

// The day a YYYY-MM-DD text names; nothing for any other text or a day that does not exist.
std::optional<Day> ParseIsoDate(std::string_view text);

}  // namespace quorlin
