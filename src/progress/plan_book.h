#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "progress/clock.h"
#include "progress/lesson_match.h"
#include "progress/plan.h"
#include "progress/restore_changes.h"
#include "store/daily_backup.h"
#include "store/task_removal.h"
#include "store/task_rename.h"
#include "store/task_store.h"

namespace quorlin {

// How far one task has come: its lessons and the distinct rows its completion list ticks.
struct TaskFigures {
  int lessons = 0;
  int done = 0;

  // The percentage rounded to tenths; a task without lessons has nothing left to do and gives 0.
  double Percent() const;
};

// The sums over every task.
struct OverallFigures {
  std::int64_t lessons = 0;
  std::int64_t done = 0;

  // The percentage rounded to tenths, every lesson weighing alike; no lessons at all give 0.
  double Percent() const;
};

enum class SaveStatus {
  Saved,        // the ticks are stored (or there were no rows to store)
  PlanChanged,  // the task's lessons changed since the rows were loaded: nothing was written
  Failed,       // the store could not be written: it stays as it was
  Busy,         // another instance held the store for too long: nothing was written
  Held,         // another program held the store file open: nothing was written
};

struct SaveOutcome {
  SaveStatus status = SaveStatus::Failed;
  std::vector<bool> ticked;  // once saved: the ticks the store now holds, row by row
  WriteNotes notes;
};

// What updating a task's lessons from an edited plan would do, for a person to look at first.
struct PlanUpdatePreview {
  std::vector<Text> oldLessons;
  std::vector<bool> oldTicked;
  std::vector<Text> newLessons;
  LessonMatch match;
  // The ticks the plan's file gives its lessons (a checklist's), which win over the stored ones; empty
  // when the file gives none and kept lessons keep their ticks.
  std::vector<bool> newTicked;
  // The chapters and links the task has and those the file gives it.
  PlanOutline oldOutline;
  PlanOutline newOutline;
  // The name the file gives the plan when the task it updates was renamed from it.
  std::optional<Text> importedAs = {};
};

// A task as choosing it shows it: its plan, its figures and the sums over every task, from one reading of
// the store. The checklist shows no days, so the plan's doneOn is left empty.
struct ChosenPlan {
  Plan plan;
  TaskFigures figures;
  OverallFigures overall;
};

// One plan as the overview counts it: its lessons, the distinct rows ticked, the known days of those ticks
// and its target day.
struct PlanDates {
  Text name;
  int lessons = 0;
  int done = 0;
  std::vector<Day> doneDays;
  std::optional<Day> target;
};

struct UpdateOutcome {
  EditResult result = EditResult::Failed;
  int kept = 0;
  int added = 0;
  int removed = 0;
  WriteNotes notes;
};

// Whether a target day was stored (not when there is no such task or the store could not be written).
struct TargetOutcome {
  bool stored = false;
  WriteNotes notes;
};

// A daily copy of the store as a person chooses among them: its day, its plans and the lessons done.
struct BackupSummary {
  BackupCopy copy;
  int plans = 0;
  std::int64_t lessonsDone = 0;
};

enum class RestoreOutcome {
  Restored,    // the store now holds the copy; the store as it was is kept beside it
  Unreadable,  // the copy could not be read whole: nothing changed
  Failed,      // the store could not be kept aside or replaced (or is read-only): it stays as it was
  Busy,        // another instance held the store for too long: nothing changed
};

struct Restoration {
  RestoreOutcome outcome = RestoreOutcome::Failed;
  WriteNotes notes;
};

// The plans of one task store: each operation takes the task's name, reads or writes the store once and
// returns values and outcomes. Saved ticks are dated by the local today (LocalToday).
class PlanBook {
 public:
  explicit PlanBook(TaskStore store) : store_(std::move(store)) {}

  const TaskStore& Store() const { return store_; }
  Day Today() const { return LocalToday(); }
  bool StoreExists() const;
  // True when the store is a file read whole that is not empty. While it is missing, empty, unreadable
  // or too large (a sync tool in the middle of replacing it, say), what was shown of it is worth keeping.
  bool StoreIsUsable() const;
  std::vector<Text> TaskNames() const;

