#include "ui/windows/daily_goal_button.h"

#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/announcement.h"

namespace quorlin {

DailyGoalButton::DailyGoalButton(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
  setAutoDefault(false);
  setToolTip(QStringLiteral("今天完成的课数 / 每日目标（Ctrl+G 设定）"));
}

void DailyGoalButton::Show(int doneToday, int goal, Day today) {
  const bool reached = goal > 0 && doneToday >= goal;
  // More than two digits would not fit the strip: a goal asks for at most 99 lessons.
  const QString done = doneToday > 99 ? QStringLiteral("99+") : QString::number(doneToday);
  setText(goal > 0 ? QStringLiteral("今日 %1/%2").arg(done).arg(goal) : QStringLiteral("今日 %1").arg(done));
  NameForScreenReader(*this, goal > 0 ? QStringLiteral("今日完成 %1 课，目标 %2 课").arg(doneToday).arg(goal)
                                      : QStringLiteral("今日完成 %1 课，未设每日目标").arg(doneToday));
  QPalette colours = palette();
  colours.setColor(QPalette::ButtonText, reached ? QColor(0, 150, 0) : QColor(Qt::black));
  setPalette(colours);
  // Said once a day, when it happens: not for a goal the day had reached before the window opened.
  if (reached && !reached_ && shown_ && announcedOn_ != today) {
    announcedOn_ = today;
    Announce(*this, QStringLiteral("今日目标已完成"));
    emit ReachedNow();
  }
  if (reached && !shown_) announcedOn_ = today;
  reached_ = reached;
  shown_ = true;
}

}  // namespace quorlin
