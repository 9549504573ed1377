#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/file/store_state.h"
#include "store/store_edit.h"
#include "store/store_keys.h"
#include "store/text/text.h"

namespace quorlin {

class ProfileDocument;

// One version of the store file, looked at and parsed once: every read from it agrees with the others.
// Values are views into the kept bytes, valid while the contents are alive.
class StoreContents {
 public:
  explicit StoreContents(std::shared_ptr<const ProfileDocument> document);

  // Section names in file order, each once.
  std::vector<Text> TaskNames() const;
  // The same names as views into the kept bytes.
  std::vector<std::string_view> TaskNameViews() const;
  // True when the store holds a task of this name, matched without blanks around it and without regard
  // to the case of ASCII letters.
  bool HoldsTask(std::string_view task) const;
  // The name of that task as the store spells it, or nothing when there is none.
  std::optional<std::string_view> StoredName(std::string_view task) const;
  // The value of a key of a task's section; empty when the section or key is missing. The task name and
  // key are matched without blanks around them.
  std::string_view ReadValue(std::string_view task, std::string_view key) const;
  std::string_view ReadLessonList(std::string_view task) const { return ReadValue(task, kLessonListKey); }
  std::string_view ReadCompletionList(std::string_view task) const {
    return ReadValue(task, kCompletionListKey);
  }
  // Calls `visit` with the lesson list and completion list of each task, in the order of TaskNames.
  void ForEachTaskLists(
      const std::function<void(std::string_view lessons, std::string_view completion)>& visit) const;
  // The parsed file every view given here points into: kept, it keeps those views valid after the
  // contents end.
  const std::shared_ptr<const ProfileDocument>& Document() const { return document_; }

 private:
  std::shared_ptr<const ProfileDocument> document_;
};

// The store file's name, as it stands in whichever folder keeps it.
std::filesystem::path StoreFileIn(const std::filesystem::path& folder);

// The task store: one INI profile file, one section per task with the keys 目录 (lesson list) and 已完成
// (completion list). Which file that is, is the application's choice.
class TaskStore {
 public:
  explicit TaskStore(std::filesystem::path storePath);

  std::filesystem::path StorePath() const;

  // The store as it is now (inside a StoreReadSnapshot, as it was at the snapshot's first read).
  StoreContents Read() const;
  // What is at the store's path now (inside a StoreReadSnapshot, as its reads found it). Every store that
  // is neither Missing nor Ready reads as holding no tasks, and every write and removal fails on it.
  StoreState State() const;

  // Starts reading the store on another thread. The first read waits for it and takes its parse, unless
  // the file had changed too recently for a parse to be kept.
  void ReadAhead() const;

  static bool Exists(const std::filesystem::path& path);
  static std::vector<Text> ListTaskNames(const std::filesystem::path& path);

  // One locked read-modify-write of a task's section: `edit` sees the store as it is once the lock is
  // held and returns the keys to set with their values, or nothing to leave the file untouched. Values
  // that would not read back (line breaks, a zero byte, a lead byte at the end, an unusable name or key)
  // write nothing and fail.
  using TaskValues = std::vector<std::pair<std::string_view, Text>>;
  EditOutcome EditTask(std::string_view task,
                       const std::function<std::optional<TaskValues>(const StoreContents& now)>& edit) const;
  // The same with values the caller keeps alive until it returns: they are read where they are, not copied
  // first, which counts for a lesson list of many megabytes.
  using TaskValueViews = std::vector<std::pair<std::string_view, std::string_view>>;
  EditOutcome EditTaskInPlace(
      std::string_view task,
      const std::function<std::optional<TaskValueViews>(const StoreContents& now)>& edit) const;

 private:
  std::filesystem::path storePath_;
};

}  // namespace quorlin
