// Stores written by the task store and read by the Windows profile functions under Wine, and the other
// way round: both sides must read every file alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "side_by_side.h"
#include "store/task_store.h"
#include "store_cases.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"
#include "wine_profile.h"

namespace quorlin {
namespace {

using testing::EveryKeyOf;
using testing::ExpectStoreReadsAsWine;
using testing::Gbk;
using testing::Shown;
using testing::StoreCase;
using testing::StoreCases;
using testing::ValueAt;
using testing::WineReading;

const Text kLessons(kLessonListKey);
const Text kDone(kCompletionListKey);
// The tasks around each case's task, to show that nothing of it spills into its neighbours.
const Text kBefore = Gbk(u8"基础");
const Text kAfter = Gbk(u8"之后");
const Text kNeighbourLessons = Gbk(u8"第1课|第2课");

std::vector<ValueAt> KeysAround(const Text& task) {
  return EveryKeyOf({kBefore, task, kAfter}, {kLessons, kDone});
}

class GeneratedStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path FileOf(const std::string& name, size_t index) const {
    return folder_ / (name + std::to_string(index) + ".ini");
  }
  void RunWine() { ASSERT_TRUE(wine_.Run()) << wine_.Error(); }
  // The case's task written by the store between two neighbours, in the case's own file.
  TaskStore WrittenByTheStore(const StoreCase& c, size_t index) const {
    const TaskStore store(FileOf("store", index));
    EXPECT_TRUE(testing::WriteTask(store, kBefore, kNeighbourLessons, "0"));
    EXPECT_TRUE(testing::WriteTask(store, c.task, c.lessons, "0,2")) << c.label;
    EXPECT_TRUE(testing::WriteTask(store, kAfter, kNeighbourLessons, ""));
    return store;
  }

