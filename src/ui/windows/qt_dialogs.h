#pragma once

#include "ui/ports/dialogs.h"

namespace quorlin {

// The message boxes, the questions, the open-file dialog and ending the program, shown with Qt.
class QtDialogs final : public Dialogs {
 public:
  void ShowMessage(std::string_view text) override;
  SaveAnswer AskToSave(std::string_view text) override;
  bool Confirm(std::string_view text, std::string_view confirmLabel) override;
  bool ConfirmLoss(std::string_view text, std::string_view confirmLabel) override;
  std::optional<PlanNameAnswer> AskPlanName(std::string_view name) override;
  bool ConfirmPlanUpdate(std::string_view task, const PlanUpdatePreview& preview) override;
  bool ConfirmConflictMerge(const ConflictPreview& preview) override;
  bool OpenFile(std::filesystem::path& fileName) override;
  bool SaveFile(std::filesystem::path& fileName) override;
  // QDesktopServices: xdg-open on Linux, the shell on Windows.
  bool OpenAddress(std::string_view address) override;
  // Ends the process at once: no handler, event loop or destructor runs after it.
  [[noreturn]] void EndProgram(int exitCode) override;

 private:
  // A question with `confirmLabel` and 取消, one of them the default.
  static bool Ask(std::string_view text, std::string_view confirmLabel, bool cancelFirst);
};

}  // namespace quorlin
