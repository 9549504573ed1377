/*
 * Gives the same three operations on Windows through file handles. LookAtFile opens the file for
 * its attributes only and builds an identity from the volume serial, file index, size, and write
 * and change times, converted to nanoseconds since 1970 as the POSIX count is. ReadWholeFile reads
 * in chunks into a buffer that grows by doubling up to one byte past kMaxStoreBytes. Handle closes
 * what CreateFileW opened when it leaves scope, on every early return.
 */
#include <windows.h>

#include <algorithm>

#include "store/file/file_access.h"

namespace quorlin {
namespace {

// A FILETIME-style count (100 ns since 1601) in nanoseconds since 1970.
std::int64_t Nanoseconds(std::uint64_t ticks) {
  constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
  // Example: exactly 116'444'736'000'000'000 ticks is the start of 1970 and gives 0; one tick more
  // gives 100.
  return (static_cast<std::int64_t>(ticks) - kTicksFrom1601To1970) * 100;
}

std::uint64_t Ticks(const FILETIME& time) {
  // The high 32 bits placed above the low 32.
  return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

std::uint64_t Ticks(const LARGE_INTEGER& time) { return static_cast<std::uint64_t>(time.QuadPart); }

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Readers share everything, so that a writer's rename over the file never waits for them.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Owns one handle and closes it once on destruction; copying is deleted so no second close can
// happen.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

}  // namespace

bool IsReadOnlyFile(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

FileLook LookAtFile(const std::filesystem::path& path) {
  // Opened for its attributes only, which no other program's sharing mode can refuse.
  const Handle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  // A missing file or folder on the path is Missing; every other failure to open is Unreadable.
  if (!file.IsOpen()) return {IsMissing(GetLastError()) ? StoreState::Missing : StoreState::Unreadable, {}};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) return {StoreState::Unreadable, {}};
  // Backup semantics let a folder open too, so folders are turned away here, as are devices.
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
    return {StoreState::Unreadable, {}};
  FileIdentity identity;
  identity.device = info.dwVolumeSerialNumber;
  // The 64-bit file index, together with the volume serial, names the file as an inode does.
  identity.file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  identity.size = static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
  identity.modified = Nanoseconds(Ticks(info.ftLastWriteTime));
  // The change time, which an edit that restores the write time still moves, where the system keeps one.
  FILE_BASIC_INFO basic{};
  // Where the extended information cannot be had, the change time is taken equal to the write
  // time.
  identity.changed = GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic)
                         ? Nanoseconds(Ticks(basic.ChangeTime))
                         : identity.modified;
  return {StoreState::Ready, identity};
}

StoreState ReadWholeFile(const std::filesystem::path& path, std::int64_t sizeHint, std::string& bytes) {
  bytes.clear();
  const Handle file(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.IsOpen()) return StoreState::Unreadable;
  constexpr size_t kMost = kMaxStoreBytes + 1;  // one byte more tells a file that is too large
  // Starts at the hint plus one byte, at most kMost; a zero or negative hint starts at one byte.
  bytes.resize(std::min(static_cast<size_t>(sizeHint > 0 ? sizeHint : 0) + 1, kMost));
  size_t filled = 0;
  for (;;) {
    if (filled == kMost) {
      bytes.clear();
      return StoreState::TooLarge;
    }
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, kMost));
    // Each read asks for at most 2^30 bytes, so the count always fits a DWORD.
    const auto wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - filled, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + filled, wanted, &got, nullptr)) {
      bytes.clear();
      return StoreState::Unreadable;
    }
    // A successful read of zero bytes is the end of the file.
    if (got == 0) break;
    filled += got;
  }
  // Cut down from the grown buffer to the bytes actually read.
  bytes.resize(filled);
  return StoreState::Ready;
}

}  // namespace quorlin
