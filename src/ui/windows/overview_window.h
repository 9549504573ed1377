#pragma once

#include <QDialog>

#include "progress/plan_book.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace quorlin {

class ActivityChart;
class DayTyping;
class PlanOverviewModel;

// "进度总览": every plan's progress, pace and estimated finish, an optional target day per plan, and the
// lessons done per day over the last weeks. Built anew for each opening from the store as it is then,
// opened modally with exec().
class OverviewWindow final : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{820, 548};

  // With a daily goal (lessons a day, 0 for none) the chart marks the days that reached it.
  explicit OverviewWindow(PlanBook book, QWidget* parent = nullptr, int dailyGoal = 0);

 signals:
  // After each write of a target day, with what the write met.
  void Wrote(const quorlin::WriteNotes& notes);

 private:
  void Fill();
  void ShowChosenTarget();
  // Stores the date edit's day (or none) as the chosen plan's target and shows the figures anew.
  void StoreTarget(bool clear);
  int ChosenRow() const;
  // What the status line says of the chosen row: its plan and target day.
  QString ChosenPlanLine(int row) const;
  // F4 or Alt+Down in the target-day field.
  void OpenCalendar();
  // The status line speaks of one row: choosing another row puts the hint back.
  void Say(const QString& text);

 protected:
  // Enter in the target-day field sets the target; F4 or Alt+Down opens its calendar.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PlanBook book_;
  PlanOverviewModel* plans_ = nullptr;
  QTableView* table_ = nullptr;
  ActivityChart* chart_ = nullptr;
  QLabel* streak_ = nullptr;
  QLabel* recent_ = nullptr;
  QLabel* goalStreak_ = nullptr;
  int dailyGoal_ = 0;
  QDateEdit* targetEdit_ = nullptr;
  DayTyping* dayTyping_ = nullptr;
  QPushButton* setTarget_ = nullptr;
  QPushButton* clearTarget_ = nullptr;
  QLabel* note_ = nullptr;
  int noteRow_ = -1;  // the row the status line speaks of, -1 while it shows the hint
};

}  // namespace quorlin
