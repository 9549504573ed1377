#pragma once

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string_view>

namespace quorlin {

// How a replacement ended: true when the file holds the new content.
struct Replacement {
  bool replaced = false;
  // Windows only: another program (a sync client, a virus scanner, an indexer, an editor) held the file
  // open so that it could not be replaced, also when tried again for about a second.
  bool heldElsewhere = false;
  explicit operator bool() const { return replaced; }
};

// Replaces a file's whole content so that readers see either the old bytes or the new ones: the new
// content goes to a temporary file in the same folder, is flushed to disk and renamed over the file.
// An existing file keeps its permission bits; a new one gets the usual ones of the process. A file without
// any write permission (on Windows: with the read-only attribute) is never replaced. On failure
// the temporary file is removed, the old file stays whole and the result is false; so too when the
// process's file-size limit is reached: the signal that would end the process is ignored unless the
// application handles it.
// `folderFd`, when not -1, is the open folder, flushed after the rename so that the rename itself lasts.
Replacement ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                  int folderFd = -1);

// The same with the new content given as pieces written one after the other, so that an edit in the
// middle of a large file needs no copy of the whole file first.
Replacement ReplaceFileAtomically(const std::filesystem::path& path,
                                  std::initializer_list<std::string_view> pieces, int folderFd = -1);
Replacement ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                                  int folderFd = -1);

// The file a path finally names: every symbolic link on the way is followed (a relative one from its own
// folder), so that a replacement goes to the link's target, in the target's folder, and the link stays.
// The path itself when it is no link; empty when links lead on without end.
std::filesystem::path FinalTarget(const std::filesystem::path& path);

// Removes the temporary files that replacements of `path` left behind when their process was killed
// mid-write. Only for a caller that holds the store's lock, so that no live write's file is taken; it
// looks once per process and store.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// Removes from `folder` the temporary files any replacement of this program left there when its process
// ended mid-write (a daily copy, a copy beside the store, an export): those whose writer no longer runs
// and that have not changed for a minute. It looks once per process and folder.
void SweepLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace quorlin
