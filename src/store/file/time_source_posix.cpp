/*
 * The POSIX clock and time zone: the real-time clock as nanoseconds since 1970, and localtime_r
 * for the broken-down local time.
 */
#include <time.h>

#include "store/file/time_source.h"

namespace quorlin {

std::int64_t SystemTime::NowNanoseconds() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::tm LocalTimeOf(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace quorlin
