#pragma once

#include <memory>

#include "progress/clock.h"

namespace quorlin::testing {

// A clock whose today the test sets.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(Day today) : today_(today) {}
  Day Today() const override { return today_; }
  void Set(Day today) { today_ = today; }

 private:
  Day today_;
};

// A day written as in the store, for readable tests.
inline Day D(const char* iso) { return *ParseIsoDate(iso); }

}  // namespace quorlin::testing
