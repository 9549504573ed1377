#include <windows.h>

#include "store/file/time_source.h"

namespace quorlin {

std::int64_t SystemTime::NowNanoseconds() const {
  // FILETIME counts 100-nanosecond ticks since 1601, as file time stamps do.
  constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  return (ticks - kTicksFrom1601To1970) * 100;
}

std::tm LocalTimeOf(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

}  // namespace quorlin
