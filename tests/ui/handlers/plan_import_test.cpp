/*
 * Drives ImportPlan, which shows a warning, takes a path from the dialogs, reads the plan and
 * writes it to the store, always ending its log text with the restart advice. The task name is the
 * file's stem, trimmed. Lessons come from lines, or from a .md file's list items together with
 * their ticks, chapters and links. A stored task whose name matches ignoring case, or a renamed
 * task that shares lessons, is updated after a preview the dialogs confirm, and kept lessons keep
 * their ticks. Each name is listed once and the chart is refreshed. The selection stays, but an
 * updated task that is shown shows its new rows at once.
 */
#include "ui/handlers/plan_import.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"
#include "ui/handlers/checklist.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::FakeMainView;
using testing::Gbk;
using testing::ReadBytes;
using testing::Utf8;

// The lesson and completion keys as GBK bytes, used for reading values and for searching the raw
// store file.
const Text kLessonKey = Gbk(u8"目录");
const Text kCompletionKey = Gbk(u8"已完成");

// A fresh run directory for the store and a folder for plan files, removed afterwards.
class ImportPlanTest : public ::testing::Test {
 protected:
  // The folders are made before the store is emplaced, which is why the store is held in an
  // optional.
  ImportPlanTest() {
    fs::create_directory(root_ / "run");
    fs::create_directory(root_ / "plans");
    store_.emplace(StoreFileIn(root_ / "run"));
  }

  const TaskStore& store() const { return *store_; }

  // The file is written in binary so that CRLF, zero bytes and UTF-16 reach it exactly as given.
  fs::path WritePlan(const char8_t* fileName, std::string_view bytes) {
    fs::path path = root_ / "plans" / fs::path(fileName);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // The same path without writing, for a file that must be missing or is imported again.
  fs::path PlanPath(const char8_t* fileName) const { return root_ / "plans" / fs::path(fileName); }

  // Imports `path`, confirmed in the dialog, and returns what the import appended to the log.
  std::string Import(const fs::path& path) {
    // The fake dialog hands this path back as the confirmed choice.
    dialogs.setNextFileName(path);
    size_t before = view.log.size();
    ImportPlan(view, dialogs, PlanBook(store()), view.SelectedTaskText());
    return view.log.substr(before);
  }

  FakeMainView view;
  FakeDialogs dialogs;

 private:
  testing::TempFolder root_;
  std::optional<TaskStore> store_;
};

const Text kWarning{texts::kImportWarning};
const Text kReading{texts::kReading};
const Text kReadOk{texts::kReadOk};
const Text kRestart{texts::kRestartAdvice};

TEST_F(ImportPlanTest, WritesTheTaskListsItAndRefreshesTheChart) {
  // One task already half done, so that the refreshed chart shows the new lessons counted.
  ASSERT_TRUE(testing::WriteLessonList(store(), "old", "a|b"));
  ASSERT_TRUE(testing::WriteCompletionList(store(), "old", "0"));
  view.items.push_back("old");
  view.rows = {"a", "b"};
  view.label = "50%";

  // A UTF-8 file with a byte-order mark and CRLF line ends; its stem becomes the task name.
  fs::path path = WritePlan(u8"英语语法.txt", "\xEF\xBB\xBF第1课 时态\r\n第2课 从句\r\n");
  std::string appended = Import(path);

  const Text name = Gbk(u8"英语语法");
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{kWarning});
  EXPECT_EQ(appended, kReading + kReadOk + kRestart) << Utf8(appended);
  EXPECT_EQ(testing::ReadValue(store().StorePath(), name, kLessonKey), Gbk(u8"第1课 时态|第2课 从句"));
  // The new task follows the existing one in store order.
  EXPECT_EQ(TaskStore::ListTaskNames(store().StorePath()), (std::vector<Text>{"old", name}));
  // The new section holds both keys, the lesson list first and an empty completion list.
  std::string file = ReadBytes(store().StorePath());
  // The search starts at the new section's header, so keys of the earlier task are not matched.
  size_t section = file.find("[" + name + "]");
  ASSERT_NE(section, std::string::npos);
  EXPECT_LT(file.find(kLessonKey + "=", section), file.find(kCompletionKey + "=\r\n", section));
  EXPECT_NE(file.find(kCompletionKey + "=\r\n", section), std::string::npos);

