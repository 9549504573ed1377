#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/text/text.h"

namespace quorlin {

enum class ImportStatus {
  Read,         // the plan's name and lessons are known
  Unreadable,   // the file could not be read (or is no regular file)
  TooLarge,     // the file is larger than any plan
  NoTaskName,   // no task name could be taken from the file's name
  Unkeepable,   // the plan or its file name holds characters the store cannot keep
  BarInLesson,  // a checklist item holds "|", which the store keeps between lessons: see barLine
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
  // A Markdown checklist ("- [x] lesson" lines in a .md file): the lessons ticked, one per lesson.
  std::vector<bool> ticked;
  // A .md file that is no checklist was read as plain lines: the first line (from 1) that is no checklist
  // item, heading or blank line, or 0 when the file has no checklist item at all.
  std::optional<int> readAsPlainLines;
  // With BarInLesson: the line (from 1) of that item.
  int barLine = 0;
};

// Reads the plan file at `path`: the task's name from the file's name, its lessons from the file's lines.
ImportOutcome ReadPlanFile(const std::filesystem::path& path);

}  // namespace quorlin
