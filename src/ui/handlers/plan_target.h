#pragma once

#include <optional>
#include <string_view>

#include "progress/plan_book.h"

namespace quorlin {

enum class TargetStatus { Stored, InThePast, NotStored };
struct TargetSetting {
  TargetStatus status = TargetStatus::NotStored;
  WriteNotes notes;  // what the write met, for the log
};

// Handler of the overview's 按钮_设定目标 (and Enter in its day field) and 按钮_清除目标 for the chosen plan:
// stores the day the plan should be done by, or clears it when `target` is empty. A day before today is
// refused and nothing is written.
TargetSetting SetPlanTarget(const PlanBook& book, std::string_view task, std::optional<Day> target);

}  // namespace quorlin
