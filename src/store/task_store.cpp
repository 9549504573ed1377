#include "store/task_store.h"

#include <system_error>
#include <utility>

#include "store/profile/profile_cache.h"
#include "store/store_edit.h"

namespace quorlin {
namespace {

// Two searches for one byte each: find_first_of looks at every byte against the set, many times slower on a
// lesson list of megabytes.
bool HoldsLineBreak(std::string_view text) {
  return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

// A zero byte ends a text for every reader of the Windows profile functions and for every conversion.
bool HoldsZeroByte(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// A trimmed name that reads back as itself once written between "[" and "]".
bool IsWritableTaskName(std::string_view name) {
  return !name.empty() && !HoldsLineBreak(name) && !HoldsZeroByte(name) && EndsOnCharBoundary(name);
}

// A trimmed key that reads back as itself once written before "=": no "=" of its own, and not read as
// a header or a comment.
bool IsWritableKey(std::string_view key) {
  return !key.empty() && !HoldsLineBreak(key) && !HoldsZeroByte(key) && EndsOnCharBoundary(key) &&
         key.front() != '[' && key.front() != ';' && FindChar(key, '=') == std::string_view::npos;
}

// A value that reads back as itself after "=": one line, no zero byte, no lead byte left without its
// second byte.
bool IsWritableValue(std::string_view value) {
  return !HoldsLineBreak(value) && !HoldsZeroByte(value) && EndsOnCharBoundary(value);
}

using KeyViews = TaskStore::TaskValueViews;

// The one locked, atomic change of a section's keys: `values` sees the store once it is locked and gives
// the keys to set (nothing: leave the file); anything that would not read back is refused and fails.
EditOutcome EditSection(const std::filesystem::path& path, std::string_view task,
                        const std::function<std::optional<KeyViews>(const StoreContents& now)>& values) {
  // A line break is refused even at an end, where trimming would take it away unseen.
  if (HoldsLineBreak(task)) return {};
  task = TrimBlanks(task);
  if (path.empty() || !IsWritableTaskName(task)) return {};
  bool refused = false;
  EditOutcome outcome = EditStoreFile(path, [&](const LoadedProfile& current) {
    Splices changes;
    std::optional<KeyViews> keys = values(StoreContents(current.document));
    if (!keys) return changes;
    for (auto& [key, value] : *keys) {
      // As for the task, a line break at an end of the key is refused before trimming.
      const bool writable = !HoldsLineBreak(key) && IsWritableKey(TrimBlanks(key)) && IsWritableValue(value);
      key = TrimBlanks(key);
      if (!writable) {
        refused = true;
        return changes;
      }
    }
    if (std::optional<Splice> change = current.document->SetValues(task, *keys))
      changes.push_back(std::move(*change));
    return changes;
  });
  if (refused) outcome.result = EditResult::Failed;
  return outcome;
}

}  // namespace

StoreContents::StoreContents(std::shared_ptr<const ProfileDocument> document)
    : document_(std::move(document)) {}

std::vector<Text> StoreContents::TaskNames() const { return document_->SectionNames(); }

std::vector<std::string_view> StoreContents::TaskNameViews() const { return document_->SectionNameViews(); }

bool StoreContents::HoldsTask(std::string_view task) const { return StoredName(task).has_value(); }

std::optional<std::string_view> StoreContents::StoredName(std::string_view task) const {
  task = TrimBlanks(task);
  if (task.empty()) return std::nullopt;
  return document_->SpellingOf(task);
}

void StoreContents::ForEachTaskLists(
    const std::function<void(std::string_view lessons, std::string_view completion)>& visit) const {
  document_->ForEachSectionValues(kLessonListKey, kCompletionListKey, visit);
}

std::string_view StoreContents::ReadValue(std::string_view task, std::string_view key) const {
  task = TrimBlanks(task);
  key = TrimBlanks(key);
  if (task.empty() || key.empty()) return {};
  return document_->FindValue(task, key).value_or(std::string_view());
}

std::filesystem::path StoreFileIn(const std::filesystem::path& folder) {
  return folder / u8"Quorlin配置文件.ini";
}

TaskStore::TaskStore(std::filesystem::path storePath) : storePath_(std::move(storePath)) {}

std::filesystem::path TaskStore::StorePath() const { return storePath_; }

StoreContents TaskStore::Read() const { return StoreContents(LoadProfile(storePath_).document); }

StoreState TaskStore::State() const { return LoadProfile(storePath_).state; }

void TaskStore::ReadAhead() const { quorlin::ReadAhead(storePath_); }

bool TaskStore::Exists(const std::filesystem::path& path) {
  // Anything at the path counts, a link that leads nowhere too.
  std::error_code error;
  return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::vector<Text> TaskStore::ListTaskNames(const std::filesystem::path& path) {
  return LoadProfile(path).document->SectionNames();
}

EditOutcome TaskStore::EditTask(
    std::string_view task,
    const std::function<std::optional<TaskValues>(const StoreContents& now)>& edit) const {
  std::optional<TaskValues> values;  // kept alive while the section is edited
  return EditSection(storePath_, task, [&](const StoreContents& now) -> std::optional<KeyViews> {
    values = edit(now);
    if (!values) return std::nullopt;
    return KeyViews(values->begin(), values->end());
  });
}

EditOutcome TaskStore::EditTaskInPlace(
    std::string_view task,
    const std::function<std::optional<TaskValueViews>(const StoreContents& now)>& edit) const {
  return EditSection(storePath_, task, edit);
}

}  // namespace quorlin
