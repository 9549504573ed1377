#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "progress/conflict_copy.h"
#include "progress/plan_book.h"

namespace quorlin {

enum class SaveAnswer { Save, Discard, Cancel };

// A plan's name as a person typed it, in GBK; not `keepable` when it held characters the store cannot keep.
struct PlanNameAnswer {
  Text name;
  bool keepable = true;
};

// The message boxes, the questions, the open-file dialog and ending the program, behind one seam so that
// tests can answer them without a person.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows a GBK text with the caption "信息：", one OK button and no icon, modal to the whole
  // application; returns when the box is closed.
  virtual void ShowMessage(std::string_view text) = 0;

  // Asks what to do with unsaved ticks: 保存 (the default, Enter), 不保存, or 取消 (Escape), which goes
  // back to the window with nothing changed.
  virtual SaveAnswer AskToSave(std::string_view text) = 0;

  // Asks before an action that cannot be taken back: `confirmLabel` (the default, Enter) or 取消
  // (Escape). True when the person confirmed.
  virtual bool Confirm(std::string_view text, std::string_view confirmLabel) = 0;
  // The same where going ahead loses something a person made: 取消 is the default.
  virtual bool ConfirmLoss(std::string_view text, std::string_view confirmLabel) = 0;
  // The window "重命名计划" with the plan's name, all of it selected: Enter gives the name typed, Escape
  // nothing.
  virtual std::optional<PlanNameAnswer> AskPlanName(std::string_view name) = 0;

  // Shows what updating the task from an edited plan keeps, adds and removes: 更新 (the default, Enter)
  // or 取消 (Escape). True when the person chose to update.
  virtual bool ConfirmPlanUpdate(std::string_view task, const PlanUpdatePreview& preview) = 0;

  // Shows what merging a conflict copy into the store would do: 合并 (the default, Enter) or 暂不
  // (Escape). True when the person chose to merge.
  virtual bool ConfirmConflictMerge(const ConflictPreview& preview) = 0;

  // Opens the open-file dialog (filter "*.txt") showing `fileName` as the initial file name. Returns
  // true and sets `fileName` to the chosen file's full path when the user confirmed a file.
  virtual bool OpenFile(std::filesystem::path& fileName) = 0;

  // Opens the save-file dialog for an export (Markdown "*.md" or CSV "*.csv") showing `fileName` as the
  // initial file name. Returns true and sets `fileName` to the chosen path when the user confirmed one.
  virtual bool SaveFile(std::filesystem::path& fileName) = 0;

  // Hands an http or https address (ASCII) to the system's browser. False when the system could not.
  virtual bool OpenAddress(std::string_view address) = 0;

  // Ends the program with the exit code; no further handler of the application runs.
  virtual void EndProgram(int exitCode) = 0;
};

}  // namespace quorlin
