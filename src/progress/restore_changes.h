#pragma once

#include <cstdint>

#include "store/task_store.h"

namespace quorlin {

// What putting a copy of the store in place of the store would change, for a person to weigh first:
// plans the copy adds or takes away, and lessons whose tick it adds or takes away. Lessons of a plan both
// hold are matched by their text, as re-importing matches them.
struct RestoreChanges {
  int plansAdded = 0;
  int plansRemoved = 0;
  std::int64_t ticksGained = 0;
  std::int64_t ticksLost = 0;

  bool operator==(const RestoreChanges&) const = default;
};

RestoreChanges ChangesOfRestore(const StoreContents& now, const StoreContents& copy);

}  // namespace quorlin