  testing::TempFolder folder_{testing::MemoryBackedBase()};
  testing::WineProfileBatch wine_;
};

TEST_F(GeneratedStoreTest, WhatTheStoreWritesWineReadsAlikeAndAsWritten) {
  const std::vector<StoreCase> cases = StoreCases();
  std::vector<WineReading> readings;
  std::vector<size_t> lessonReads;
  for (size_t i = 0; i < cases.size(); ++i) {
    const StoreCase& c = cases[i];
    const TaskStore store = WrittenByTheStore(c, i);
    readings.push_back(testing::AskWine(wine_, c.label, store.StorePath(), KeysAround(c.task)));
    lessonReads.push_back(wine_.Get(store.StorePath(), c.task, kLessons));
  }
  RunWine();
  for (size_t i = 0; i < cases.size(); ++i) {
    ExpectStoreReadsAsWine(wine_, readings[i]);
    const Text& read = wine_.Result(lessonReads[i]).bytes;
    EXPECT_TRUE(read == cases[i].lessons)
        << cases[i].label << ": Wine does not read the lessons written\n"
        << "  written: " << Shown(cases[i].lessons) << "\n  Wine:    " << Shown(read);
  }
}

TEST_F(GeneratedStoreTest, WhatWineWritesTheStoreReadsAlike) {
  const std::vector<StoreCase> cases = StoreCases();
  std::vector<WineReading> readings;
  for (size_t i = 0; i < cases.size(); ++i) {
    const StoreCase& c = cases[i];
    const std::filesystem::path file = FileOf("wine", i);
    wine_.Set(file, kBefore, kLessons, kNeighbourLessons);
    wine_.Set(file, kBefore, kDone, "0");
    wine_.Set(file, c.task, kLessons, c.lessons);
    wine_.Set(file, c.task, kDone, "0,2");
    wine_.Set(file, kAfter, kLessons, kNeighbourLessons);
    wine_.Set(file, kAfter, kDone, "");
    readings.push_back(testing::AskWine(wine_, c.label, file, KeysAround(c.task)));
  }
  RunWine();
  for (const WineReading& reading : readings) ExpectStoreReadsAsWine(wine_, reading);
}

TEST_F(GeneratedStoreTest, EachSideUpdatesWhatTheOtherWrote) {
  const std::vector<StoreCase> cases = StoreCases();
  // First the store writes the "store" files and Wine the "wine" files; then each side changes some keys
  // of the other's files, and both read them; then the first writer changes some more.
  for (size_t i = 0; i < cases.size(); ++i) {
    const StoreCase& c = cases[i];
    const TaskStore store = WrittenByTheStore(c, i);
    wine_.Set(store.StorePath(), c.task, kDone, "1");
    wine_.Set(store.StorePath(), kAfter, kLessons, c.lessons);

    const std::filesystem::path file = FileOf("wine", i);
    wine_.Set(file, kBefore, kLessons, kNeighbourLessons);
    wine_.Set(file, c.task, kLessons, c.lessons);
    wine_.Set(file, c.task, kDone, "0,2");
    wine_.Set(file, kAfter, kLessons, kNeighbourLessons);
  }
  std::vector<WineReading> readings;
  for (size_t i = 0; i < cases.size(); ++i) {
    readings.push_back(testing::AskWine(wine_, cases[i].label + " (updated by Wine)", FileOf("store", i),
                                        KeysAround(cases[i].task)));
  }
  RunWine();
  for (const WineReading& reading : readings) ExpectStoreReadsAsWine(wine_, reading);

  testing::WineProfileBatch again;
  readings.clear();
  for (size_t i = 0; i < cases.size(); ++i) {
    const StoreCase& c = cases[i];
    const std::filesystem::path file = FileOf("wine", i);
    EXPECT_TRUE(testing::WriteValue(file, c.task, kDone, "1")) << c.label;
    EXPECT_TRUE(testing::WriteValue(file, kAfter, kLessons, c.lessons)) << c.label;
    EXPECT_TRUE(testing::WriteValue(file, kBefore, kDone, "0")) << c.label;
    again.Set(file, kAfter, kDone, "1");
    readings.push_back(
        testing::AskWine(again, c.label + " (updated by the store)", file, KeysAround(c.task)));

    EXPECT_TRUE(testing::WriteTask(TaskStore(FileOf("store", i)), c.task, c.lessons, "2")) << c.label;
    readings.push_back(
        testing::AskWine(again, c.label + " (updated by both)", FileOf("store", i), KeysAround(c.task)));
  }
  ASSERT_TRUE(again.Run()) << again.Error();
  for (const WineReading& reading : readings) ExpectStoreReadsAsWine(again, reading);
}

TEST_F(GeneratedStoreTest, ManySectionsReadAlike) {
  constexpr int kTasks = 300;
  std::vector<Text> tasks;
  for (int i = 0; i < kTasks; ++i) tasks.push_back(Gbk(u8"课程") + std::to_string(i));
  const std::filesystem::path storeFile = folder_ / "store.ini";
  const std::filesystem::path wineFile = folder_ / "wine.ini";
  const TaskStore store(storeFile);
  for (const Text& task : tasks) {
    ASSERT_TRUE(testing::WriteTask(store, task, task + "|" + kNeighbourLessons, "1"));
    wine_.Set(wineFile, task, kLessons, task + "|" + kNeighbourLessons);
    wine_.Set(wineFile, task, kDone, "1");
  }
  const std::vector<WineReading> readings = {
      testing::AskWine(wine_, "written by the store", storeFile, EveryKeyOf(tasks, {kLessons, kDone})),
      testing::AskWine(wine_, "written by Wine", wineFile, EveryKeyOf(tasks, {kLessons, kDone})),
  };
  RunWine();
  for (const WineReading& reading : readings) ExpectStoreReadsAsWine(wine_, reading);
  EXPECT_EQ(TaskStore::ListTaskNames(wineFile), tasks);
  // The same writes into a new file make the same bytes on both sides.
  const std::string storeBytes = testing::ReadBytes(storeFile);
  const std::string wineBytes = testing::ReadBytes(wineFile);
  EXPECT_TRUE(storeBytes == wineBytes)
      << "the files differ: " << storeBytes.size() << " and " << wineBytes.size() << " bytes, beginning "
      << Shown(storeBytes) << " and " << Shown(wineBytes);
}

// Section names match as the profile functions match them: ASCII letters in either case, other letters
// (full-width, Greek, Cyrillic, Roman numerals) only as they are.
TEST_F(GeneratedStoreTest, SectionNamesMatchAsTheProfileFunctionsMatchThem) {
  const std::vector<std::pair<Text, Text>> spellings = {
      {"abc", "ABC"},
      {Gbk(u8"语法Grammar"), Gbk(u8"语法gRAMMAR")},
      {Gbk(u8"Ａ"), Gbk(u8"ａ")},
      {Gbk(u8"Α"), Gbk(u8"α")},
      {Gbk(u8"А"), Gbk(u8"а")},
      {Gbk(u8"Ⅰ"), Gbk(u8"ⅰ")},
  };
  // The store writes one spelling and Wine the other into the "store" files; the other way round into the
  // "wine" files.
  for (size_t i = 0; i < spellings.size(); ++i) {
    const auto& [first, second] = spellings[i];
    ASSERT_TRUE(testing::WriteTask(TaskStore(FileOf("store", i)), first, "1", "0"));
    wine_.Set(FileOf("store", i), second, kLessons, "2");
    wine_.Set(FileOf("wine", i), first, kLessons, "1");
    wine_.Set(FileOf("wine", i), first, kDone, "0");
  }
  RunWine();
  testing::WineProfileBatch again;
  std::vector<WineReading> readings;
  for (size_t i = 0; i < spellings.size(); ++i) {
    const auto& [first, second] = spellings[i];
    EXPECT_TRUE(testing::WriteValue(FileOf("wine", i), second, kLessons, "2"));
    const std::string label = Shown(first) + " and " + Shown(second);
    for (const std::string name : {"store", "wine"}) {
      readings.push_back(testing::AskWine(again, label + " in the " + name + " file", FileOf(name, i),
                                          EveryKeyOf({first, second}, {kLessons, kDone})));
    }
  }
  ASSERT_TRUE(again.Run()) << again.Error();
  for (const WineReading& reading : readings) ExpectStoreReadsAsWine(again, reading);
}

// The one deliberate difference in values: a program reading with GetPrivateProfileStringA into a buffer
// of 10,240 bytes gets at most 10,239 of a long value, while the store reads it whole.
TEST_F(GeneratedStoreTest, LongValuesAreNotCutWhereAReadIntoATenKilobyteBufferCutsThem) {
  const Text lessons = testing::LongLessonList(12000);
  const TaskStore store(folder_ / "store.ini");
  ASSERT_TRUE(testing::WriteTask(store, kBefore, lessons, "0"));
  const size_t cut = wine_.Get(store.StorePath(), kBefore, kLessons, 10240);
  const size_t whole = wine_.Get(store.StorePath(), kBefore, kLessons);
  RunWine();

  const Text& cutRead = wine_.Result(cut).bytes;
  EXPECT_LE(cutRead.size(), 10239u);
  EXPECT_GE(cutRead.size(), 10238u);
  EXPECT_EQ(cutRead, lessons.substr(0, cutRead.size()));
  EXPECT_EQ(wine_.Result(whole).bytes, lessons);
  EXPECT_EQ(testing::ReadValue(store.StorePath(), kBefore, kLessons), lessons);
}

}  // namespace
}  // namespace quorlin
