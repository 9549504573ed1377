/*
 * Loads store files, keeping a process-wide most-recently-used list of parsed documents keyed by
 * path and a stat-based identity, guarded by keptMutex. While any StoreReadSnapshot lives on a
 * thread, a thread-local pin list holds the first result for each path, so repeated reads inside
 * the snapshot agree. LoadFromDisk runs a stat, checks the kept list, then does a size-bounded
 * read, optional conversion and a parse. It keeps the result only when the file was already
 * settled. Failures return a shared empty document with a state, and ForgetProfile drops both the
 * calling thread's pin and the kept entry for a path.
 */
#include "store/profile_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorlin {
namespace {

// Past this count the least recently used parse is dropped.
constexpr size_t kKeptFiles = 8;

// For example, 2 s and 5 ns give 2'000'000'005.
int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

struct FileIdentity {
  dev_t device;
  ino_t inode;
  off_t size;
  int64_t modified;
  int64_t changed;

  // A difference in any of the five fields makes a kept parse unusable.
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& status) {
  return {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
          Nanoseconds(status.st_ctim)};
}

bool Settled(const FileIdentity& identity) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The later of the modification and change times is compared with the wall clock.
  return IsSettled(std::max(identity.modified, identity.changed), Nanoseconds(now));
}

struct Kept {
  std::string path;
  FileIdentity identity;
  LoadedProfile profile;
};

std::mutex keptMutex;
// A list lets a hit move to the front by splice without copying the entry.
std::list<Kept> kept;  // most recently used first

const std::shared_ptr<const ProfileDocument>& EmptyDocument() {
  // Built once and shared by every failed load, so callers always get a non-null document.
  static const auto empty = std::make_shared<const ProfileDocument>(std::string());
  return empty;
}

// Reads the whole file, refusing one that has grown past the size limit since it was looked at.
StoreState ReadWholeFile(const std::filesystem::path& path, off_t sizeHint, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return StoreState::Unreadable;
  constexpr size_t kMost = kMaxStoreBytes + 1;  // one byte more tells a file that is too large
  bytes.clear();
  // One byte more than the expected size so that the final read that sees the end needs no growth.
  bytes.resize(std::min(static_cast<size_t>(sizeHint > 0 ? sizeHint : 0) + 1, kMost));
  size_t filled = 0;
  StoreState state = StoreState::Ready;
  for (;;) {
    // Reaching one byte past the limit means the file grew beyond it after stat.
    if (filled == kMost) {
      state = StoreState::TooLarge;
      break;
    }
    // The buffer doubles but never past kMost.
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, kMost));
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      state = StoreState::Unreadable;
      break;
    }
    filled += static_cast<size_t>(got);
  }
  close(fd);
  // On failure the caller gets no partial bytes.
  bytes.resize(state == StoreState::Ready ? filled : 0);
  return state;
}

std::optional<LoadedProfile> FindKept(const std::string& path, const FileIdentity& identity) {
  std::lock_guard lock(keptMutex);
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->path != path) continue;
    // A path with a different identity is a miss; its stale entry stays until Keep replaces it.
    if (!(it->identity == identity)) return std::nullopt;
    kept.splice(kept.begin(), kept, it);
    return it->profile;
  }
  return std::nullopt;
}

void Keep(std::string path, const FileIdentity& identity, const LoadedProfile& profile) {
  std::lock_guard lock(keptMutex);
  // Any older parse of the path is removed first, so each path appears at most once.
  kept.remove_if([&](const Kept& entry) { return entry.path == path; });
  kept.push_front(Kept{std::move(path), identity, profile});
  if (kept.size() > kKeptFiles) kept.pop_back();
}

// The files pinned by the snapshots alive on this thread, each as it was at its first read.
struct Pinned {
  std::string path;
  LoadedProfile profile;
};
// Both are thread-local, so one thread's snapshots never pin files for another. The depth counts
// nested snapshots.
thread_local int snapshotDepth = 0;
thread_local std::vector<Pinned> pinned;

}  // namespace

bool IsSettled(int64_t newestTime, int64_t now) { return now - newestTime > kSettledNanoseconds; }

StoreReadSnapshot::StoreReadSnapshot() { ++snapshotDepth; }

StoreReadSnapshot::~StoreReadSnapshot() {
  // Only the end of the outermost snapshot releases the pins.
  if (--snapshotDepth == 0) pinned.clear();
}

LoadedProfile LoadProfile(const std::filesystem::path& path) {
  if (snapshotDepth == 0) return LoadFromDisk(path);
  for (const Pinned& entry : pinned) {
    if (entry.path == path.native()) return entry.profile;
  }
  LoadedProfile profile = LoadFromDisk(path);
  // The first read inside a snapshot is pinned even when it failed, so the path reads the same way
  // until the snapshot ends.
  pinned.push_back({path.native(), profile});
  return profile;
}

LoadedProfile LoadFromDisk(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    // A missing file or missing directory counts as Missing; any other stat failure counts as
    // Unreadable.
    return {errno == ENOENT || errno == ENOTDIR ? StoreState::Missing : StoreState::Unreadable,
            EmptyDocument()};
  }
  if (!S_ISREG(status.st_mode)) return {StoreState::Unreadable, EmptyDocument()};
  // Checked before reading, and ReadWholeFile checks again because the file can grow in between.
  if (static_cast<std::uintmax_t>(status.st_size) > kMaxStoreBytes)
    return {StoreState::TooLarge, EmptyDocument()};

  const FileIdentity identity = IdentityOf(status);
  if (std::optional<LoadedProfile> profile = FindKept(path.native(), identity)) return std::move(*profile);

  // Judged before reading: a change after this moment gets times that differ from `identity`.
  const bool settled = Settled(identity);
  std::string bytes;
  const StoreState state = ReadWholeFile(path, status.st_size, bytes);
  if (state != StoreState::Ready) return {state, EmptyDocument()};
  const StoreEncoding encoding = MarkedEncoding(bytes);
  // GBK bytes are parsed as they are; any other marked encoding is converted first, and a failed
  // conversion counts as Unreadable.
  if (encoding != StoreEncoding::Gbk) {
    std::optional<Text> text = DecodeStoreFile(bytes, encoding);
    if (!text) return {StoreState::Unreadable, EmptyDocument()};
    bytes = std::move(*text);
  }
  LoadedProfile profile{StoreState::Ready, std::make_shared<const ProfileDocument>(std::move(bytes)),
                        encoding};
  // A parse of a file that was still fresh before the read is returned but not kept, so the next
  // load reads the file again.
  if (settled) Keep(path.native(), identity, profile);
  return profile;
}

void ForgetProfile(const std::filesystem::path& path) {
  // Only the calling thread's pins are dropped; other threads keep theirs.
  std::erase_if(pinned, [&](const Pinned& entry) { return entry.path == path.native(); });
  std::lock_guard lock(keptMutex);
  kept.remove_if([&](const Kept& entry) { return entry.path == path.native(); });
}

}  // namespace quorlin
