#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "store/daily_backup.h"

namespace quorlin {

// The copies that file-sync tools leave beside a store when two computers changed it while apart. For a
// store "<stem><extension>" these names, and no others, are such copies:
//   "<stem>.sync-conflict-YYYYMMDD-HHMMSS-<7 of A-Z, 2-7><extension>"             (Syncthing)
//   "<stem> (conflicted copy YYYY-MM-DD HHMMSS)<extension>"                      (Nextcloud, ownCloud)
//   "<stem> (<someone>'s conflicted copy YYYY-MM-DD)<extension>"                 (Dropbox)
//   "<stem>-<COMPUTERNAME><extension>", the name in capitals, digits and "-", at most 15 long, with a
//   letter in it, and not a word people add for a copy of their own ("-BACKUP", "-OLD", "-BAK2")  (OneDrive)
// The copies this application keeps beside the store itself ("<stem>-删除前-…") never match.
bool IsConflictCopyName(const std::filesystem::path& storePath, const std::filesystem::path& fileName);

// The conflict copies in the store's folder (the folder the store finally lies in, when it is a link),
// regular files only, in name order.
std::vector<std::filesystem::path> FindConflictCopies(const std::filesystem::path& storePath);

// The newest daily copy of the store written no later than both `ours` and `theirs` were last changed:
// the version both grew from, as far as the copies tell. Nothing when there is none.
std::optional<BackupCopy> CommonBackupOf(const std::filesystem::path& storePath,
                                         const std::filesystem::path& ours,
                                         const std::filesystem::path& theirs);

// Moves a merged conflict copy into the store's backup folder under its own name (with "-2", "-3" … before
// the extension when that name is taken there). It is never deleted: gives its new path, or nothing when
// it could not be moved and so stays where it was.
std::optional<std::filesystem::path> MoveIntoBackups(const std::filesystem::path& storePath,
                                                     const std::filesystem::path& copy);

}  // namespace quorlin
