/*
 * Broken-down local time of a moment through the Windows localtime_s.
 */
#include "store/local_time.h"

namespace quorlin {

std::tm LocalTimeOf(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

}  // namespace quorlin
