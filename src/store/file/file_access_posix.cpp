/*
 * Looks at and reads a store file on POSIX systems through stat and plain read calls. LookAtFile
 * gives the state and an identity (device, inode, size, modification and change times in
 * nanoseconds) that a caller can compare to tell an unchanged file. ReadWholeFile then takes the
 * looked-at size as a hint and reads until the end, or until one byte past kMaxStoreBytes.
 * IsReadOnlyFile only checks the write bits.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "store/file/file_access.h"

namespace quorlin {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
  // Seconds times 10^9 plus the nanoseconds: 3 s and 5 ns give 3'000'000'005.
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

FileLook LookAtFile(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    // A missing file, or a missing folder on the way to it, is Missing; any other failure is
    // Unreadable.
    return {errno == ENOENT || errno == ENOTDIR ? StoreState::Missing : StoreState::Unreadable, {}};
  }
  // A folder, device or pipe is not read as a store.
  if (!S_ISREG(status.st_mode)) return {StoreState::Unreadable, {}};
  return {StoreState::Ready,
          {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
           Nanoseconds(status.st_ctim)}};
}

bool IsReadOnlyFile(const std::filesystem::path& path) {
  struct stat status {};
  // Read-only only when no write bit is set, for owner, group or others alike.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0;
}

StoreState ReadWholeFile(const std::filesystem::path& path, std::int64_t sizeHint, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return StoreState::Unreadable;
  constexpr size_t kMost = kMaxStoreBytes + 1;  // one byte more tells a file that is too large
  bytes.clear();
  // One byte more than the expected size so that the final read that sees the end needs no growth.
  bytes.resize(std::min(static_cast<size_t>(sizeHint > 0 ? sizeHint : 0) + 1, kMost));
  size_t filled = 0;
  StoreState state = StoreState::Ready;
  for (;;) {
    if (filled == kMost) {
      state = StoreState::TooLarge;
      break;
    }
    // Grows by doubling, capped at kMost: a hint of 0 starts at 1 byte, then 2, 4 and on.
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, kMost));
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    // Zero bytes read marks the end of the file.
    if (got == 0) break;
    if (got < 0) {
      // A read interrupted by a signal is tried again.
      if (errno == EINTR) continue;
      state = StoreState::Unreadable;
      break;
    }
    filled += static_cast<size_t>(got);
  }
  close(fd);
  // On TooLarge or a failed read the bytes are emptied, so a caller never gets part of a file.
  bytes.resize(state == StoreState::Ready ? filled : 0);
  return state;
}

}  // namespace quorlin
