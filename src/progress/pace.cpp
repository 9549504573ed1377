#include "progress/pace.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace quorlin {
namespace {

using std::chrono::days;

// The days from `first` to `last`, both included; 0 when `last` lies before `first`.
std::int64_t DaysFromTo(Day first, Day last) {
  return std::max<std::int64_t>(0, std::int64_t{(last - first).count()} + 1);
}

// The last day a plan's finish can fall on.
constexpr Day kLastDay = std::chrono::year(9999) / std::chrono::December / 31;

void CheckTarget(PlanPace& pace, Day target, Day today) {
  pace.targetDay = target;
  const int open = pace.lessons - pace.done;
  if (open <= 0) {
    pace.target = TargetKind::Done;
    return;
  }
  const std::int64_t daysLeft = DaysFromTo(today, target);
  if (daysLeft == 0) {
    pace.target = TargetKind::Passed;
    pace.behind = open;
    return;
  }
  // What the current pace gets done from today to the target day, both included: at most every open
  // lesson, counted in 64 bits for a far target.
  const std::int64_t reachable = std::min<std::int64_t>(pace.recent * daysLeft / kPaceDays, open);
  pace.behind = open - static_cast<int>(reachable);
  pace.target = pace.behind == 0 ? TargetKind::OnTrack : TargetKind::Behind;
  pace.neededPerWeek = open * 7.0 / daysLeft;
}

}  // namespace

PlanPace PaceOf(int lessons, int done, const std::vector<Day>& doneDays, std::optional<Day> target,
                Day today) {
  PlanPace pace;
  pace.lessons = std::max(lessons, 0);
  pace.done = std::clamp(done, 0, pace.lessons);
  const Day paceStart = today - days(kPaceDays - 1);
  for (const Day day : doneDays) {
    if (day > today) continue;
    if (!pace.lastActive || day > *pace.lastActive) pace.lastActive = day;
    if (day >= paceStart) ++pace.recent;
  }

  const int open = pace.lessons - pace.done;
  if (pace.lessons == 0) {
    pace.finish = FinishKind::NoLessons;
  } else if (open == 0) {
    pace.finish = FinishKind::Done;
  } else if (pace.recent == 0) {
    pace.finish = FinishKind::NoPace;
  } else {
    // The open lessons take ceil(open / recent * 28) days, today being the first of them.
    const std::int64_t daysNeeded = (std::int64_t{open} * kPaceDays + pace.recent - 1) / pace.recent;
    if (daysNeeded - 1 > std::int64_t{(kLastDay - today).count()}) {
      pace.finish = FinishKind::TooFar;
    } else {
      pace.finish = FinishKind::Estimated;
      pace.finishDay = today + days(daysNeeded - 1);
    }
  }
  if (target && pace.lessons > 0) CheckTarget(pace, *target, today);
  return pace;
}

Activity ActivityOf(const std::vector<Day>& doneDays, Day today, int weeks) {
  Activity activity;
  const std::chrono::weekday weekday(today);
  const int sinceMonday = static_cast<int>(weekday.iso_encoding()) - 1;
  activity.firstDay = today - days(sinceMonday + 7 * (std::max(weeks, 1) - 1));
  activity.perDay.assign(static_cast<size_t>(std::max(weeks, 1) * 7), 0);

  std::vector<Day> past;
  past.reserve(doneDays.size());
  for (const Day day : doneDays) {
    if (day > today) continue;
    past.push_back(day);
    if (day >= activity.firstDay) ++activity.perDay[static_cast<size_t>((day - activity.firstDay).count())];
  }
  std::sort(past.begin(), past.end());
  past.erase(std::unique(past.begin(), past.end()), past.end());
  // Walk back from today (or from yesterday when today has nothing yet) while every day has a lesson.
  Day expected = !past.empty() && past.back() == today ? today : today - days(1);
  for (auto day = past.rbegin(); day != past.rend() && *day == expected; ++day) {
    ++activity.streak;
    expected -= days(1);
  }
  return activity;
}

int GoalStreak(const std::vector<Day>& doneDays, Day today, int goal) {
  if (goal <= 0) return 0;
  std::map<Day, int> perDay;
  for (const Day day : doneDays) {
    if (day <= today) ++perDay[day];
  }
  const auto reached = [&](Day day) {
    const auto found = perDay.find(day);
    return found != perDay.end() && found->second >= goal;
  };
  int streak = 0;
  for (Day day = reached(today) ? today : today - days(1); reached(day); day -= days(1)) ++streak;
  return streak;
}

}  // namespace quorlin
