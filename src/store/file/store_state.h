#pragma once

#include <cstdint>

namespace quorlin {

// The largest store file that is read or written: far beyond any real store (ten thousand tasks of twenty
// lessons take about 3 MiB), small enough that reading one never strains the machine.
inline constexpr std::uintmax_t kMaxStoreBytes = std::uintmax_t{256} << 20;

// What is at a store's path, as a read finds it.
enum class StoreState {
  Missing,     // nothing there yet: reads find no tasks, the first write creates the file
  Ready,       // a file that was read whole
  TooLarge,    // a file of more than kMaxStoreBytes: read as holding no tasks, never written or replaced
  Unreadable,  // something that cannot be read as a file (no permission, a folder, a read error): read as
               // holding no tasks, never written or replaced
};

}  // namespace quorlin
