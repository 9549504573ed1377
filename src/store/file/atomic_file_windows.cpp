#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "store/file/atomic_file.h"
#include "store/file/temporary_name.h"

namespace quorlin {
namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;
// The waits before each new try of a rename refused by another program's open handle: about a second in
// all, as version-control tools on Windows wait, and short at first, as most holders let go at once.
constexpr DWORD kSharingRetryMilliseconds[] = {20, 40, 80, 120, 160, 200, 200, 200};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// The attributes a new file takes over from the one it replaces (hidden, say), without the read-only one,
// which would refuse the write anyway.
DWORD AttributesToKeep(DWORD old) {
  if (old == kNoAttributes) return FILE_ATTRIBUTE_NORMAL;
  const DWORD kept = old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

HANDLE OpenTemporary(const std::filesystem::path& path, DWORD attributes, std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryPathFor(path);
    // No sharing: nobody reads a half-written temporary file.
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// True when a rename over `path` that failed with `error` was refused because another program holds the
// file open, not because this program may not replace it.
bool HeldByAnotherProgram(const std::filesystem::path& path, DWORD error) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  // Windows gives "access denied" for both: a file this program may delete was refused for an open handle.
  const HANDLE probe =
      CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(probe);
  return true;
}

// Renames the temporary file over the store. Another program that holds the store open without letting
// it be deleted (a virus scanner, a sync client, an editor) refuses the rename for a moment: that is tried
// again for about a second before the write fails.
Replacement MoveOver(const std::filesystem::path& temporary, const std::filesystem::path& path) {
  for (size_t attempt = 0;; ++attempt) {
    if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return {.replaced = true};
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION)
      return {};
    if (attempt == std::size(kSharingRetryMilliseconds))
      return {.heldElsewhere = HeldByAnotherProgram(path, error)};
    Sleep(kSharingRetryMilliseconds[attempt]);
  }
}

}  // namespace

unsigned long CurrentProcessId() { return GetCurrentProcessId(); }

bool ProcessIsRunning(unsigned long id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// `folderFd` has no use here: MOVEFILE_WRITE_THROUGH returns once the rename itself is on disk.
Replacement ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                                  int) {
  const DWORD old = GetFileAttributesW(path.c_str());
  if (old == kNoAttributes) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return {};
  } else if (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) {
    // A file a person made read-only is left as it is, as the system's own profile functions do.
    return {};
  }
  std::filesystem::path temporary;
  const HANDLE file = OpenTemporary(path, AttributesToKeep(old), temporary);
  if (file == INVALID_HANDLE_VALUE) return {};

  bool written = true;
  for (std::string_view piece : pieces) written = written && WriteAll(file, piece);
  written = written && FlushFileBuffers(file);
  written = CloseHandle(file) && written;
  const Replacement replacement = written ? MoveOver(temporary, path) : Replacement{};
  if (!replacement) DeleteFileW(temporary.c_str());
  return replacement;
}

}  // namespace quorlin