  // The placeholder stays first, and the new name follows the existing entries.
  EXPECT_EQ(view.items, (std::vector<Text>{Text(texts::kTaskPlaceholder), "old", name}));
  EXPECT_EQ(view.chart, 25);  // 1 of 4 lessons
  EXPECT_EQ(view.chartSets, 1);
  // The new task is not chosen: the checklist and the label keep what they showed.
  EXPECT_EQ(view.selected, 0);
  EXPECT_EQ(view.rows, (std::vector<Text>{"a", "b"}));
  EXPECT_EQ(view.label, "50%");
}

// With no file name set, the fake dialog returns nothing, which reads as a cancel. The warning
// still shows, but the store is not created and the chart is not touched.
TEST_F(ImportPlanTest, CancellingAppendsOnlyTheRestartAdviceAndWritesNothing) {
  const std::string log = view.log;
  ImportPlan(view, dialogs, PlanBook(store()), view.SelectedTaskText());
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{kWarning});
  EXPECT_EQ(view.log, log + Text(texts::kRestartAdvice));
  EXPECT_FALSE(TaskStore::Exists(store().StorePath()));
  EXPECT_EQ(view.items.size(), 1u);
  EXPECT_EQ(view.chartSets, 0);
  EXPECT_EQ(view.dialogFileName, fs::path());
}

