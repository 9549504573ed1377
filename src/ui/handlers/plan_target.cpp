/*
 * Refuses a target day before today, otherwise has the book store or clear it and maps its result
 * to a status.
 */
#include "ui/handlers/plan_target.h"

namespace quorlin {

TargetSetting SetPlanTarget(const PlanBook& book, std::string_view task, std::optional<Day> target) {
  if (target && *target < book.Today()) return {TargetStatus::InThePast, {}};
  const TargetOutcome outcome = book.SetTarget(task, target);
  return {outcome.stored ? TargetStatus::Stored : TargetStatus::NotStored, outcome.notes};
}

}  // namespace quorlin
