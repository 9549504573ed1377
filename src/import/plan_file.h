#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "progress/plan_book.h"

namespace quorlin {

enum class ImportStatus {
  Imported,     // the task was written with the plan's lessons and no ticks
  Unreadable,   // the file could not be read (or is no regular file): nothing written
  TooLarge,     // the file is larger than any plan: nothing written
  NoTaskName,   // no task name could be taken from the file's name: nothing written
  Unkeepable,   // the plan or its file name holds characters the store cannot keep: nothing written
  WriteFailed,  // the store could not be written: it stays as it was
};

struct ImportOutcome {
  ImportStatus status = ImportStatus::Unreadable;
  Text name;  // the task's name as the store keeps it, once it is known
  // The offset of the zero byte at which the plan was cut, with text after it left out.
  std::optional<size_t> zeroByteAt;
  std::u32string unkept;  // with Unkeepable: those characters, each once
};

// Makes a task of the plan file at `path`: its name from the file's name, its lessons from the file's lines.
ImportOutcome ImportPlanFile(const PlanBook& book, const std::filesystem::path& path);

}  // namespace quorlin
