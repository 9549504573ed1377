#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "store/store_edit.h"
#include "store/store_keys.h"
#include "store/task_store.h"
#include "store/text/text.h"

namespace quorlin::testing {

// Reads and writes of one key of a task, for tests that set up a store or look at what it holds. Each
// takes the program's own path: a read is TaskStore::Read, a write TaskStore::EditTask.

// The value of a key of a task as the program reads it; empty when the section or key is missing.
inline Text ReadValue(const std::filesystem::path& store, std::string_view task, std::string_view key) {
  return Text(TaskStore(store).Read().ReadValue(task, key));
}

// Gives one key of a task the value in one locked change of the file: true when the store holds it
// afterwards (written, or already that).
inline bool WriteValue(const std::filesystem::path& store, std::string_view task, std::string_view key,
                       std::string_view value) {
  const EditOutcome outcome = TaskStore(store).EditTask(task, [&](const StoreContents&) {
    return std::optional<TaskStore::TaskValues>({{key, Text(value)}});
  });
  return Succeeded(outcome.result);
}

// Both lists of a task in one locked change of the file, lesson list first, as an import writes them.
inline bool WriteTask(const TaskStore& store, std::string_view task, std::string_view lessons,
                      std::string_view completion) {
  const EditOutcome outcome = store.EditTaskInPlace(task, [&](const StoreContents&) {
    return std::optional<TaskStore::TaskValueViews>(
        {{kLessonListKey, lessons}, {kCompletionListKey, completion}});
  });
  return Succeeded(outcome.result);
}

// A task's lessons, its lesson list split at "|".
inline std::vector<Text> ReadLessonList(const TaskStore& store, std::string_view task) {
  return SplitList(store.Read().ReadLessonList(task), '|');
}

// A task's ticked rows, its completion list split at ",".
inline std::vector<Text> ReadCompletionList(const TaskStore& store, std::string_view task) {
  return SplitList(store.Read().ReadCompletionList(task), ',');
}

inline bool WriteLessonList(const TaskStore& store, std::string_view task, std::string_view lessons) {
  return WriteValue(store.StorePath(), task, kLessonListKey, lessons);
}

inline bool WriteCompletionList(const TaskStore& store, std::string_view task, std::string_view completion) {
  return WriteValue(store.StorePath(), task, kCompletionListKey, completion);
}

}  // namespace quorlin::testing
