#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "store/text/text.h"

namespace quorlin {

// A calendar day, as the dates of done lessons and targets count them.
using Day = std::chrono::sys_days;

// Today's date in the computer's local time zone, by the time source in use (store/file/time_source.h).
Day LocalToday();

// A day as ten ASCII characters, YYYY-MM-DD.
Text IsoDate(Day day);

// The day a YYYY-MM-DD text names; nothing for any other text or a day that does not exist.
std::optional<Day> ParseIsoDate(std::string_view text);

}  // namespace quorlin
