#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace quorlin {

// Where the program learns the time. Every reading of the clock goes through the one source in use: the
// age of a file's time stamps, the day of the store's daily copy, the names of the copies kept beside it
// and the day ticks are dated with. A test puts a source of its own in use to set the time.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // Now, in nanoseconds since 1970, as file time stamps count.
  virtual std::int64_t NowNanoseconds() const = 0;
};

// The computer's clock.
class SystemTime final : public TimeSource {
 public:
  std::int64_t NowNanoseconds() const override;
};

// The source in use: the computer's clock unless another was put in use.
std::shared_ptr<const TimeSource> CurrentTimeSource();
// Puts `source` in use; an empty one puts the computer's clock back.
void SetTimeSource(std::shared_ptr<const TimeSource> source);

// Now, by the source in use.
std::int64_t NowNanoseconds();
// The local time now, by the source in use, broken down and formatted by strftime.
std::tm LocalNow();
std::string LocalTimeText(const char* format);

// The broken-down local time of a moment, in the computer's time zone.
std::tm LocalTimeOf(std::time_t moment);

}  // namespace quorlin
