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
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

// The success line and what reading the plan noticed: the zero byte's place counted from 1, as an editor
// shows it, and a last character cut off.
void AppendReadOk(MainView& view, const ImportOutcome& plan) {
  view.AppendLog(texts::kReadOk);
  if (plan.zeroByteAt)
    view.AppendLog(Text(texts::kZeroByteBefore) + std::to_string(*plan.zeroByteAt + 1) +
                   Text(texts::kZeroByteAfter));
  if (plan.lastCharacterCut) view.AppendLog(texts::kLastCharacterCut);
  if (plan.readAsPlainLines) view.AppendLog(texts::kNoItems);
  if (plan.linesPassedOver > 0)
    view.AppendLog(Text(texts::kPassedOverBefore) + std::to_string(plan.linesPassedOver) +
                   Text(texts::kPassedOverAfter));
  if (plan.barsReplaced > 0)
    view.AppendLog(Text(texts::kBarsBefore) + std::to_string(plan.barsReplaced) + Text(texts::kBarsAfter));
}

// The store's text cannot hold these characters, so the line names them by their code points.
Text UnkeepableLine(std::u32string_view characters) {
  Text line(texts::kUnkeepable);
  for (char32_t c : characters) {
    if (line.size() > texts::kUnkeepable.size()) line += ' ';
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    line += code;
  }
  return line;
}

// The log says the import wrote nothing; when another instance held the store, a message says why.
void ReportFailedWrite(MainView& view, Dialogs& dialogs, EditResult result) {
  view.AppendLog(texts::kImportWriteFailed);
  if (result == EditResult::Busy) dialogs.ShowMessage(texts::kStoreBusyMessage);
}

bool IsListed(const MainView& view, std::string_view name) {
  std::vector<Text> items = view.TaskItems();
  return items.size() > 1 && std::find(items.begin() + 1, items.end(), name) != items.end();
}

// A task of that name exists, spelt `task` in the store (the plan's name may differ in the case of its
// ASCII letters), or the task was renamed from it: the person sees what the edited plan keeps, adds and
// removes, and the lessons kept keep their ticks. The rows shown for the task are replaced at once. Gives
// what the write met.
WriteNotes UpdateExistingTask(MainView& view, Dialogs& dialogs, const PlanBook& book,
                              const ImportOutcome& plan, const Text& task, std::string_view shownTask,
                              PlanUpdatePreview preview) {
  if (!dialogs.ConfirmPlanUpdate(task, preview)) {
    view.AppendLog(Text(texts::kUpdateCancelled) + task + Text(texts::kNameEnd));
    return {};
  }
  const UpdateOutcome outcome =
      book.UpdateLessons(task, plan.lessons, plan.ticked, plan.outline, plan.doneOn);
  if (!Succeeded(outcome.result)) {
    ReportFailedWrite(view, dialogs, outcome.result);
    return outcome.notes;
  }
  AppendReadOk(view, plan);
  view.AppendLog(Text(texts::kUpdated) + task + Text(texts::kKept) + std::to_string(outcome.kept) +
                 Text(texts::kAdded) + std::to_string(outcome.added) + Text(texts::kRemoved) +
                 std::to_string(outcome.removed));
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
      view.AppendLog(texts::kImportUnreadable);
      return {};
    case ImportStatus::TooLarge:
      view.AppendLog(texts::kImportTooLarge);
      return {};
    default:
      break;
  }
  view.AppendLog(texts::kReading);
  if (plan.status == ImportStatus::NoTaskName) {
    view.AppendLog(texts::kNoTaskName);
    return {};
  }
  if (plan.status == ImportStatus::Unkeepable) {
    view.AppendLog(UnkeepableLine(plan.unkept));
    return {};
  }
  // A new plan's write gives the figures of the store as written, so that the file is not read again.
  std::optional<OverallFigures> written;
  WriteNotes notes;
  // The task of the plan's name, or one renamed since it came from this file, which is updated only when
  // some of its lessons are the file's.
  std::optional<Text> task = book.StoredTaskName(plan.name);
  const bool renamed = !task && (task = book.RenamedFrom(plan.name));
  std::optional<PlanUpdatePreview> preview;
  if (task) preview = book.PreviewUpdate(*task, plan.lessons, plan.ticked, plan.outline);
  if (renamed) {
    preview->importedAs = plan.name;
    if (preview->match.kept == 0) preview.reset();
  }
  if (preview) {
    notes = UpdateExistingTask(view, dialogs, book, plan, *task, shownTask, std::move(*preview));
  } else {
    OverallFigures figures;
    const EditOutcome write =
        book.WriteNewPlan(plan.name, plan.lessons, plan.ticked, &figures, plan.outline, plan.doneOn);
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
  dialogs.ShowMessage(texts::kImportWarning);
  std::filesystem::path fileName = view.DialogFileName();
  WriteNotes notes;
  if (dialogs.OpenFile(fileName)) {
    view.SetDialogFileName(fileName);
    notes = ImportChosenPlan(view, dialogs, book, fileName, shownTask);
  }
  view.AppendLog(texts::kRestartAdvice);
  ReportBackupFailure(view, notes);
}

}  // namespace quorlin
