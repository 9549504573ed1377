#pragma once

#include <filesystem>
#include <string_view>

#include "store/store_edit.h"

namespace quorlin {

enum class RenameOutcome {
  Renamed,      // every section of the name was given the new one and the file rewritten
  NotFound,     // no store, or no section of that name: the file is untouched
  Empty,        // the new name is empty once trimmed: the file is untouched
  Unkeepable,   // the new name holds "[", "]", a line break or a zero byte, or ends inside a character
  Taken,        // another task has the new name (ASCII letters' case aside): the file is untouched
  WriteFailed,  // the store could not be read whole or rewritten: the old file stays whole
  Busy,         // another instance held the store's lock for too long: the file is untouched
};

struct Renaming {
  RenameOutcome outcome = RenameOutcome::NotFound;
  WriteNotes notes;
};

// Gives the task a new name in one locked change of the file, keeping its section where it is with every
// key; the header lines change, and the first rename adds the key 原名 with the name the task had.
// Renaming a task to its own name in another letter case is allowed.
Renaming RenameTask(const std::filesystem::path& path, std::string_view task, std::string_view newName);

}  // namespace quorlin
