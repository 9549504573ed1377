#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/task_store.h"
#include "store/text/text_encoding.h"
#include "ui/ports/dialogs.h"

namespace quorlin {

// Dialogs that answer at once, for windows measured without a person in front of them.
class NoDialogs : public Dialogs {
 public:
  void ShowMessage(std::string_view) override {}
  bool OpenFile(std::filesystem::path&) override { return false; }
  bool SaveFile(std::filesystem::path&) override { return false; }
  void EndProgram(int) override {}
  bool OpenAddress(std::string_view) override { return false; }
  SaveAnswer AskToSave(std::string_view) override { return SaveAnswer::Discard; }
  bool Confirm(std::string_view, std::string_view) override { return false; }
  bool ConfirmLoss(std::string_view, std::string_view) override { return false; }
  std::optional<PlanNameAnswer> AskPlanName(std::string_view) override { return std::nullopt; }
  bool ConfirmPlanUpdate(std::string_view, const PlanUpdatePreview&) override { return false; }
  bool ConfirmConflictMerge(const ConflictPreview&) override { return false; }
};

inline Text Gbk(const std::string& utf8) { return ConvertUtf8ToGbk(utf8); }

inline std::filesystem::path RunDirectory(const QTemporaryDir& dir) { return dir.path().toStdString(); }

inline TaskStore StoreIn(const QTemporaryDir& dir) { return TaskStore(StoreFileIn(RunDirectory(dir))); }

inline void WriteStore(const QTemporaryDir& dir, const std::string& bytes) {
  std::ofstream(StoreIn(dir).StorePath(), std::ios::binary) << bytes;
}

inline std::string Lesson(int number) { return "第" + std::to_string(number) + "课 复习与练习"; }

// A store of `tasks` tasks of 20 lessons each with lessons 0, 2 and 4 done; `dated` gives those ticks
// their days and each task a target day.
inline std::string ManyTasks(int tasks, bool dated) {
  std::string store;
  for (int task = 0; task < tasks; ++task) {
    store += Gbk("[任务" + std::to_string(task) + "]\r\n目录=");
    for (int lesson = 0; lesson < 20; ++lesson) {
      if (lesson > 0) store += '|';
      store += Gbk(Lesson(lesson));
    }
    store += Gbk("\r\n已完成=0,2,4\r\n");
    if (dated) store += Gbk("完成日期=2026-11-02,-,2026-12-01\r\n目标日期=2027-03-01\r\n");
  }
  return store;
}

}  // namespace quorlin
