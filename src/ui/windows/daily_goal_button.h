#pragma once

#include <QPushButton>
#include <optional>

#include "progress/clock.h"

namespace quorlin {

// "今日 3/5" in the main window's free strip: the lessons done today over every plan against the daily
// goal ("今日 3" without one), green once the goal is reached. Clicking it sets the goal. The first time
// the goal is reached on a day while the window is open, screen readers hear "今日目标已完成".
class DailyGoalButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit DailyGoalButton(QWidget* parent = nullptr);

  void Show(int doneToday, int goal, Day today);
  bool Reached() const { return reached_; }

 signals:
  // The goal was reached just now: what screen readers are told.
  void ReachedNow();

 private:
  bool reached_ = false;
  bool shown_ = false;
  std::optional<Day> announcedOn_;
};

}  // namespace quorlin
