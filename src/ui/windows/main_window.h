#pragma once

#include <QWidget>
#include <filesystem>

#include "progress/plan_book.h"
#include "ui/handlers/conflict_copies.h"
#include "ui/ports/dialogs.h"
#include "ui/ports/main_view.h"
#include "ui/user_settings.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quorlin {

class BarChart;
class ChecklistEditor;
class DailyGoalButton;
class FindBox;
class LessonListView;
class LogPanel;
class StoreWatcher;
class TaskNameModel;

// The application's main window: its controls, the wiring of their events to the operations, start-up
// and the log panel. Controls carry their designed identifiers as object names.
class MainWindow final : public QWidget, public MainView {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{897, 450};
  // The size with a Windows frame, where the system's windows are measured with it.
  static constexpr QSize kOuterSize{905, 484};

  // Builds every control, then fills the task selector from the store, as the created event does. The
  // settings hold what the person chose beyond the store (none kept beyond this run when not given).
  MainWindow(PlanBook book, Dialogs& dialogs, QWidget* parent = nullptr,
             UserSettings settings = UserSettings());

  void AppendLog(std::string_view message) override;
  void AppendLogOnce(std::string_view message) override;
  std::vector<Text> TaskItems() const override;
  void AddTaskItem(std::string_view name) override;
  void ShowPlan(Plan plan) override;
  void ShowSavedTicks(std::vector<bool> ticked) override;
  void SetPercentLabel(std::string_view text) override;
  void SetProgressPosition(int position) override;
  void SetChartValue(double value) override;
  std::filesystem::path DialogFileName() const override;
  void SetDialogFileName(const std::filesystem::path& path) override;

  // The exact GBK log text.
  const Text& LogText() const;
  // 组合框1's selected item (empty when none is selected) and 超级列表框1's ticks, row by row.
  Text SelectedTaskText() const;
  int RowCount() const;
  bool IsTicked(int row) const;
  std::vector<bool> Ticks() const;
  // True when the checklist's ticks differ from those loaded or last saved.
  bool HasUnsavedTicks() const;

  // Ctrl+R: the window of the store's daily copies. Unsaved ticks are settled first; after a restore the
  // window shows the restored store with no task chosen.
  void OpenRestoreWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Each time the window becomes active again, conflict copies beside the store are looked for.
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  void ConnectEvents();
  void OnMainWindowCreated();
  void AddTaskItems(std::vector<Text> names);
  void OpenDeleteTaskWindow();
  void OpenUpdateWindow();
  void OpenOverviewWindow();
  void OnTaskChosen(int index);
  // A store too large to read, or one that cannot be read, is left alone and the person is told.
  void TellOfUnusableStore();
  bool SaveShownTask(std::string_view task);
  // Shift+F2, and F2 on the task selector: asks the shown plan's new name and gives it.
  void RenameShownPlan();
  // Before the shown ticks would be dropped: asks whether to save them. False when the person cancels
  // (or the save failed): the caller then changes nothing.
  bool SettleUnsavedTicks();
  void ShowUnsavedSign();
  void ShowRestoredStore();
  void ExportShown(bool allPlans);
  void AddShortcuts();
  // Selects the next lesson shown containing the find box's text, from the selected row on (or after
  // it); says "无匹配" when there is none.
  void FindLesson(bool afterSelected);
  // Opens the selected lesson's link, when it has one that may be opened.
  void OpenSelectedLink();
  // Offers to merge the conflict copies beside the store that were not put off in this run.
  void OfferConflictMerges();
  // After the store changed on disk: the selector, the figures and the shown rows follow it, with this
  // window's unsaved ticks laid over the store's. The log tells of a change made elsewhere.
  void ShowStoreChanges(bool madeElsewhere);
  // The find box sits in a band it opens above the checklist's rows, so that it hides none of them.
  void OpenFindBox();
  void CloseFindBox();
  // Ctrl+D and the checklist's menu: asks the day the selected lesson was done, ticks it and gives it
  // that day, which the next save stores.
  void GiveSelectedLessonADay();
  void ShowChecklistMenu(const QPoint& at);
  // The lessons done today against the daily goal, as the store holds them.
  void ShowDailyGoal();
  // A click on the goal or Ctrl+G: asks for the lessons a day to aim at; 0 turns the goal off.
  void AskDailyGoal();
  // A ticked row's day for its tooltip: the day given it, the day the store keeps, or today for a tick
  // not saved yet (the save dates it so).
  QString LessonDayNote(int row);

  PlanBook book_;
  Dialogs& dialogs_;
  std::filesystem::path dialogFileName_;
  std::vector<Text> onceMessages_;
  UserSettings settings_;
  // The task whose rows the checklist shows, its selector item, and the lesson list and ticks they were
  // loaded with (or last saved as).
  Text shownTask_;
  int shownIndex_ = 0;
  LessonListStamp loadedStamp_;
  std::vector<bool> loadedTicks_;
  // The shown task's ticks and days as the store holds them, without its lessons; read when a tick's day
  // is first asked for, forgotten whenever the rows or their saved ticks change.
  std::optional<Plan> storedDays_;
  ConflictOffers conflictOffers_;
  bool offeringMerges_ = false;
  bool storeUnusableTold_ = false;  // the log said the store cannot be shown now

  QComboBox* taskSelector_ = nullptr;
  TaskNameModel* taskNames_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* percentLabel_ = nullptr;
  LessonListView* checklist_ = nullptr;
  ChecklistEditor* editor_ = nullptr;
  BarChart* chart_ = nullptr;
  QPushButton* updateButton_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  LogPanel* log_ = nullptr;
  QLineEdit* motto_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QLabel* unsavedSign_ = nullptr;
  QPushButton* overviewButton_ = nullptr;
  FindBox* findBox_ = nullptr;
  StoreWatcher* storeWatcher_ = nullptr;
  QLabel* noMatch_ = nullptr;
  QCheckBox* hideDone_ = nullptr;
  DailyGoalButton* dailyGoal_ = nullptr;
};

}  // namespace quorlin
