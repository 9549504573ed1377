#include "store/profile/profile_cache.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "store/file/file_access.h"
#include "store/file/time_source.h"

namespace quorlin {
namespace {

constexpr size_t kKeptFiles = 8;

bool Settled(const FileIdentity& identity) {
  return IsSettled(std::max(identity.modified, identity.changed), NowNanoseconds());
}

struct Kept {
  std::filesystem::path::string_type path;
  FileIdentity identity;
  LoadedProfile profile;
};

std::mutex keptMutex;
std::list<Kept> kept;  // most recently used first

const std::shared_ptr<const ProfileDocument>& EmptyDocument() {
  static const auto empty = std::make_shared<const ProfileDocument>(std::string());
  return empty;
}

std::optional<LoadedProfile> FindKept(const std::filesystem::path::string_type& path,
                                      const FileIdentity& identity) {
  std::lock_guard lock(keptMutex);
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->path != path) continue;
    if (!(it->identity == identity)) return std::nullopt;
    kept.splice(kept.begin(), kept, it);
    return it->profile;
  }
  return std::nullopt;
}

void Keep(std::filesystem::path::string_type path, const FileIdentity& identity,
          const LoadedProfile& profile) {
  std::lock_guard lock(keptMutex);
  kept.remove_if([&](const Kept& entry) { return entry.path == path; });
  kept.push_front(Kept{std::move(path), identity, profile});
  if (kept.size() > kKeptFiles) kept.pop_back();
}

// The readings started by ReadAhead and not yet waited for. Defined after `kept`, so destroyed first: the
// futures wait for their threads before what those threads use is gone.
struct ReadingAhead {
  std::filesystem::path::string_type path;
  std::future<void> done;
};
std::mutex aheadMutex;
std::vector<ReadingAhead> readingAhead;

// The reading ahead of the path not yet waited for, or the end; called with aheadMutex held.
std::vector<ReadingAhead>::iterator FindReadingAhead(const std::filesystem::path::string_type& path) {
  return std::find_if(readingAhead.begin(), readingAhead.end(),
                      [&](const ReadingAhead& entry) { return entry.path == path; });
}

// Waits for a reading ahead of the path, if one was started.
void AwaitReadingAhead(const std::filesystem::path::string_type& path) {
  std::future<void> done;
  {
    std::lock_guard lock(aheadMutex);
    const auto it = FindReadingAhead(path);
    if (it == readingAhead.end()) return;
    done = std::move(it->done);
    readingAhead.erase(it);
  }
  done.wait();
}

// The files pinned by the snapshots alive on this thread, each as it was at its first read.
struct Pinned {
  std::filesystem::path::string_type path;
  LoadedProfile profile;
};
thread_local int snapshotDepth = 0;
thread_local std::vector<Pinned> pinned;

// Reads and parses the file; `keep` looks for a kept parse first and keeps a new one once settled.
LoadedProfile ReadAndParse(const std::filesystem::path& path, bool keep);

LoadedProfile Load(const std::filesystem::path& path, bool keep) {
  AwaitReadingAhead(path.native());
  return ReadAndParse(path, keep);
}

}  // namespace

bool IsSettled(int64_t newestTime, int64_t now) { return now - newestTime > kSettledNanoseconds; }

StoreReadSnapshot::StoreReadSnapshot() { ++snapshotDepth; }

StoreReadSnapshot::~StoreReadSnapshot() {
  if (--snapshotDepth == 0) pinned.clear();
}

LoadedProfile LoadProfile(const std::filesystem::path& path) {
  if (snapshotDepth == 0) return LoadFromDisk(path);
  for (const Pinned& entry : pinned) {
    if (entry.path == path.native()) return entry.profile;
  }
  LoadedProfile profile = LoadFromDisk(path);
  pinned.push_back({path.native(), profile});
  return profile;
}

LoadedProfile LoadFromDisk(const std::filesystem::path& path) { return Load(path, /*keep=*/true); }

LoadedProfile LoadOnce(const std::filesystem::path& path) { return Load(path, /*keep=*/false); }

void ReadAhead(const std::filesystem::path& path) {
  std::lock_guard lock(aheadMutex);
  if (FindReadingAhead(path.native()) != readingAhead.end()) return;
  try {
    readingAhead.push_back(
        {path.native(), std::async(std::launch::async, [path] { ReadAndParse(path, true); })});
  } catch (const std::system_error&) {
    // No thread to spare: the first load reads the file itself.
  }
}

namespace {

LoadedProfile ReadAndParse(const std::filesystem::path& path, bool keep) {
  const FileLook look = LookAtFile(path);
  if (look.state != StoreState::Ready) return {look.state, EmptyDocument()};
  const FileIdentity& identity = look.identity;
  if (static_cast<std::uintmax_t>(identity.size) > kMaxStoreBytes)
    return {StoreState::TooLarge, EmptyDocument()};

  if (keep) {
    if (std::optional<LoadedProfile> profile = FindKept(path.native(), identity)) return std::move(*profile);
  }

  // Judged before reading: a change after this moment gets times that differ from `identity`.
  const bool settled = Settled(identity);
  std::string bytes;
  const StoreState state = ReadWholeFile(path, identity.size, bytes);
  if (state != StoreState::Ready) return {state, EmptyDocument()};
  const StoreEncoding encoding = MarkedEncoding(bytes);
  if (encoding != StoreEncoding::Gbk) {
    std::optional<Text> text = DecodeStoreFile(bytes, encoding);
    if (!text) return {StoreState::Unreadable, EmptyDocument()};
    bytes = std::move(*text);
  }
  LoadedProfile profile{StoreState::Ready, std::make_shared<const ProfileDocument>(std::move(bytes)),
                        encoding};
  if (keep && settled) Keep(path.native(), identity, profile);
  return profile;
}

}  // namespace

void ForgetProfile(const std::filesystem::path& path) {
  std::erase_if(pinned, [&](const Pinned& entry) { return entry.path == path.native(); });
  std::lock_guard lock(keptMutex);
  kept.remove_if([&](const Kept& entry) { return entry.path == path.native(); });
}

}  // namespace quorlin
