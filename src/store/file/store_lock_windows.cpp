#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "store/file/store_lock.h"

namespace quorlin {
namespace {

// Windows names a folder in any letter case: the name of its mutex is made from the upper-case full path,
// hashed (FNV-1a) because a mutex name is at most MAX_PATH long.
std::wstring MutexNameOf(const std::filesystem::path& folder) {
  std::error_code error;
  std::wstring full = std::filesystem::absolute(folder, error).lexically_normal().native();
  if (error) full = folder.native();
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  if (!full.empty()) CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  std::uint64_t hash = 14695981039346656037u;
  for (wchar_t unit : full) {
    hash = (hash ^ static_cast<std::uint16_t>(unit)) * 1099511628211u;
  }
  wchar_t hex[17];
  std::swprintf(hex, std::size(hex), L"%016llx", static_cast<unsigned long long>(hash));
  return std::wstring(L"Quorlin.StoreLock.") + hex;
}

// One mutex for every session on the machine, or this session's where another user's session made the
// machine-wide one unreachable.
HANDLE OpenMutexOf(const std::filesystem::path& folder) {
  const std::wstring name = MutexNameOf(folder);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Global\\" + name).c_str());
  if (mutex == nullptr && GetLastError() == ERROR_ACCESS_DENIED)
    mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + name).c_str());
  return mutex;
}

}  // namespace

StoreLock::StoreLock(const std::filesystem::path& storePath) {
  std::filesystem::path folder = storePath.parent_path();
  if (folder.empty()) folder = ".";
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  HANDLE mutex = OpenMutexOf(folder);
  if (mutex == nullptr) {
    // Without a mutex, writing unlocked is still atomic; refusing every write would make the store unusable.
    held_ = true;
    return;
  }
  switch (WaitForSingleObject(mutex, static_cast<DWORD>(kWaitLimit.count()))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // its holder ended without letting go; its write was atomic, so nothing is half
                          // done
      mutex_ = mutex;
      held_ = true;
      exclusive_ = true;
      return;
    case WAIT_TIMEOUT:
      busy_ = true;
      break;
    default:
      held_ = true;  // as above: the wait itself failed, the write goes on unguarded
      break;
  }
  CloseHandle(mutex);
}

StoreLock::~StoreLock() {
  if (mutex_ != nullptr) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
}

}  // namespace quorlin
