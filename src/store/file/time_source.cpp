/*
 * Keeps the time source in use behind a mutex and answers every clock reading through it, with one
 * shared SystemTime whenever no source is set. LocalNow and LocalTimeText turn its nanoseconds
 * into broken-down local time and formatted text.
 */
#include "store/file/time_source.h"

#include <mutex>

namespace quorlin {
namespace {

std::mutex sourceMutex;
std::shared_ptr<const TimeSource> source;

const std::shared_ptr<const TimeSource>& SystemTimeSource() {
  static const std::shared_ptr<const TimeSource> system = std::make_shared<const SystemTime>();
  return system;
}

}  // namespace

std::shared_ptr<const TimeSource> CurrentTimeSource() {
  const std::lock_guard<std::mutex> hold(sourceMutex);
  // The pointer is returned as a copy, so a source replaced meanwhile stays alive for its caller.
  return source ? source : SystemTimeSource();
}

void SetTimeSource(std::shared_ptr<const TimeSource> newSource) {
  const std::lock_guard<std::mutex> hold(sourceMutex);
  source = std::move(newSource);
}

std::int64_t NowNanoseconds() { return CurrentTimeSource()->NowNanoseconds(); }

std::tm LocalNow() {
  constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
  const std::int64_t nanoseconds = NowNanoseconds();
  // Whole seconds, rounded down also before 1970.
  std::int64_t seconds = nanoseconds / kNanosecondsPerSecond;
  // Example: -1'500'000'000 ns divides to -1 with remainder -500'000'000, so the seconds become
  // -2.
  if (nanoseconds % kNanosecondsPerSecond < 0) --seconds;
  return LocalTimeOf(static_cast<std::time_t>(seconds));
}

std::string LocalTimeText(const char* format) {
  const std::tm local = LocalNow();
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace quorlin
