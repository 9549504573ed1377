// Two instances of the app on one store lose no update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_process.h"
#include "store/task_removal.h"
#include "store/task_store.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"

namespace quorlin::testing {
namespace {

// Writer 甲 at i = 23 writes key k23 in section 甲3, so each of the ten sections per writer gets 100
// keys.
constexpr int kValuesPerWriter = 1000;
constexpr int kSectionsPerWriter = 10;

Text Section(const Text& writer, int i) { return writer + std::to_string(i % kSectionsPerWriter); }
Text Key(int i) { return "k" + std::to_string(i); }
Text Value(const Text& writer, int i) { return writer + Gbk(u8"的值") + std::to_string(i); }

TEST(Concurrency, TwoWritersAndARemoverLoseNothing) {
  TempFolder folder;
  TaskStore store(StoreFileIn(folder.Path()));
  const Text writers[] = {Gbk(u8"甲"), Gbk(u8"乙")};
  const Text third = Gbk(u8"丙");
  ASSERT_TRUE(WriteLessonList(store, third, "a|b"));

  // Each StartChild body runs in its own process, like a separate instance of the app, and exits
  // with status 1 when a write fails.
  std::vector<pid_t> children;
  for (const Text& writer : writers) {
    children.push_back(StartChild([&store, writer] {
      for (int i = 0; i < kValuesPerWriter; ++i) {
        if (!WriteValue(store.StorePath(), Section(writer, i), Key(i), Value(writer, i))) _exit(1);
      }
    }));
  }
  // The remover races both writers, removing and re-adding 丙 100 times, so its removals must not
  // drop their updates.
  children.push_back(StartChild([&store, &third] {
    for (int round = 0; round < 100; ++round) {
      RemoveTask(store.StorePath(), third);
      if (!WriteLessonList(store, third, "a|b") || !WriteCompletionList(store, third, "1")) _exit(1);
    }
  }));
  for (pid_t child : children) EXPECT_TRUE(JoinChild(child));

  for (const Text& writer : writers) {
    for (int i = 0; i < kValuesPerWriter; ++i) {
      ASSERT_EQ(ReadValue(store.StorePath(), Section(writer, i), Key(i)), Value(writer, i))
          << Utf8(Section(writer, i)) << " " << Key(i);
    }
  }
  const auto names = TaskStore::ListTaskNames(store.StorePath());
  // Two writers with ten sections each, plus 丙, make 21 names. 丙 must appear exactly once, holding
  // the completion list its last round wrote.
  EXPECT_EQ(names.size(), 2u * kSectionsPerWriter + 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), third), 1);
  EXPECT_EQ(ReadCompletionList(store, third), std::vector<Text>{"1"});
}

}  // namespace
}  // namespace quorlin::testing
