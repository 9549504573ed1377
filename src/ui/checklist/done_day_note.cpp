/*
 * Turns a lesson's done day, if known, into its note, with the day written in ISO form.
 */
#include "ui/checklist/done_day_note.h"

#include "ui/qt_day.h"

namespace quorlin {

QString DoneDayNote(std::optional<Day> day) {
  if (!day) return QStringLiteral("日期未知");
  return QStringLiteral("完成于 %1").arg(ToQDate(*day).toString(Qt::ISODate));
}

}  // namespace quorlin