  // The task's lessons, the rows its completion list ticks, when they were done and its target day; a
  // name that is no task has no lessons.
  Plan Load(std::string_view task) const;
  // The same plan, without its days, with what Figures and Overall give, from one reading of the store.
  ChosenPlan Choose(std::string_view task) const;
  // Every task's counts and days, from one reading of the store, in store order.
  std::vector<PlanDates> AllPlanDates() const;
  // The lessons over every task whose tick is dated `day`, from one reading of the store.
  int LessonsDoneOn(Day day) const;
  TaskFigures Figures(std::string_view task) const;
  OverallFigures Overall() const;

  bool HasTask(std::string_view task) const;
  // The name of the task as the store spells it: "ABC" for "abc" when the store holds "ABC".
  std::optional<Text> StoredTaskName(std::string_view task) const;
  // The task that was renamed from `importedName` (the first such in the store), whose file an import
  // may be again.
  std::optional<Text> RenamedFrom(std::string_view importedName) const;

  // Applies the ticks this window changed since it loaded the rows (`before` to `after`) to the ticks the
  // store holds now, so that another instance's saves in between are kept. A row this window ticks is
  // dated today (or the day the person gave it), one it unticks loses its date, the other rows keep theirs
  // unless the person gave them a day. Rows loaded from another
  // lesson list than the one stored now are not saved. Without rows there is nothing to store.
  SaveOutcome SaveTicks(std::string_view task, const TickChanges& changes) const;
  // Gives the task these lessons and these ticks (none when not given), in one change of the file. Once
  // it succeeded, `overall` (when given) holds the figures of the store as written, which then need no
  // second reading of a file that may be many megabytes.
  // Its chapters and links and the days its file gives its ticked lessons are kept with it.
  EditOutcome WriteNewPlan(std::string_view task, std::string_view lessonList,
                           const std::vector<bool>& ticked = {}, OverallFigures* overall = nullptr,
                           const PlanOutline& outline = {},
                           const std::vector<std::optional<Day>>& doneOn = {}) const;
  // Gives an existing task the lessons of an edited plan; each lesson kept (matched by its text) keeps
  // its tick and its date. A plan whose file ticks its lessons (`fileTicked`, one per lesson) sets them as
  // the file has them: a lesson it newly ticks is dated today, one it leaves open loses its tick. Lessons
  // and ticks change in one locked write, with the chapters and links the file gives, which replace the
  // task's. A lesson the file newly ticks with a day (`fileDoneOn`) is dated by it instead.
  PlanUpdatePreview PreviewUpdate(std::string_view task, std::string_view lessonList,
                                  const std::vector<bool>& fileTicked = {},
                                  const PlanOutline& outline = {}) const;
  UpdateOutcome UpdateLessons(std::string_view task, std::string_view lessonList,
                              const std::vector<bool>& fileTicked = {}, const PlanOutline& outline = {},
                              const std::vector<std::optional<Day>>& fileDoneOn = {}) const;
  // Sets or clears (nothing) the day the task should be done by.
  TargetOutcome SetTarget(std::string_view task, std::optional<Day> target) const;
  // Removes the task's section after keeping a copy of the whole store beside it
  // ("Quorlin配置文件-删除前-<date>-<time>.ini"), made under the store's lock from the bytes being
  // replaced, and only when the removal goes ahead; without the copy nothing is removed.
  Removal Remove(std::string_view task) const;
  // Gives the task a new name, its section staying where it is with its lessons, ticks, days, target,
  // chapters and links (RenameTask tells which names are refused).
  Renaming Rename(std::string_view task, std::string_view newName) const;

  // The store's daily copies and those kept beside it before a restore or a deletion, newest first. No
  // parse of a copy is kept once it is summed up.
  std::vector<BackupSummary> Backups() const;
  // Replaces the store by a copy, after keeping the store as it is beside it
  // ("Quorlin配置文件-恢复前-<date>-<time>.ini"), under the store's lock from the bytes being replaced; a
  // store that cannot be read (too large, unreadable, no file) is moved to that name as it is. Without
  // that copy nothing is replaced.
  Restoration Restore(const std::filesystem::path& copy) const;
  // What restoring the copy would change against the store as it is; nothing when the copy cannot be read.
  std::optional<RestoreChanges> PreviewRestore(const std::filesystem::path& copy) const;

 private:
  TaskStore store_;
};

}  // namespace quorlin
