#pragma once

#include <QDate>
#include <chrono>

#include "progress/clock.h"

namespace quorlin {

// A day as Qt's date controls take it, and back.
inline QDate ToQDate(Day day) {
  const std::chrono::year_month_day date(day);
  return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())));
}

inline Day FromQDate(QDate date) {
  return std::chrono::sys_days(std::chrono::year_month_day(
      std::chrono::year(date.year()), std::chrono::month(static_cast<unsigned>(date.month())),
      std::chrono::day(static_cast<unsigned>(date.day()))));
}

}  // namespace quorlin
