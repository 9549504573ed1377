#include "ui/handlers/plan_import.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "import/plan_file.h"
#include "ui/handlers/backups.h"
#include "ui/handlers/checklist.h"
#include "ui/handlers/overall_progress.h"
#include "ui/handlers/store_notes.h"

namespace quorlin {
namespace {

// "请勿导入已存在的任务名，我懒得写判断了！！累了\r\n—— 任务名为txt文件名称\r\n—— 每节课程为一行"
constexpr std::string_view kWarning =
    "\xC7\xEB\xCE\xF0\xB5\xBC\xC8\xEB\xD2\xD1\xB4\xE6\xD4\xDA\xB5\xC4\xC8\xCE\xCE\xF1\xC3\xFB\xA3\xAC\xCE\xD2"
    "\xC0\xC1\xB5\xC3\xD0\xB4\xC5\xD0\xB6\xCF\xC1\xCB\xA3\xA1\xA3\xA1\xC0\xDB\xC1\xCB\r\n\xA1\xAA\xA1\xAA "
    "\xC8\xCE\xCE\xF1\xC3\xFB\xCE\xAAtxt\xCE\xC4\xBC\xFE\xC3\xFB\xB3\xC6\r\n\xA1\xAA\xA1\xAA "
    "\xC3\xBF\xBD\xDA\xBF\xCE\xB3\xCC\xCE\xAA\xD2\xBB\xD0\xD0";
// "\r\n——正在读取计划文件——\r\n"
constexpr std::string_view kReading =
    "\r\n\xA1\xAA\xA1\xAA\xD5\xFD\xD4\xDA\xB6\xC1\xC8\xA1\xBC\xC6\xBB\xAE\xCE\xC4\xBC\xFE\xA1\xAA\xA1\xAA\r"
    "\n";
// "\r\n——读取成功—— \r\n若出现乱码问题请将txt转为utf_8格式"
constexpr std::string_view kReadOk =
    "\r\n\xA1\xAA\xA1\xAA\xB6\xC1\xC8\xA1\xB3\xC9\xB9\xA6\xA1\xAA\xA1\xAA "
    "\r\n\xC8\xF4\xB3\xF6\xCF\xD6\xC2\xD2"
    "\xC2\xEB\xCE\xCA\xCC\xE2\xC7\xEB\xBD\xABtxt\xD7\xAA\xCE\xAAutf_8\xB8\xF1\xCA\xBD";
// "\r\n若导入任务成功  建议重启软件 "
constexpr std::string_view kRestartAdvice =
    "\r\n\xC8\xF4\xB5\xBC\xC8\xEB\xC8\xCE\xCE\xF1\xB3\xC9\xB9\xA6  \xBD\xA8\xD2\xE9\xD6\xD8\xC6\xF4\xC8\xED"
    "\xBC\xFE ";
// "\r\n——导入失败—— 无法读取计划文件"
constexpr std::string_view kUnreadable =
    "\r\n\xA1\xAA\xA1\xAA\xB5\xBC\xC8\xEB\xCA\xA7\xB0\xDC\xA1\xAA\xA1\xAA "
    "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xBC\xC6"
    "\xBB\xAE\xCE\xC4\xBC\xFE";
// "\r\n——导入失败—— 计划文件过大"
constexpr std::string_view kTooLarge =
    "\r\n\xA1\xAA\xA1\xAA\xB5\xBC\xC8\xEB\xCA\xA7\xB0\xDC\xA1\xAA\xA1\xAA "
    "\xBC\xC6\xBB\xAE\xCE\xC4\xBC\xFE\xB9\xFD"
    "\xB4\xF3";
// "\r\n——导入失败—— 无法从文件名得到任务名"
constexpr std::string_view kNoTaskName =
    "\r\n\xA1\xAA\xA1\xAA\xB5\xBC\xC8\xEB\xCA\xA7\xB0\xDC\xA1\xAA\xA1\xAA "
    "\xCE\xDE\xB7\xA8\xB4\xD3\xCE\xC4\xBC\xFE"
    "\xC3\xFB\xB5\xC3\xB5\xBD\xC8\xCE\xCE\xF1\xC3\xFB";
// "\r\n——导入失败—— 无法写入配置文件"
constexpr std::string_view kWriteFailed =
    "\r\n\xA1\xAA\xA1\xAA\xB5\xBC\xC8\xEB\xCA\xA7\xB0\xDC\xA1\xAA\xA1\xAA "
    "\xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xC5\xE4"
    "\xD6\xC3\xCE\xC4\xBC\xFE";

// "\r\n已更新任务《"
constexpr std::string_view kUpdated = "\r\n\xD2\xD1\xB8\xFC\xD0\xC2\xC8\xCE\xCE\xF1\xA1\xB6";
// "》 保留:"
constexpr std::string_view kKept = "\xA1\xB7 \xB1\xA3\xC1\xF4:";
// " 新增:"
constexpr std::string_view kAdded = " \xD0\xC2\xD4\xF6:";
// " 删除:"
constexpr std::string_view kRemoved = " \xC9\xBE\xB3\xFD:";
// "\r\n已取消更新任务《"
constexpr std::string_view kUpdateCancelled =
    "\r\n\xD2\xD1\xC8\xA1\xCF\xFB\xB8\xFC\xD0\xC2\xC8\xCE\xCE\xF1\xA1\xB6";
// "》"
constexpr std::string_view kNameEnd = "\xA1\xB7";

// "\r\n注意：计划文件第" N "字节为空字符，其后内容未导入"
constexpr std::string_view kZeroByteBefore =
    "\r\n\xD7\xA2\xD2\xE2\xA3\xBA\xBC\xC6\xBB\xAE\xCE\xC4\xBC\xFE\xB5\xDA";
constexpr std::string_view kZeroByteAfter =
    "\xD7\xD6\xBD\xDA\xCE\xAA\xBF\xD5\xD7\xD6\xB7\xFB\xA3\xAC\xC6\xE4\xBA\xF3\xC4\xDA\xC8\xDD\xCE\xB4\xB5\xBC"
    "\xC8\xEB";
// "\r\n注意：计划文件末尾的字符不完整，已略去"
constexpr std::string_view kLastCharacterCut =
    "\r\n\xD7\xA2\xD2\xE2\xA3\xBA\xBC\xC6\xBB\xAE\xCE\xC4\xBC\xFE\xC4\xA9\xCE\xB2\xB5\xC4\xD7\xD6\xB7\xFB\xB2"
    "\xBB"
    "\xCD\xEA\xD5\xFB\xA3\xAC\xD2\xD1\xC2\xD4\xC8\xA5";
// "\r\n——导入失败—— 无法保存这些字符：", then the characters as U+XXXX
constexpr std::string_view kUnkeepable =
    "\r\n\xA1\xAA\xA1\xAA\xB5\xBC\xC8\xEB\xCA\xA7\xB0\xDC\xA1\xAA\xA1\xAA "
    "\xCE\xDE\xB7\xA8\xB1\xA3\xB4\xE6\xD5\xE2\xD0\xA9\xD7\xD6\xB7\xFB\xA3\xBA";

// "\r\n——导入失败—— 第" N "行的课程含有“|”，无法保存"
constexpr std::string_view kBarBefore =
    "\r\n\xA1\xAA\xA1\xAA\xB5\xBC\xC8\xEB\xCA\xA7\xB0\xDC\xA1\xAA\xA1\xAA \xB5\xDA";
constexpr std::string_view kBarAfter =
    "\xD0\xD0\xB5\xC4\xBF\xCE\xB3\xCC\xBA\xAC\xD3\xD0\xA1\xB0|\xA1\xB1\xA3\xAC\xCE\xDE\xB7\xA8\xB1\xA3"
    "\xB4\xE6";
// "\r\n注意：第" N "行不是清单项，已按普通计划逐行读取"
constexpr std::string_view kOtherLineBefore = "\r\n\xD7\xA2\xD2\xE2\xA3\xBA\xB5\xDA";
constexpr std::string_view kOtherLineAfter =
    "\xD0\xD0\xB2\xBB\xCA\xC7\xC7\xE5\xB5\xA5\xCF\xEE\xA3\xAC\xD2\xD1\xB0\xB4\xC6\xD5\xCD\xA8\xBC\xC6"
    "\xBB\xAE\xD6\xF0\xD0\xD0\xB6\xC1\xC8\xA1";
// "\r\n注意：文件中没有清单项，已按普通计划逐行读取"
constexpr std::string_view kNoItems =
    "\r\n\xD7\xA2\xD2\xE2\xA3\xBA\xCE\xC4\xBC\xFE\xD6\xD0\xC3\xBB\xD3\xD0\xC7\xE5\xB5\xA5\xCF\xEE\xA3"
    "\xAC\xD2\xD1\xB0\xB4\xC6\xD5\xCD\xA8\xBC\xC6\xBB\xAE\xD6\xF0\xD0\xD0\xB6\xC1\xC8\xA1";

// The success line and what reading the plan noticed: the zero byte's place counted from 1, as an editor
// shows it, and a last character cut off.
void AppendReadOk(MainView& view, const ImportOutcome& plan) {
  view.AppendLog(kReadOk);
  if (plan.zeroByteAt)
    view.AppendLog(Text(kZeroByteBefore) + std::to_string(*plan.zeroByteAt + 1) + Text(kZeroByteAfter));
  if (plan.lastCharacterCut) view.AppendLog(kLastCharacterCut);
  if (plan.readAsPlainLines == 0) view.AppendLog(kNoItems);
  if (plan.readAsPlainLines > 0)
    view.AppendLog(Text(kOtherLineBefore) + std::to_string(*plan.readAsPlainLines) + Text(kOtherLineAfter));
}

// The store's text cannot hold these characters, so the line names them by their code points.
Text UnkeepableLine(std::u32string_view characters) {
  Text line(kUnkeepable);
  for (char32_t c : characters) {
    if (line.size() > kUnkeepable.size()) line += ' ';
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    line += code;
  }
  return line;
}

// The log says the import wrote nothing; when another instance held the store, a message says why.
void ReportFailedWrite(MainView& view, Dialogs& dialogs, EditResult result) {
  view.AppendLog(kWriteFailed);
  if (result == EditResult::Busy) dialogs.ShowMessage(kStoreBusyMessage);
}

bool IsListed(const MainView& view, std::string_view name) {
  std::vector<Text> items = view.TaskItems();
  return items.size() > 1 && std::find(items.begin() + 1, items.end(), name) != items.end();
}

// A task of that name exists, spelt `task` in the store (the plan's name may differ in the case of its
// ASCII letters): the person sees what the edited plan keeps, adds and removes, and the lessons kept keep
// their ticks. The rows shown for the task are replaced at once. Gives what the write met.
WriteNotes UpdateExistingTask(MainView& view, Dialogs& dialogs, const PlanBook& book,
                              const ImportOutcome& plan, const Text& task, std::string_view shownTask) {
  if (!dialogs.ConfirmPlanUpdate(task, book.PreviewUpdate(task, plan.lessons, plan.ticked))) {
    view.AppendLog(Text(kUpdateCancelled) + task + Text(kNameEnd));
    return {};
  }
  const UpdateOutcome outcome = book.UpdateLessons(task, plan.lessons, plan.ticked);
  if (!Succeeded(outcome.result)) {
    ReportFailedWrite(view, dialogs, outcome.result);
    return outcome.notes;
  }
  AppendReadOk(view, plan);
  view.AppendLog(Text(kUpdated) + task + Text(kKept) + std::to_string(outcome.kept) + Text(kAdded) +
                 std::to_string(outcome.added) + Text(kRemoved) + std::to_string(outcome.removed));
  if (!IsListed(view, task)) view.AddTaskItem(task);
  if (EqualsIgnoringCase(TrimBlanks(shownTask), task)) ChooseTask(view, book, shownTask);
  return outcome.notes;
}

// Reads the chosen plan, writes it as a new task or updates the task of its name, and appends the log
// lines of the outcome. Gives what the write met.
WriteNotes ImportChosenPlan(MainView& view, Dialogs& dialogs, const PlanBook& book,
                            const std::filesystem::path& path, std::string_view shownTask) {
  ImportOutcome plan = ReadPlanFile(path);
  switch (plan.status) {
    case ImportStatus::Unreadable:
      view.AppendLog(kUnreadable);
      return {};
    case ImportStatus::TooLarge:
      view.AppendLog(kTooLarge);
      return {};
    default:
      break;
  }
  view.AppendLog(kReading);
  if (plan.status == ImportStatus::NoTaskName) {
    view.AppendLog(kNoTaskName);
    return {};
  }
  if (plan.status == ImportStatus::Unkeepable) {
    view.AppendLog(UnkeepableLine(plan.unkept));
    return {};
  }
  if (plan.status == ImportStatus::BarInLesson) {
    view.AppendLog(Text(kBarBefore) + std::to_string(plan.barLine) + Text(kBarAfter));
    return {};
  }
  // A new plan's write gives the figures of the store as written, so that the file is not read again.
  std::optional<OverallFigures> written;
  WriteNotes notes;
  if (const std::optional<Text> task = book.StoredTaskName(plan.name)) {
    notes = UpdateExistingTask(view, dialogs, book, plan, *task, shownTask);
  } else {
    OverallFigures figures;
    const EditOutcome write = book.WriteNewPlan(plan.name, plan.lessons, plan.ticked, &figures);
    notes = write.notes;
    if (!Succeeded(write.result)) {
      ReportFailedWrite(view, dialogs, write.result);
    } else {
      written = figures;
      AppendReadOk(view, plan);
      if (!IsListed(view, plan.name)) view.AddTaskItem(plan.name);
    }
  }
  // The lessons are in the store now: they need not be held while the chart is drawn.
  Text().swap(plan.lessons);
  NoteUnguardedWrites(view, notes);
  if (written) {
    view.SetChartValue(written->Percent());
  } else {
    ShowOverallProgress(view, book);
  }
  return notes;
}

}  // namespace

void ImportPlan(MainView& view, Dialogs& dialogs, const PlanBook& book, std::string_view shownTask) {
  dialogs.ShowMessage(kWarning);
  std::filesystem::path fileName = view.DialogFileName();
  WriteNotes notes;
  if (dialogs.OpenFile(fileName)) {
    view.SetDialogFileName(fileName);
    notes = ImportChosenPlan(view, dialogs, book, fileName, shownTask);
  }
  view.AppendLog(kRestartAdvice);
  ReportBackupFailure(view, notes);
}

}  // namespace quorlin
