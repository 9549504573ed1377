#pragma once

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>

#include "progress/clock.h"
#include "store/file/time_source.h"

namespace quorlin::testing {

// A clock the test sets, in use for the whole program while it lives; the source in use before comes back
// after it. Set to a day, it stands at noon of that day, local time.
class FixedClock {
 public:
  explicit FixedClock(Day today) { Set(today); }
  explicit FixedClock(std::chrono::system_clock::time_point moment) { SetMoment(moment); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
  ~FixedClock() { SetTimeSource(previous_); }

  void Set(Day today) {
    const std::chrono::year_month_day date(today);
    std::tm noon{};
    noon.tm_year = static_cast<int>(date.year()) - 1900;
    noon.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    noon.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    SetMoment(std::chrono::system_clock::from_time_t(std::mktime(&noon)));
  }
  void SetMoment(std::chrono::system_clock::time_point moment) {
    source_->now = std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
  }

 private:
  struct Source final : TimeSource {
    std::atomic<std::int64_t> now{0};
    std::int64_t NowNanoseconds() const override { return now.load(); }
  };

  std::shared_ptr<Source> source_ = std::make_shared<Source>();
  std::shared_ptr<const TimeSource> previous_ = [this] {
    std::shared_ptr<const TimeSource> before = CurrentTimeSource();
    SetTimeSource(source_);
    return before;
  }();
};

// A day written as in the store, for readable tests.
inline Day D(const char* iso) { return *ParseIsoDate(iso); }

}  // namespace quorlin::testing
