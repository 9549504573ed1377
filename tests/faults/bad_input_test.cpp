// Bad input of every kind: the app does not crash, the log says what happened, no other task changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "store/task_store.h"
#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/file_faults.h"
#include "support/gbk.h"
#include "support/store_access.h"
#include "support/temp_folder.h"
#include "ui/handlers/checklist.h"
#include "ui/handlers/plan_import.h"

namespace quorlin::testing {
namespace {

// A run directory with a store, a main window and dialogs; 英语语法 is the task that must survive.
struct App {
  // Members are built in declaration order, so the folder must come before the store whose path
  // lies in it, and the store before the book built on it.
  TempFolder folder;
  TaskStore store{StoreFileIn(folder.Path())};
  PlanBook book{store};
  FakeMainView view;
  FakeDialogs dialogs;

  std::filesystem::path Store() const { return store.StorePath(); }
  std::filesystem::path Plan(std::string_view name, std::string_view bytes) const {
    std::filesystem::path path = folder.Path() / "plans";
    std::filesystem::create_directories(path);
    // Going through char8_t makes the path read the name as UTF-8 rather than in the narrow native
    // encoding, so names such as 新计划.txt keep their characters.
    path /= std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
    WriteBytes(path, bytes);
    return path;
  }
  // The task text is stored in GBK, as the view holds it, and the new last row is selected before
  // ChooseTask reads it back from the view.
  void Choose(std::string_view utf8Task) {
    view.items.push_back(Gbk(utf8Task));
    view.selected = static_cast<int>(view.items.size()) - 1;
    ChooseTask(view, book, view.SelectedTaskText());
  }
  void Import(const std::filesystem::path& plan) {
    // Makes the next file dialog return this plan, so ImportPlan runs without a user.
    dialogs.setNextFileName(plan);
    ImportPlan(view, dialogs, book, view.SelectedTaskText());
  }
  // Chooses 英语语法, ticks its second lesson as well and saves.
  void TickAndSave() {
    Choose("英语语法");
    // When the store yields fewer than two rows, the tick is skipped but the save still runs, so
    // every case logs a save outcome.
    if (view.RowCount() > 1) view.Tick(1, true);
    SaveChecklist(view, dialogs, book, view.SelectedTaskText(), view.Changes());
  }
};

// In UTF-8, with CRLF line ends, and converted to GBK before it is written: 英语语法 has three lessons
// with 0 and 2 ticked, and 高等数学 has two lessons with none ticked.
const char* const kTwoTasks =
    "[英语语法]\r\n目录=第1课 时态|第2课 从句|第3课 虚拟语气\r\n已完成=0,2\r\n"
    "[高等数学]\r\n目录=极限|导数\r\n已完成=\r\n";

// prepare runs before the snapshot of the tasks is taken and act runs after it, so only act's
// effects are compared.
struct BadInput {
  const char* name;
  std::function<void(App&)> prepare;
  std::function<void(App&)> act;
  const char* expectedLog;  // the log ends with this (UTF-8)
  // False where act itself ticks 英语语法 or where that task cannot be read at all; 高等数学 is compared
  // in every case.
  bool englishUnchanged;    // 英语语法 keeps its lessons and ticks
  std::function<void(App&)> alsoCheck = nullptr;
};

void TwoTaskStore(App& app) { WriteBytes(app.Store(), Gbk(kTwoTasks)); }

const char* const kSaved = "\r\n保存成功";
const char* const kImported =
    "\r\n——读取成功—— \r\n若出现乱码问题请将txt转为utf_8格式\r\n若导入任务成功  建议重启软件 ";
const char* const kImportWriteFailed = "\r\n——导入失败—— 无法写入配置文件\r\n若导入任务成功  建议重启软件 ";
// A fault that stops the store's write stops the day's copy too, and the action that met it says so last.
const char* const kSaveAndCopyFailed = "\r\n保存失败 无法写入配置文件\r\n每日备份失败 无法写入备份文件夹";
const char* const kImportAndCopyFailed =
    "\r\n——导入失败—— 无法写入配置文件\r\n若导入任务成功  建议重启软件 \r\n每日备份失败 无法写入备份文件夹";

std::vector<BadInput> Cases() {
  // Each act imports the same two-line plan, so only the file name, and therefore the task name,
  // differs between these cases.
  auto importNamed = [](const char* fileName) {
    return [fileName](App& app) { app.Import(app.Plan(fileName, "第一课\r\n第二课\r\n")); };
  };
  auto faultAt = [](FileStep step) {
    return [step](App& app) {
      // The fault lives for the whole TickAndSave and ends when the lambda returns.
      ScopedFileFault fault(step);
      app.TickAndSave();
    };
  };
  return {
      {"StoreIsADirectory", [](App& app) { std::filesystem::create_directory(app.Store()); },
       importNamed("新计划.txt"), kImportWriteFailed, false},
      {"WriteFailsAtOpen", TwoTaskStore, faultAt(FileStep::Open), kSaveAndCopyFailed, true},
      {"WriteFailsAtWrite", TwoTaskStore, faultAt(FileStep::Write), kSaveAndCopyFailed, true},
      {"WriteFailsAtFlush", TwoTaskStore, faultAt(FileStep::Flush), kSaveAndCopyFailed, true},
      {"WriteFailsAtRename", TwoTaskStore, faultAt(FileStep::Rename), kSaveAndCopyFailed, true},
      {"ImportWhileWritesFail", TwoTaskStore,
       [](App& app) {
         // The plan is named after a task that already exists, so the failing rename meets a
         // rewrite of 英语语法, and that task must still read as it was.
         ScopedFileFault fault(FileStep::Rename);
         app.Import(app.Plan("英语语法.txt", "新的一课\r\n"));
       },
       kImportAndCopyFailed, true},
      {"LineFeedOnlyStore",
       [](App& app) {
         WriteBytes(app.Store(),
                    Gbk("[英语语法]\n目录=第1课|第2课|第3课\n已完成=0,2\n[高等数学]\n目录=极限\n已完成=\n"));
       },
       [](App& app) { app.TickAndSave(); }, kSaved, false},
      {"ZeroByteInStore",
       [](App& app) {
         // The length 12 keeps the embedded zero byte, which a constructor taking only a char
         // pointer would cut off at the \0.
         WriteBytes(app.Store(), Gbk(kTwoTasks) + std::string("[x]\r\nk=a\0b\r\n", 12) +
                                     Gbk("[线性代数]\r\n目录=矩阵\r\n"));
       },
       [](App& app) { app.TickAndSave(); }, kSaved, false,
       [](App& app) {
         EXPECT_NE(ReadBytes(app.Store()).find(std::string("k=a\0b\r\n", 7)), std::string::npos);
         // A zero byte is an ordinary byte of a value: the value keeps it and the sections after it read.
         EXPECT_EQ(ReadValue(app.Store(), "x", "k"), std::string("a\0b", 3));
         EXPECT_EQ(ReadValue(app.Store(), Gbk("线性代数"), Gbk("目录")), Gbk("矩阵"));
       }},
      {"HundredThousandSections",
       [](App& app) {
         std::string bytes = Gbk(kTwoTasks);
         // Each of the 100000 sections has a lesson list but no completion key.
         for (int i = 0; i < 100000; ++i) bytes += "[t" + std::to_string(i) + "]\r\n" + Gbk("目录=一|二\r\n");
         WriteBytes(app.Store(), bytes);
       },
       [](App& app) { app.TickAndSave(); }, kSaved, false},
      {"HeaderWithoutClosingBracket",
       [](App& app) { WriteBytes(app.Store(), Gbk(std::string(kTwoTasks) + "[没有右括号\r\n目录=甲\r\n")); },
       importNamed("没有右括号.txt"), kImported, true},
      {"SameSectionTwice",
       [](App& app) {
         // A second [英语语法] section: whichever copy the reads pick, they must pick the same one
         // before and after the import.
         WriteBytes(app.Store(), Gbk(std::string(kTwoTasks) + "[英语语法]\r\n目录=重复|的\r\n已完成=1\r\n"));
       },
       importNamed("新计划.txt"), kImported, true},
      {"TaskNameWithClosingBracket", TwoTaskStore, importNamed("a]b.txt"), kImported, true},
      {"TaskNameWithOpeningBracket", TwoTaskStore, importNamed("[x.txt"), kImported, true},
      {"TaskNameWithSemicolon", TwoTaskStore, importNamed(";c.txt"), kImported, true},
      {"TaskNameWithEquals", TwoTaskStore, importNamed("d=e.txt"), kImported, true},
      {"TaskNameWithBlanksAround", TwoTaskStore, importNamed(" f .txt"), kImported, true},
      {"TaskNameOnlyDots", TwoTaskStore, importNamed("....txt"), kImported, true},
      {"EmptyPlan", TwoTaskStore, [](App& app) { app.Import(app.Plan("空.txt", "")); }, kImported, true},
      {"BinaryPlan", TwoTaskStore,
       [](App& app) {
         // The literal is split so that \x7F cannot absorb the E as a further hex digit. Counting
         // from 1, the first zero byte is byte 7, which the expected log names.
         app.Import(app.Plan("二进制.txt", std::string("\x7F"
                                                       "ELF\x02\x01\x00\x00\xFF\x80",
                                                       10)));
       },
       "\r\n——读取成功—— "
       "\r\n若出现乱码问题请将txt转为utf_8格式\r\n注意：计划文件第7字节为空字符，其后内容未导入"
       "\r\n若导入任务成功  建议重启软件 ",
       true},
      {"PlanLargerThan64MiB", TwoTaskStore,
       [](App& app) { app.Import(app.Plan("太大.txt", std::string(64 * 1024 * 1024 + 1, 'a'))); },
       "\r\n——导入失败—— 计划文件过大\r\n若导入任务成功  建议重启软件 ", true},
      {"Utf16Plan", TwoTaskStore,
       [](App& app) {
         // The file starts with the UTF-16 little-endian byte-order mark, FF FE.
         app.Import(app.Plan("宽字符.txt", std::string("\xFF\xFE\x2C\x7B\x00\x4E\x0D\x00\x0A\x00", 10)));
       },
       kImported, true},
      {"GbkPlan", TwoTaskStore, [](App& app) { app.Import(app.Plan("国标.txt", Gbk("第一课\r\n第二课"))); },
       kImported, true},
      {"PlanInvalidInEveryEncoding", TwoTaskStore,
       [](App& app) { app.Import(app.Plan("乱码.txt", "\x80\xFF\xC0\x80\xFE\xFF\xFF")); }, kImported, true},
  };
}

// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, SaysWhatHappenedAndKeepsOtherTasks) {
  const BadInput& input = GetParam();
  App app;
  input.prepare(app);
  // Snapshot taken after prepare and before act.
  const auto lessons = ReadLessonList(app.store, Gbk("英语语法"));
  const auto ticks = ReadCompletionList(app.store, Gbk("英语语法"));
  const auto math = ReadValue(app.Store(), Gbk("高等数学"), Gbk("目录"));

  input.act(app);

  const Text expected = Gbk(input.expectedLog);
  // Guards the substr below: when the log is shorter than the expected tail, the start position
  // would wrap around and substr would throw.
  ASSERT_GE(app.view.log.size(), expected.size()) << Utf8(app.view.log);
  EXPECT_EQ(app.view.log.substr(app.view.log.size() - expected.size()), expected) << Utf8(app.view.log);
  if (input.englishUnchanged) {
    EXPECT_EQ(ReadLessonList(app.store, Gbk("英语语法")), lessons);
    EXPECT_EQ(ReadCompletionList(app.store, Gbk("英语语法")), ticks);
  }
  // 高等数学 must survive every case, whatever happened to 英语语法.
  EXPECT_EQ(ReadValue(app.Store(), Gbk("高等数学"), Gbk("目录")), math);
  if (input.alsoCheck) input.alsoCheck(app);
}

// Each case name becomes the test's name, so names must stay valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorlin::testing
