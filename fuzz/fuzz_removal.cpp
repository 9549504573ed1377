// RemoveTask on any file: it removes the sections of the name and nothing else, and every other task
// reads back as before.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_support.h"
#include "store/task_removal.h"
#include "store/task_store.h"

namespace {

using quorlin::fuzzing::MatchedName;

using Values = std::map<std::pair<std::string, std::string>, std::string>;

constexpr const char* kKeys[] = {"\xC4\xBF\xC2\xBC", "\xD2\xD1\xCD\xEA\xB3\xC9", "k"};  // 目录, 已完成, k

Values ReadAll(const std::filesystem::path& store, const std::string& except) {
  const quorlin::StoreContents contents = quorlin::TaskStore(store).Read();
  Values values;
  for (const auto& name : contents.TaskNames()) {
    if (MatchedName(name) == except || values.count({MatchedName(name), kKeys[0]})) continue;
    for (const char* key : kKeys) {
      values[{MatchedName(name), key}] = contents.ReadValue(name, key);
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view task = quorlin::fuzzing::NextPart(rest);
  const auto store = quorlin::fuzzing::ScratchFolder() / "store.ini";
  quorlin::fuzzing::WriteFile(store, rest);

  const std::string name = MatchedName(task);
  const Values before = ReadAll(store, name);
  const quorlin::RemovalOutcome outcome = quorlin::RemoveTask(store, task).outcome;
  const std::string after = quorlin::fuzzing::ReadFile(store);

  if (outcome != quorlin::RemovalOutcome::Removed) {
    if (after != rest) quorlin::fuzzing::Fail("an unremoved task leaves the file as it was");
    return 0;
  }
  if (after.size() >= rest.size()) quorlin::fuzzing::Fail("a removal makes the file shorter");
  // Stretches are cut and nothing is added: what remains is the old file's bytes in their order.
  size_t matched = 0;
  for (size_t at = 0; at < rest.size() && matched < after.size(); ++at) matched += rest[at] == after[matched];
  if (matched != after.size()) quorlin::fuzzing::Fail("only stretches of the old file are cut");
  for (const auto& left : quorlin::TaskStore::ListTaskNames(store)) {
    if (MatchedName(left) == name) quorlin::fuzzing::Fail("no section of the name is left");
  }
  if (ReadAll(store, name) != before) quorlin::fuzzing::Fail("every other task reads as before");
  return 0;
}
