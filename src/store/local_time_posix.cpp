/*
 * Broken-down local time of a moment through the reentrant localtime_r.
 */
#include "store/local_time.h"

namespace quorlin {

std::tm LocalTimeOf(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace quorlin