TEST_F(ImportPlanTest, AFailedImportWritesNothingAndSaysWhy) {
  const Text unreadable{texts::kImportUnreadable};
  const Text tooLarge{texts::kImportTooLarge};
  const Text noName{texts::kNoTaskName};
  const Text notWritten{texts::kImportWriteFailed};
  // Each case fails at a different step. A vanished or oversized file fails before reading, so no
  // reading line appears; 64 MiB plus one byte, 67108865, is over the limit. A name without an
  // ASCII extension gives no task name, and a folder at the store path makes the write fail.
  const struct {
    const char* what;
    const char8_t* fileName;
    bool create;          // write the file (else it vanished before it could be read)
    uintmax_t size;       // zero bytes appended up to this size
    bool storeIsAFolder;  // a folder in the store's place makes every write fail
    std::string appended;
  } cases[] = {
      {"a vanished file", u8"gone.txt", false, 0, false, unreadable + kRestart},
      {"a file over 64 MiB", u8"big.txt", true, (64u << 20) + 1, false, tooLarge + kRestart},
      {"no extension", u8"README", true, 0, false, kReading + noName + kRestart},
      {"an extension that is not ASCII", u8"计划.文本", true, 0, false, kReading + noName + kRestart},
      {"a store that cannot be written", u8"plan.txt", true, 0, true, kReading + notWritten + kRestart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMainView fresh;
    // Each case starts from a fresh view, so its log and list hold only that import.
    view = fresh;
    fs::path path = PlanPath(c.fileName);
    if (c.create) {
      WritePlan(c.fileName, "a\r\nb\r\n");
      if (c.size) fs::resize_file(path, c.size);
    }
    if (c.storeIsAFolder) fs::create_directory(store().StorePath());

    std::string appended = Import(path);
    EXPECT_EQ(appended, c.appended) << Utf8(appended);
    EXPECT_EQ(view.items.size(), 1u);
    EXPECT_TRUE(TaskStore::ListTaskNames(store().StorePath()).empty());
    if (!c.storeIsAFolder) {
      EXPECT_FALSE(TaskStore::Exists(store().StorePath()));
    }
    EXPECT_EQ(view.dialogFileName, path);  // the dialog keeps the confirmed path whatever came of it
    // The folder and the plan are removed so the next case finds the store path and the plan name
    // free.
    if (c.storeIsAFolder) fs::remove(store().StorePath());
    fs::remove(path);
  }
}

TEST_F(ImportPlanTest, KeepsEveryCharacterOrRefusesAndNotesTextLeftOutAfterAZeroByte) {
  using namespace std::string_literals;
  const Text unkeepable{texts::kUnkeepable};
  // In "a\r\nb\0c" the zero byte sits at index 4, reported counting from 1 as the fifth byte, and
  // "c" is dropped. The cut case keeps 15 of the text's 16 bytes, so the last character of the
  // second lesson is lost and noted. Zero bytes that only follow the text need no note, and bytes
  // with a zero after each ASCII character read as UTF-16. Characters the store cannot keep are
  // listed as code points, the name's before the lessons', and nothing is written.
  const struct {
    const char* what;
    const char8_t* fileName;
    std::string plan;
    std::string appended;
    const char8_t* lessons;  // the task's lessons, or nullptr when nothing may be written
  } cases[] = {
      {"characters GBK lacks in the name and the lessons", u8"学😀习 한.txt", "第1课😀\r\n𠀀\r\n",
       kReading + kReadOk + kRestart, u8"第1课😀|𠀀"},
      {"text after a zero byte", u8"cut.txt", "a\r\nb\0c"s,
       kReading + kReadOk + Gbk(u8"\r\n注意：计划文件第5字节为空字符，其后内容未导入") + kRestart, u8"a|b"},
      {"UTF-8 cut in its last character", u8"short.txt", std::string("第1课\r\n第2课").substr(0, 15),
       kReading + kReadOk + Text(texts::kLastCharacterCut) + kRestart, u8"第1课|第2"},
      {"zero bytes only after the text", u8"padded.txt", "a\r\nb\0\0\0"s, kReading + kReadOk + kRestart,
       u8"a|b"},
      {"UTF-16 without a mark", u8"wide.txt", "a\0\r\0\n\0b\0"s, kReading + kReadOk + kRestart, u8"a|b"},
      {"lessons the store cannot keep", u8"pinyin.txt", "ǹ\r\nḿ ǹ",
       kReading + unkeepable + "U+01F9 U+1E3F" + kRestart, nullptr},
      {"a name the store cannot keep", u8"ḿ.txt", "ǹ", kReading + unkeepable + "U+1E3F U+01F9" + kRestart,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeMainView fresh;
    view = fresh;
    // The store before this case, compared afterwards when nothing may be written.
    const std::string storeBefore = ReadBytes(store().StorePath());
    fs::path path = WritePlan(c.fileName, c.plan);
    std::string appended = Import(path);
    EXPECT_EQ(appended, c.appended) << Utf8(appended);
    if (c.lessons) {
      // The name comes out whole: a character GBK lacks no longer becomes a '?' that cuts it.
      const Text name = Gbk(path.stem().u8string());
      EXPECT_EQ(view.items.back(), name) << Utf8(view.items.back());
      EXPECT_EQ(testing::ReadValue(store().StorePath(), name, kLessonKey), Gbk(c.lessons));
    } else {
      EXPECT_EQ(view.items.size(), 1u);
      EXPECT_EQ(ReadBytes(store().StorePath()), storeBefore);
    }
  }
}

TEST_F(ImportPlanTest, AFolderIsNoPlan) {
  fs::path folder = PlanPath(u8"folder.txt");
  fs::create_directory(folder);
  EXPECT_EQ(Import(folder), Text(texts::kImportUnreadable) + kRestart);
  EXPECT_FALSE(TaskStore::Exists(store().StorePath()));
}

// 64 << 20 is 67108864 bytes, the limit itself, which is still accepted, unlike the one byte more
// refused above.
TEST_F(ImportPlanTest, APlanOfExactly64MiBIsImported) {
  fs::path path = WritePlan(u8"full.txt", "");
  fs::resize_file(path, 64u << 20);  // all zero bytes: the plan ends at once and has no lessons
  EXPECT_EQ(Import(path), kReading + kReadOk + kRestart);
  EXPECT_EQ(TaskStore::ListTaskNames(store().StorePath()), std::vector<Text>{"full"});
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "full", kLessonKey), "");
}

