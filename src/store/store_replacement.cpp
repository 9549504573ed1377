#include "store/store_replacement.h"

#include <optional>
#include <string>
#include <system_error>

#include "store/daily_backup.h"
#include "store/file/atomic_file.h"
#include "store/file/file_access.h"
#include "store/file/store_lock.h"
#include "store/profile/profile_cache.h"
#include "store/store_copy.h"
#include "store/text/store_encoding.h"

namespace quorlin {
namespace {

// Where the replacement goes: where a link leads, as every write does, unless it leads to no file a store
// can be (a device, a pipe, round in circles); then the link itself is what is set aside and replaced.
std::filesystem::path PlaceOfStore(const std::filesystem::path& path) {
  const std::filesystem::path target = FinalTarget(path);
  if (target.empty()) return path;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(target, error);
  if (std::filesystem::is_regular_file(status) || status.type() == std::filesystem::file_type::not_found)
    return target;
  return path;
}

}  // namespace

EditOutcome ReplaceWholeStore(const std::filesystem::path& path, std::string_view bytes,
                              const std::filesystem::path& occasion) {
  if (bytes.size() > kMaxStoreBytes) return {};
  const std::filesystem::path place = PlaceOfStore(path);
  StoreLock lock(place);
  if (lock.Busy()) return {EditResult::Busy, {}};
  if (!lock.Held()) return {};
  EditOutcome outcome;
  outcome.notes.unguarded = !lock.Exclusive();
  if (lock.Exclusive()) RemoveLeftoverTemporaries(place);
  if (IsReadOnlyFile(place)) return outcome;
  std::error_code error;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(place, error))) return outcome;

  // Read only when it is a file: a pipe would wait for a writer for good.
  const bool isFile = std::filesystem::is_regular_file(std::filesystem::symlink_status(place, error));
  const LoadedProfile current = isFile ? LoadOnce(place) : LoadedProfile{};
  std::optional<std::filesystem::path> setAside;
  if (current.state == StoreState::Ready) {
    std::optional<std::string> encoded;
    if (current.encoding != StoreEncoding::Gbk) {
      encoded = EncodeStoreFile(current.document->Bytes(), current.encoding);
      if (!encoded) return outcome;
    }
    const std::string_view original = encoded ? std::string_view(*encoded) : current.document->Bytes();
    if (!KeepCopyOfStore(path, occasion, original)) return outcome;
    outcome.notes.backupFailed =
        BackUpBeforeWrite(path, original, /*storeExists=*/true) == BackupOutcome::Failed;
  } else if (std::filesystem::exists(std::filesystem::symlink_status(place, error))) {
    setAside = SetStoreAside(place, occasion);
    if (!setAside) return outcome;
  }

  const Replacement replaced = ReplaceFileAtomically(place, bytes, lock.FolderFd());
  if (!replaced && setAside) std::filesystem::rename(*setAside, place, error);
  ForgetProfile(path);
  ForgetProfile(place);
  outcome.result = ResultOf(replaced);
  return outcome;
}

}  // namespace quorlin
