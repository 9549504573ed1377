#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "store/store_edit.h"

namespace quorlin {

enum class RemovalOutcome {
  Removed,      // every section of the name was cut out and the file rewritten
  NotFound,     // no store, or no section of that name: the file is untouched
  WriteFailed,  // the store could not be read whole or rewritten (or is a folder): the old file stays whole
  Busy,         // another instance held the store's lock for too long: the file is untouched
};

struct Removal {
  RemovalOutcome outcome = RemovalOutcome::NotFound;
  // The sections that went: one, or more where the store was edited by hand to hold a name twice. 0 unless
  // Removed.
  int sections = 0;
  WriteNotes notes;
};

// Cuts every section of `task` out of the store file in one change, keeping every other byte as it was,
// and tells how many went. `keepOriginal`, when given, is handed the store's bytes under the lock once
// sections are to go, before the file is replaced; when it fails, nothing is removed (WriteFailed).
Removal RemoveTask(const std::filesystem::path& path, std::string_view task,
                   const std::function<bool(std::string_view original)>& keepOriginal = {});

}  // namespace quorlin