// The stored lessons are x|y|z with 0 and 2 ticked, and the file brings x|b|z. x and z stay at
// positions 0 and 2 and keep their ticks, y at 1 is removed and b is new. That gives kept 2, new 1
// and removed 1, and completion stays "0,2".
TEST_F(ImportPlanTest, ReimportingKeepsTheTicksOfTheLessonsKeptAndListsTheNameOnce) {
  ASSERT_TRUE(testing::WriteLessonList(store(), "plan", "x|y|z"));
  ASSERT_TRUE(testing::WriteCompletionList(store(), "plan", "0,2"));
  ASSERT_TRUE(testing::WriteLessonList(store(), "later", "l"));
  view.items.push_back("plan");
  view.items.push_back("later");

  const Text updated = Gbk(u8"\r\n已更新任务《plan》 保留:2 新增:1 删除:1");
  EXPECT_EQ(Import(WritePlan(u8"plan.txt", "x\nb\nz\n")), kReading + kReadOk + updated + kRestart);
  EXPECT_EQ(dialogs.updatedTasks, std::vector<std::string>{"plan"});
  ASSERT_TRUE(dialogs.lastPreview);
  EXPECT_EQ(dialogs.lastPreview->match.removed, std::vector<int>{1});
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "plan", kLessonKey), "x|b|z");
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "plan", kCompletionKey), "0,2");
  EXPECT_EQ(TaskStore::ListTaskNames(store().StorePath()), (std::vector<Text>{"plan", "later"}));
  EXPECT_EQ(view.items, (std::vector<Text>{Text(texts::kTaskPlaceholder), "plan", "later"}));
  EXPECT_EQ(view.chartSets, 1);

  // Imported twice in one run: still listed once.
  Import(WritePlan(u8"new.txt", "n"));
  Import(PlanPath(u8"new.txt"));
  EXPECT_EQ(view.items, (std::vector<Text>{Text(texts::kTaskPlaceholder), "plan", "later", "new"}));
}

// A checklist re-imported over its task sets the ticks as the file has them; the preview carries them.
TEST_F(ImportPlanTest, ReimportingAChecklistTakesItsTicks) {
  // The stored ticks "0,1" give way to the file's: y and z are ticked, so completion becomes
  // "1,2".
  ASSERT_TRUE(testing::WriteTask(store(), "plan", "x|y|z", "0,1"));
  view.items.push_back("plan");
  const Text updated = Gbk(u8"\r\n已更新任务《plan》 保留:3 新增:0 删除:0");
  EXPECT_EQ(Import(WritePlan(u8"plan.md", "## plan\r\n\r\n- [ ] x\r\n- [x] y\r\n- [x] z\r\n")),
            kReading + kReadOk + updated + kRestart);
  ASSERT_TRUE(dialogs.lastPreview);
  EXPECT_EQ(dialogs.lastPreview->newTicked, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "plan", kCompletionKey), "1,2");
}

// A .md without list items is read as plain lines and says so; lines that hold no lesson are counted, and
// a "|" in an item becomes "｜" rather than refusing the plan. Chapters and links are kept with the lessons.
TEST_F(ImportPlanTest, AMarkdownFileSaysHowItWasRead) {
  EXPECT_EQ(Import(WritePlan(u8"notes.md", "a\nb\n")), kReading + kReadOk + Text(texts::kNoItems) + kRestart);
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "notes", kLessonKey), "a|b");
  // Only list items outside the code fence become lessons: a｜b, c and d, so e is not a lesson.
  // Chapter one starts at lesson 0 and chapter two at lesson 2. The link belongs to lesson 1,
  // whose link text c becomes the lesson. Only a is ticked, which gives "0".
  EXPECT_EQ(Import(WritePlan(u8"guide.md",
                             "# t\n\nprose\n\n## one\n\n- [x] a|b\n- [ ] [c](https://e.com/c)\n"
                             "\n## two\n\n- [ ] d\n\n```\n- [ ] e\n```\n")),
            kReading + kReadOk + Gbk(u8"\r\n注意：4行不是课程，已略过") +
                Gbk(u8"\r\n注意：1项课程中的“|”已改为“｜”") + kRestart);
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "guide", kLessonKey), Gbk(u8"a｜b|c|d"));
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "guide", kCompletionKey), "0");
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "guide", kChapterListKey), "0:one|2:two");
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "guide", kLinkListKey), "1:https://e.com/c");
}

