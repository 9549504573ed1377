#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progress/clock.h"
#include "progress/plan_outline.h"
#include "store/text/text.h"

namespace quorlin {

enum class ImportStatus {
  Read,        // the plan's name and lessons are known
  Unreadable,  // the file could not be read (or is no regular file)
  TooLarge,    // the file is larger than any plan
  NoTaskName,  // no task name could be taken from the file's name
  Unkeepable,  // the plan or its file name holds characters the store cannot keep
};

struct ImportOutcome {
  ImportStatus status = ImportStatus::Unreadable;
  Text name;     // the task's name as the store keeps it, once it is known
  Text lessons;  // the lesson list to store under 目录, once read
  // The offset of the zero byte at which the plan was cut, with text after it left out.
  std::optional<size_t> zeroByteAt;
  // The plan was UTF-8 with its last character cut off (a file cut short): read without that character.
  bool lastCharacterCut = false;
  std::u32string unkept;  // with Unkeepable: those characters, each once
  // A Markdown plan with task-list items: the lessons ticked, one per lesson.
  std::vector<bool> ticked;
  // The days its ticked lessons were done on, one per lesson, when the file gives any.
  std::vector<std::optional<Day>> doneOn;
  // A Markdown plan's chapters and links.
  PlanOutline outline;
  // A .md file without list items was read as plain lines.
  bool readAsPlainLines = false;
  // A Markdown plan's lines that are not blank and hold no lesson.
  int linesPassedOver = 0;
  // A Markdown plan's lessons whose "|", which the store keeps between lessons, became "｜".
  int barsReplaced = 0;
};

// Reads the plan file at `path`: the task's name from the file's name, its lessons from the file's lines.
ImportOutcome ReadPlanFile(const std::filesystem::path& path);

}  // namespace quorlin
