/*
 * Drives the checklist handlers through the ProgressTest fixture's recording view, store and plan
 * book, storing tasks with AddTask and selecting one with Choose. ChooseTask and FillChecklist
 * turn a lesson list and a completion list into rows and ticks, and ChooseTask also sets the
 * label, progress bar and chart. SaveChecklist writes the ticked rows back, appends a reading line
 * and a saved or failed message, and refreshes every display even after a failed write. Ticks
 * changed only in the view are lost when a task is chosen again.
 */
#include "ui/handlers/checklist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "progress_fixture.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

using testing::Gbk;
using testing::Lessons;
using ChecklistTest = testing::ProgressTest;

// Reads the file in binary so every byte compares exactly; a file that cannot be opened yields
// empty text.
Text FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Completion "0,2" ticks 2 of 3 rows, which is 66.67: the label and chart show it rounded to one
// decimal, "66.7%" and 66.7, while the bar takes the whole number 66.
TEST_F(ChecklistTest, ChoosingATaskShowsItsLessonsInOrderWithTheStoredTicks) {
  AddTask(Gbk(u8"英语语法"), Gbk(u8"第1课 时态|第2课 从句|第3课 虚拟语气"), "0,2");
  Choose(Gbk(u8"英语语法"));
  ChooseTask(view, book, view.SelectedTaskText());
  EXPECT_EQ(view.rows,
            (std::vector<Text>{Gbk(u8"第1课 时态"), Gbk(u8"第2课 从句"), Gbk(u8"第3课 虚拟语气")}));
  EXPECT_EQ(view.Ticks(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(view.showRowsCalls, 1);
  EXPECT_EQ(view.label, "66.7%");
  EXPECT_EQ(view.progress, 66);
  EXPECT_EQ(view.chart, 66.7);
}

// Each case is a completion list for three rows. Empty entries and repeated indexes change
// nothing, and indexes 3 and 5 lie past the last row. -1 ticks every row, even beside another
// index, while -2 ticks none. A leading space still reads as 1, and a number too large to hold
// ticks nothing.
TEST_F(ChecklistTest, TicksTheRowsTheCompletionListNames) {
  const struct {
    const char* completion;
    std::vector<bool> ticks;
  } cases[] = {
      {"", {false, false, false}},    {"0,2,", {true, false, true}},          {"0,,2", {true, false, true}},
      {"2,0,2", {true, false, true}}, {"5", {false, false, false}},           {"3", {false, false, false}},
      {"-1", {true, true, true}},     {"-2", {false, false, false}},          {"1,-1", {true, true, true}},
      {" 1", {false, true, false}},   {"99999999999", {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completion);
    AddTask("t", "a|b|c", c.completion);
    Choose("t");
    // The loaded plan is handed over directly, so only the turning of lessons and completion into
    // rows and ticks is checked.
    FillChecklist(view, book.Load("t"));
    EXPECT_EQ(view.rows, (std::vector<Text>{"a", "b", "c"}));
    EXPECT_EQ(view.Ticks(), c.ticks);
  }
}

// An empty lesson between two separators still makes a row, and completion "1" ticks it.
TEST_F(ChecklistTest, EmptyLessonsGiveRowsWithEmptyText) {
  AddTask("t", "a||b", "1");
  FillChecklist(view, book.Load("t"));
  EXPECT_EQ(view.rows, (std::vector<Text>{"a", "", "b"}));
  EXPECT_EQ(view.Ticks(), (std::vector<bool>{false, true, false}));
}

TEST_F(ChecklistTest, ChoosingAgainDropsUnsavedTicks) {
  AddTask("t", "a|b|c", "0");
  Choose("t");
  ChooseTask(view, book, view.SelectedTaskText());
  view.Tick(0, false);
  view.Tick(2, true);
  // Choosing again reloads from the store, which drops the unsaved untick of row 0 and the unsaved
  // tick of row 2.
  ChooseTask(view, book, view.SelectedTaskText());
  EXPECT_EQ(view.Ticks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(StoredCompletion("t"), "0");
}

TEST_F(ChecklistTest, PlaceholderReadsAsATaskWithoutLessons) {
  AddTask("t", "a|b|c", "0");
  Choose("t");
  ChooseTask(view, book, view.SelectedTaskText());
  view.selected = 0;
  view.appends.clear();
  const int chartSets = view.chartSets;
  ChooseTask(view, book, view.SelectedTaskText());
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(view.label, "0%");
  EXPECT_EQ(view.progress, 0);
  EXPECT_EQ(view.appends, (std::vector<Text>{Gbk(u8"\r\n正在读取：《-请选择-》 共:0 已完成0\r\n")}));
  EXPECT_EQ(view.chartSets, chartSets + 1);
  // The chart shows progress over the whole store. Task t has 1 of 3 lessons done, so the chart
  // reads 33.3 even though the placeholder's label reads 0%.
  EXPECT_EQ(view.chart, 33.3);
}

TEST_F(ChecklistTest, PlaceholderNamedTaskIsShownLikeAnyOther) {
  AddTask(Text(texts::kTaskPlaceholder), "a|b", "1");
  view.selected = 0;
  // ChooseTask goes by the entry's text, so index 0 finds the task named like the placeholder;
  // with 1 of 2 ticked it shows 50%.
  ChooseTask(view, book, view.SelectedTaskText());
  EXPECT_EQ(view.rows, (std::vector<Text>{"a", "b"}));
  EXPECT_EQ(view.label, "50%");
}

TEST_F(ChecklistTest, SaveStoresTheTickedRowsAndRefreshesEveryDisplay) {
  AddTask(Gbk(u8"英语语法"), "a|b|c", "");
  Choose(Gbk(u8"英语语法"));
  ChooseTask(view, book, view.SelectedTaskText());
  view.Tick(0, true);
  view.Tick(2, true);
  view.appends.clear();
  SaveChecklist(view, dialogs, book, view.SelectedTaskText(), view.Changes());
  EXPECT_EQ(StoredCompletion(Gbk(u8"英语语法")), "0,2");
  EXPECT_EQ(view.appends,
            (std::vector<Text>{Gbk(u8"\r\n正在读取：《英语语法》 共:3 已完成2\r\n"), Text(texts::kSaved)}));
  EXPECT_EQ(view.label, "66.7%");
  EXPECT_EQ(view.progress, 66);
  EXPECT_EQ(view.chart, 66.7);
  EXPECT_EQ(view.Ticks(), (std::vector<bool>{true, false, true}));
}

TEST_F(ChecklistTest, SavingWithEveryRowUntickedStoresTheEmptyList) {
  AddTask("t", "a|b|c", "0,2");
  Choose("t");
  ChooseTask(view, book, view.SelectedTaskText());
  view.Tick(0, false);
  view.Tick(2, false);
  view.appends.clear();
  SaveChecklist(view, dialogs, book, view.SelectedTaskText(), view.Changes());
  EXPECT_EQ(StoredCompletion("t"), "");
  EXPECT_EQ(view.label, "0%");
  EXPECT_EQ(view.progress, 0);
  // t is the store's only task, so the chart falls to 0.
  EXPECT_EQ(view.chart, 0);
  EXPECT_EQ(view.appends.back(), Text(texts::kSaved));
  ChooseTask(view, book, view.SelectedTaskText());
  EXPECT_EQ(view.Ticks(), (std::vector<bool>{false, false, false}));
}

TEST_F(ChecklistTest, SavingWithoutRowsWritesNothing) {
  // Without a store, the placeholder chosen.
  SaveChecklist(view, dialogs, book, view.SelectedTaskText(), view.Changes());
  // With the placeholder chosen and no store, success is reported, yet no store file is created.
  EXPECT_FALSE(TaskStore::Exists(store.StorePath()));
  EXPECT_EQ(view.appends.back(), Text(texts::kSaved));
  EXPECT_EQ(view.label, "0%");

  // With a store, a task without lessons chosen.
  AddTask("t", "a|b", "1");
  AddTask("empty", "", "");
  const Text before = FileBytes(store.StorePath());
  Choose("empty");
  ChooseTask(view, book, view.SelectedTaskText());
  SaveChecklist(view, dialogs, book, view.SelectedTaskText(), view.Changes());
  EXPECT_EQ(FileBytes(store.StorePath()), before);
  EXPECT_EQ(view.appends.back(), Text(texts::kSaved));
}

TEST_F(ChecklistTest, FailedSaveIsLoggedAndTheDisplaysStillRefresh) {
  AddTask("t", "a|b|c", "0");
  Choose("t");
  ChooseTask(view, book, view.SelectedTaskText());
  view.Tick(1, true);
  // A directory where the store file was makes every write fail.
  std::filesystem::remove(store.StorePath());
  std::filesystem::create_directory(store.StorePath());
  view.appends.clear();
  const int chartSets = view.chartSets;
  SaveChecklist(view, dialogs, book, view.SelectedTaskText(), view.Changes());
  // The reading line is rebuilt from a store that cannot be read, so it counts 0 lessons and 0
  // done.
  EXPECT_EQ(view.appends,
            (std::vector<Text>{Gbk(u8"\r\n正在读取：《t》 共:0 已完成0\r\n"), Text(texts::kSaveFailed)}));
  EXPECT_EQ(view.log.find(Gbk(u8"保存成功")), Text::npos);
  EXPECT_EQ(view.label, "0%");
  EXPECT_EQ(view.chartSets, chartSets + 1);
  // The unsaved tick on row 1 survives the failure in the view.
  EXPECT_EQ(view.Ticks(), (std::vector<bool>{true, true, false}));
}

// A sync tool replacing the store takes it away or empties it for a moment: a save then fails, writes
// nothing and keeps the rows and their ticks, rather than loading the plan afresh as changed.
TEST_F(ChecklistTest, ASaveWhileTheStoreIsGoneOrEmptyFailsAndKeepsTheTicks) {
  const struct {
    const char* what;
    bool remove;
  } cases[] = {{"gone", true}, {"emptied", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AddTask("t", "a|b|c", "0");
    Choose("t");
    ChooseTask(view, book, view.SelectedTaskText());
    view.Tick(1, true);
    if (c.remove) {
      std::filesystem::remove(store.StorePath());
    } else {
      testing::WriteBytes(store.StorePath(), "");
    }
    dialogs.messages.clear();
    EXPECT_FALSE(SaveChecklist(view, dialogs, book, view.SelectedTaskText(), view.Changes()));
    EXPECT_EQ(view.appends.back(), Text(texts::kSaveFailed));
    // The failure reaches the log only; no dialog is shown.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(view.Ticks(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(TaskStore::Exists(store.StorePath()), !c.remove);
  }
}

// No rows to save and a store that could not be written: no success is reported.
TEST_F(ChecklistTest, SavingWithoutRowsOverAStoreThatCannotBeWrittenFails) {
  std::filesystem::create_directory(store.StorePath());
  SaveChecklist(view, dialogs, book, view.SelectedTaskText(), view.Changes());
  // The save without a store above reports success, but a folder at the store path makes the same
  // save fail.
  EXPECT_EQ(view.appends.back(), Text(texts::kSaveFailed));
}

TEST(SaveChecklist, FailsWhenTheRunDirectoryIsGone) {
  testing::TempFolder dir;
  TaskStore store(StoreFileIn(dir.Path() / "gone"));
  testing::FakeDialogs dialogs;
  testing::RecordingView view;
  // The plan is shown directly, two rows with the first ticked, without reading any store.
  view.ShowPlan(Plan{"", {"a", "b"}, {true, false}, StampOf("a|b"), {}, {}});
  SaveChecklist(view, dialogs, PlanBook(store), view.SelectedTaskText(), view.Changes());
  EXPECT_EQ(view.appends.back(), Text(texts::kSaveFailed));
  // The failed save must not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "gone"));
}

}  // namespace
}  // namespace quorlin
