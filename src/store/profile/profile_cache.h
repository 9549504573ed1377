#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "store/file/store_state.h"
#include "store/profile/profile_document.h"
#include "store/text/store_encoding.h"

namespace quorlin {

struct LoadedProfile {
  StoreState state = StoreState::Missing;
  std::shared_ptr<const ProfileDocument> document;  // never null; empty unless Ready; always Text
  StoreEncoding encoding = StoreEncoding::Gbk;      // of the file, which a write keeps
};

// How long after the newest of a file's time stamps its parse may be kept. Within one tick of a file
// system's clock, a change of the same size can leave every time stamp as it was; the coarsest clock of a
// file system a store may live on is FAT's, which ticks every 2 seconds.
inline constexpr std::int64_t kSettledNanoseconds = 2'000'000'000;

// True when a file whose newest time stamp is `newestTime` has settled by `now` (both in nanoseconds of
// the system's clock): a change from now on gets other time stamps. A stamp in the future never settles.
bool IsSettled(std::int64_t newestTime, std::int64_t now);

// The store file as it is on disk now. An unchanged file is not read and parsed again: the last parse of
// each path is kept with the file's device, inode, size, modification and change times (to the
// nanosecond), checked by one stat (on Windows: volume, file index, size, write and change times). A parse
// made before the file had settled (see IsSettled) is not reused, because a second change within the same
// tick of the file system's clock could leave all of those equal. Inside a StoreReadSnapshot, the version
// pinned at the snapshot's first read of the path.
LoadedProfile LoadProfile(const std::filesystem::path& path);

// The file as it is on disk now, whatever snapshot is alive: what a read-modify-write must start from.
LoadedProfile LoadFromDisk(const std::filesystem::path& path);

// The same for a file read once and not again (a daily copy looked at, a copy put back): its parse is not
// kept, so that it ends with its last user.
LoadedProfile LoadOnce(const std::filesystem::path& path);

// Starts reading and parsing the file on another thread, for a program that has other work to do before
// its first read: a load of the path waits for that reading instead of making its own, and finds the parse
// kept if the file had settled (else it reads the file again, as any load would).
void ReadAhead(const std::filesystem::path& path);

// Drops the kept parse of a path, after this process rewrote the file.
void ForgetProfile(const std::filesystem::path& path);

// While one is alive, every read of a store file on this thread comes from one version of the file: it
// is looked at (one stat) and parsed at most once, at the first read. An operation that reads many
// values in one event holds one, so that its figures agree with each other and it pays for one look at
// the file instead of one per value. This process's own writes are seen at once; nothing outlives the
// snapshot.
class StoreReadSnapshot {
 public:
  StoreReadSnapshot();
  ~StoreReadSnapshot();
  StoreReadSnapshot(const StoreReadSnapshot&) = delete;
  StoreReadSnapshot& operator=(const StoreReadSnapshot&) = delete;
};

}  // namespace quorlin
