#pragma once

#include <ctime>

namespace quorlin {

// The broken-down local time of a moment, in the computer's time zone.
std::tm LocalTimeOf(std::time_t moment);

}  // namespace quorlin
