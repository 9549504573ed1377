#pragma once

#include <filesystem>
#include <string_view>

#include "store/store_edit.h"

namespace quorlin {

// Puts `bytes` in place of the whole store, under its lock, and keeps what was there beside it first,
// under a name made of the store's, `occasion` and the time (see store_copy.h): a store read whole as a
// copy of its bytes; one that cannot be read (too large, unreadable, no file, a link to no usable file)
// moved aside as it is, without reading it. Without that copy nothing is replaced: Failed, as when the
// store is read-only or cannot be written (then a store moved aside is moved back). Busy when another
// instance held the lock too long: nothing was touched.
EditOutcome ReplaceWholeStore(const std::filesystem::path& path, std::string_view bytes,
                              const std::filesystem::path& occasion);

}  // namespace quorlin
