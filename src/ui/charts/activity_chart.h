#pragma once

#include <QWidget>

#include "progress/pace.h"

namespace quorlin {

// Lessons done per day as a calendar grid: one column per week, Monday on top, the current week on the
// right; the more lessons a day saw, the darker its green, and a day that reached the daily goal has an
// orange frame. Each day tells its date and count as a tip.
class ActivityChart final : public QWidget {
  Q_OBJECT

 public:
  explicit ActivityChart(QWidget* parent = nullptr);

  void SetActivity(Activity activity, Day today);
  const Activity& activity() const { return activity_; }
  // Marks the days on which at least `goal` lessons were done (none for 0), with the days in a row that
  // reached it up to today.
  void SetDailyGoal(int goal, int goalStreak);
  bool ReachedGoal(int index) const;

  // The cell of the grid's `index`-th day (0 is firstDay), in widget coordinates.
  QRect CellRect(int index) const;
  // The index of the day under a point, or -1.
  int DayAt(QPoint point) const;
  // What the tip of a day says: its date and its count; nothing for days after today.
  QString TipText(int index) const;
  // What a screen reader says of the chart: the streak, the lessons of the weeks shown and today's.
  QString Summary() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QColor CellColour(int count) const;
  QPoint GridOrigin() const;

  Activity activity_;
  Day today_{};
  int busiest_ = 0;
  int goal_ = 0;
  int goalStreak_ = 0;
};

}  // namespace quorlin