// Re-importing refreshes the chapters and links, and empties those the file no longer has.
TEST_F(ImportPlanTest, ReimportingAMarkdownPlanRefreshesItsChaptersAndLinks) {
  // The stored chapter and link both sit at lesson 0. The file puts chapter new before lesson 1
  // and links lesson 2, replacing both, and a later file with neither empties both keys.
  ASSERT_TRUE(testing::WriteTask(store(), "plan", "x|y|z", "0"));
  ASSERT_TRUE(testing::WriteValue(store().StorePath(), "plan", kChapterListKey, "0:old"));
  ASSERT_TRUE(testing::WriteValue(store().StorePath(), "plan", kLinkListKey, "0:https://e.com/x"));
  view.items.push_back("plan");
  Import(WritePlan(u8"plan.md", "- [x] x\n\n## new\n\n- [ ] y\n- [ ] [z](https://e.com/z)\n"));
  ASSERT_TRUE(dialogs.lastPreview);
  EXPECT_EQ(dialogs.lastPreview->oldOutline.chapters, (std::vector<Chapter>{{0, "old"}}));
  EXPECT_EQ(dialogs.lastPreview->newOutline.chapters, (std::vector<Chapter>{{1, "new"}}));
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "plan", kChapterListKey), "1:new");
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "plan", kLinkListKey), "2:https://e.com/z");
  Import(WritePlan(u8"plan.md", "- [x] x\n- [ ] y\n"));
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "plan", kChapterListKey), "");
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "plan", kLinkListKey), "");
}

// Answering no to the update preview stops before any write. The log shows the cancel instead of
// the read-ok line, and the store's bytes are unchanged.
TEST_F(ImportPlanTest, ACancelledUpdateChangesNothing) {
  ASSERT_TRUE(testing::WriteTask(store(), "plan", "x|y|z", "0,2"));
  view.items.push_back("plan");
  const std::string before = ReadBytes(store().StorePath());
  dialogs.updateAnswers = {false};
  EXPECT_EQ(Import(WritePlan(u8"plan.txt", "a\n")),
            kReading + Gbk(u8"\r\n已取消更新任务《plan》") + kRestart);
  EXPECT_EQ(ReadBytes(store().StorePath()), before);
}

// Task plan has x|y with y ticked and is shown. The file brings y|w, so y keeps its tick at its
// new position 0. The shown rows, ticks and label (1 of 2, 50%) change at once.
TEST_F(ImportPlanTest, UpdatingTheShownTaskShowsItsNewRowsAtOnce) {
  ASSERT_TRUE(testing::WriteTask(store(), "plan", "x|y", "1"));
  view.items.push_back("plan");
  view.selected = 1;
  ChooseTask(view, PlanBook(store()), "plan");
  Import(WritePlan(u8"plan.txt", "y\nw\n"));
  EXPECT_EQ(view.rows, (std::vector<Text>{"y", "w"}));
  EXPECT_EQ(view.Ticks(), (std::vector<bool>{true, false}));
  EXPECT_EQ(view.label, "50%");
}

// PLAN matches Plan when letter case is ignored, so the stored name is kept and no second task is
// made. y is kept, w is new and x is removed, hence 1, 1 and 1.
TEST_F(ImportPlanTest, APlanNamedLikeATaskButForLetterCaseUpdatesThatTask) {
  ASSERT_TRUE(testing::WriteTask(store(), "Plan", "x|y", "1"));
  view.items.push_back("Plan");
  view.selected = 1;
  ChooseTask(view, PlanBook(store()), "Plan");

  const std::string log = Import(WritePlan(u8"PLAN.txt", "y\nw\n"));
  EXPECT_TRUE(log.starts_with(kReading + kReadOk + Gbk(u8"\r\n已更新任务《Plan》 保留:1 新增:1 删除:1")))
      << Utf8(log);
  EXPECT_EQ(dialogs.updatedTasks, std::vector<std::string>{"Plan"});
  EXPECT_EQ(TaskStore::ListTaskNames(store().StorePath()), std::vector<Text>{"Plan"});
  EXPECT_EQ(view.items, (std::vector<Text>{Text(texts::kTaskPlaceholder), "Plan"}));
  EXPECT_EQ(view.rows, (std::vector<Text>{"y", "w"}));
  EXPECT_EQ(view.Ticks(), (std::vector<bool>{true, false}));
}

