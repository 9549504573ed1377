#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "store/file/store_state.h"

namespace quorlin {

// What tells one version of a file from another without reading it. A replaced file is another file (new
// inode or file index); a file rewritten in place changes its size or its time stamps.
struct FileIdentity {
  std::uint64_t device = 0;  // the device, or on Windows the volume's serial number
  std::uint64_t file = 0;    // the inode, or on Windows the file index
  std::int64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds since 1970
  std::int64_t changed = 0;   // when the file's data or attributes last changed, likewise

  bool operator==(const FileIdentity&) const = default;
};

// What is at a path, looked at without opening it for reading: Missing, Unreadable (anything but a
// regular file, or no permission to look) or Ready with the file's identity.
struct FileLook {
  StoreState state = StoreState::Missing;
  FileIdentity identity;
};
FileLook LookAtFile(const std::filesystem::path& path);

// True for a file a person made read-only: without any write permission bit (whoever asks, root too), or
// on Windows with the read-only attribute.
bool IsReadOnlyFile(const std::filesystem::path& path);

// Reads the whole file, at most kMaxStoreBytes: TooLarge when it has grown past that since it was looked
// at, Unreadable when it cannot be opened or read. `bytes` is empty unless Ready.
StoreState ReadWholeFile(const std::filesystem::path& path, std::int64_t sizeHint, std::string& bytes);

}  // namespace quorlin
