#include "ui/handlers/plan_target.h"

namespace quorlin {

TargetOutcome SetPlanTarget(const PlanBook& book, std::string_view task, std::optional<Day> target) {
  if (target && *target < book.Today()) return TargetOutcome::InThePast;
  return book.SetTarget(task, target) ? TargetOutcome::Stored : TargetOutcome::NotStored;
}

}  // namespace quorlin
