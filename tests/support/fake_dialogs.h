#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/ports/dialogs.h"

namespace quorlin::testing {

// Answers the dialogs with preset answers and records what was asked.
class FakeDialogs : public Dialogs {
 public:
  std::vector<std::string> messages;
  std::vector<std::filesystem::path> offeredFileNames;
  std::optional<int> exitCode;
  std::vector<std::string> openedAddresses;

  std::vector<std::string> questions;     // every AskToSave, Confirm and ConfirmLoss text, in order
  std::vector<std::string> updatedTasks;  // every ConfirmPlanUpdate's task
  std::optional<PlanUpdatePreview> lastPreview;
  std::vector<ConflictPreview> conflictPreviews;  // every ConfirmConflictMerge's preview

  // Answers to the questions, in order; without one, AskToSave cancels, ConfirmLoss declines, Confirm and
  // ConfirmPlanUpdate agree.
  std::deque<SaveAnswer> saveAnswers;
  std::deque<bool> confirmAnswers;
  std::deque<bool> updateAnswers;
  std::deque<bool> mergeAnswers;  // without one, ConfirmConflictMerge agrees
  // Names AskPlanName gives, in order (without one it is cancelled), and the names it was offered.
  std::deque<PlanNameAnswer> planNames;
  std::vector<Text> offeredPlanNames;

  // The next SaveFile confirms this path; without one it is cancelled.
  void setNextSaveName(std::filesystem::path path) { nextSaveNames_.push_back(std::move(path)); }
  std::vector<std::filesystem::path> offeredSaveNames;

  // The next OpenFile confirms this path; without one it is cancelled.
  void setNextFileName(std::filesystem::path path) { nextFileNames_.push_back(std::move(path)); }

  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  bool OpenFile(std::filesystem::path& fileName) override {
    offeredFileNames.push_back(fileName);
    if (nextFileNames_.empty()) return false;
    fileName = nextFileNames_.front();
    nextFileNames_.pop_front();
    return true;
  }
  bool SaveFile(std::filesystem::path& fileName) override {
    offeredSaveNames.push_back(fileName);
    if (nextSaveNames_.empty()) return false;
    fileName = nextSaveNames_.front();
    nextSaveNames_.pop_front();
    return true;
  }
  void EndProgram(int code) override { exitCode = code; }
  bool OpenAddress(std::string_view address) override {
    openedAddresses.emplace_back(address);
    return true;
  }
  SaveAnswer AskToSave(std::string_view text) override {
    questions.emplace_back(text);
    return Next(saveAnswers, SaveAnswer::Cancel);
  }
  bool Confirm(std::string_view text, std::string_view) override {
    questions.emplace_back(text);
    return Next(confirmAnswers, true);
  }
  bool ConfirmLoss(std::string_view text, std::string_view) override {
    questions.emplace_back(text);
    return Next(confirmAnswers, false);
  }
  std::optional<PlanNameAnswer> AskPlanName(std::string_view name) override {
    offeredPlanNames.emplace_back(name);
    if (planNames.empty()) return std::nullopt;
    PlanNameAnswer answer = planNames.front();
    planNames.pop_front();
    return answer;
  }
  bool ConfirmPlanUpdate(std::string_view task, const PlanUpdatePreview& preview) override {
    updatedTasks.emplace_back(task);
    lastPreview = preview;
    return Next(updateAnswers, true);
  }
  bool ConfirmConflictMerge(const ConflictPreview& preview) override {
    conflictPreviews.push_back(preview);
    return Next(mergeAnswers, true);
  }

 private:
  template <typename Answer>
  static Answer Next(std::deque<Answer>& answers, Answer otherwise) {
    if (answers.empty()) return otherwise;
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<std::filesystem::path> nextFileNames_;
  std::deque<std::filesystem::path> nextSaveNames_;
};

}  // namespace quorlin::testing
