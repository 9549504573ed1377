// The profile parser and writer: load any file, make one write, and every value the write did not
// target reads back the same; the written one reads back exactly; a refused write changes no byte.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "store/task_store.h"

namespace {

using quorlin::fuzzing::MatchedName;

using quorlin::TaskStore;
using Values = std::map<std::pair<std::string, std::string>, std::string>;

Values ReadAll(const TaskStore& store, const std::vector<std::string>& keys) {
  const quorlin::StoreContents contents = store.Read();
  Values values;
  for (const auto& name : contents.TaskNames()) {
    for (const auto& key : keys) {
      values.emplace(std::make_pair(MatchedName(name), MatchedName(key)), contents.ReadValue(name, key));
    }
  }
  return values;
}

// One key of a task set as every write of the program sets keys: one locked edit of its section.
bool WriteValue(const TaskStore& store, std::string_view task, std::string_view key, std::string_view value) {
  const quorlin::EditOutcome outcome = store.EditTask(task, [&](const quorlin::StoreContents&) {
    return std::optional<TaskStore::TaskValues>({{key, quorlin::Text(value)}});
  });
  return quorlin::Succeeded(outcome.result);
}

// Both lists of a task in one locked change, as an import writes them.
bool WriteBothLists(const TaskStore& store, std::string_view task, std::string_view lessons,
                    std::string_view completion) {
  const quorlin::EditOutcome outcome = store.EditTaskInPlace(task, [&](const quorlin::StoreContents&) {
    return std::optional<TaskStore::TaskValueViews>(
        {{quorlin::kLessonListKey, lessons}, {quorlin::kCompletionListKey, completion}});
  });
  return quorlin::Succeeded(outcome.result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string task(quorlin::fuzzing::NextPart(rest));
  const std::string key(quorlin::fuzzing::NextPart(rest));
  const std::string value(quorlin::fuzzing::NextPart(rest));
  const std::string_view file = rest;

  const TaskStore taskStore(quorlin::StoreFileIn(quorlin::fuzzing::ScratchFolder()));
  const auto store = taskStore.StorePath();
  quorlin::fuzzing::WriteFile(store, file);
  const std::string lessonKey(quorlin::kLessonListKey);
  const std::string completionKey(quorlin::kCompletionListKey);
  const std::vector<std::string> keys = {lessonKey, completionKey, key};
  Values before = ReadAll(taskStore, keys);
  const auto namesBefore = TaskStore::ListTaskNames(store);

  // A one-key write, or, when the key part is empty, both lists of a task at once as an import writes
  // them (the value as lessons, the file's first line as ticks).
  const bool bothLists = key.empty();
  const std::string ticks(file.substr(0, file.find_first_of("\r\n")));
  const bool written =
      bothLists ? WriteBothLists(taskStore, task, value, ticks) : WriteValue(taskStore, task, key, value);
  if (!written) {
    if (quorlin::fuzzing::ReadFile(store) != file) quorlin::fuzzing::Fail("a refused write changes nothing");
    return 0;
  }
  std::vector<std::string> targets = {key};
  if (bothLists) {
    targets = {lessonKey, completionKey};
    if (taskStore.Read().ReadValue(task, completionKey) != ticks) quorlin::fuzzing::Fail("ticks read back");
  }
  if (taskStore.Read().ReadValue(task, targets.front()) != value)
    quorlin::fuzzing::Fail("the value reads back");

  Values after = ReadAll(taskStore, keys);
  for (const auto& target : targets) {
    before.erase({MatchedName(task), MatchedName(target)});
    after.erase({MatchedName(task), MatchedName(target)});
  }
  for (const auto& [where, old] : before) {
    auto now = after.find(where);
    if (now == after.end() || now->second != old) quorlin::fuzzing::Fail("untouched values stay");
  }
  const auto namesAfter = TaskStore::ListTaskNames(store);
  if (namesAfter.size() < namesBefore.size() ||
      !std::equal(namesBefore.begin(), namesBefore.end(), namesAfter.begin())) {
    quorlin::fuzzing::Fail("sections keep their order and none is lost");
  }
  return 0;
}