// A plan renamed in the app is updated by its file's import when they share lessons, and only then.
TEST_F(ImportPlanTest, ThePlanOfARenamedFileIsUpdatedWhenItsLessonsMatch) {
  // After the rename no task is named grammar, yet grammar.txt shares x and y with English, so
  // English is updated. Two lessons are kept, z is new, and completion "1" stays on y.
  ASSERT_TRUE(testing::WriteTask(store(), "grammar", "x|y", "1"));
  ASSERT_EQ(PlanBook(store()).Rename("grammar", "English").outcome, RenameOutcome::Renamed);
  view.items.push_back("English");

  const std::string log = Import(WritePlan(u8"grammar.txt", "x\ny\nz\n"));
  EXPECT_TRUE(log.starts_with(kReading + kReadOk + Gbk(u8"\r\n已更新任务《English》 保留:2 新增:1 删除:0")))
      << Utf8(log);
  EXPECT_EQ(dialogs.updatedTasks, std::vector<std::string>{"English"});
  ASSERT_TRUE(dialogs.lastPreview);
  EXPECT_EQ(dialogs.lastPreview->importedAs, Text("grammar"));
  EXPECT_EQ(TaskStore::ListTaskNames(store().StorePath()), std::vector<Text>{"English"});
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "English", kCompletionKey), "1");

  // A file of that name whose lessons are all others is another plan.
  Import(WritePlan(u8"grammar.txt", "a\nb\n"));
  EXPECT_EQ(dialogs.updatedTasks, std::vector<std::string>{"English"});
  EXPECT_EQ(TaskStore::ListTaskNames(store().StorePath()), (std::vector<Text>{"English", "grammar"}));
}

// An imported task named like the placeholder is added as a further entry, not taken for the
// placeholder.
TEST_F(ImportPlanTest, APlanNamedLikeThePlaceholderIsStillListed) {
  const Text placeholder{texts::kTaskPlaceholder};
  view.items.push_back("other");
  Import(WritePlan(u8"-请选择-.txt", "a"));
  EXPECT_EQ(view.items, (std::vector<Text>{placeholder, "other", placeholder}));
}

TEST_F(ImportPlanTest, TheDialogOffersTheLastConfirmedPath) {
  fs::path first = WritePlan(u8"一.txt", "a");
  fs::path second = WritePlan(u8"二.txt", "b");
  Import(first);
  ImportPlan(view, dialogs, PlanBook(store()), view.SelectedTaskText());  // cancelled
  Import(second);
  ImportPlan(view, dialogs, PlanBook(store()), view.SelectedTaskText());  // cancelled
  // Each opening of the dialog offers the last confirmed path: empty at first, then first for both
  // the cancel and the next import, then second.
  EXPECT_EQ(dialogs.offeredFileNames, (std::vector<fs::path>{fs::path(), first, first, second}));
  EXPECT_EQ(view.dialogFileName, second);
}

// The name is the file's stem only. The folder name is ignored, and the stem keeps its inner dot,
// ".v2".
TEST_F(ImportPlanTest, TakesTheTaskNameFromTheFileNameWhateverItsFolder) {
  fs::create_directory(PlanPath(u8"课程 (旧)"));
  Import(WritePlan(u8"课程 (旧)/高等数学.v2.txt", "x"));
  EXPECT_EQ(TaskStore::ListTaskNames(store().StorePath()), std::vector<Text>{Gbk(u8"高等数学.v2")});
}

TEST_F(ImportPlanTest, ListsTheNameWithoutBlanksAroundIt) {
  ASSERT_TRUE(testing::WriteLessonList(store(), "plan", "x"));
  view.items.push_back("plan");
  // " plan .txt" trims to plan, the existing task, so its lessons become "a" and it is not listed
  // twice.
  Import(WritePlan(u8" plan .txt", "a"));
  EXPECT_EQ(view.items, (std::vector<Text>{Text(texts::kTaskPlaceholder), "plan"}));
  EXPECT_EQ(testing::ReadValue(store().StorePath(), "plan", kLessonKey), "a");

  // Nothing but blanks is no name at all.
  EXPECT_EQ(Import(WritePlan(u8"  .txt", "a")), kReading + Text(texts::kNoTaskName) + kRestart);
}

TEST_F(ImportPlanTest, AFileNamedInGbkKeepsItsName) {
  // A file copied from a Chinese Windows system may carry its GBK name unchanged.
  const Text name = Gbk(u8"计划");
  std::string fileName = name + ".txt";
  // The path is built from the GBK bytes of the name rather than from UTF-8, and the task takes
  // those same bytes as its name.
  fs::path path = PlanPath(u8"") / fs::path(fileName);
  std::ofstream(path, std::ios::binary) << "a";
  Import(path);
  EXPECT_EQ(TaskStore::ListTaskNames(store().StorePath()), std::vector<Text>{name});
  EXPECT_EQ(view.items.back(), name);
}

}  // namespace
}  // namespace quorlin
