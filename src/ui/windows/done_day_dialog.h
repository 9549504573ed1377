#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace quorlin {

// "完成日期": asks on which day a lesson was done, for lessons caught up on later. A calendar whose weeks
// start on Monday and that offers no day after today; Enter (or a double click) takes the day, Escape
// cancels. Opened modally with exec().
class DoneDayDialog final : public QDialog {
  Q_OBJECT

 public:
  DoneDayDialog(const QString& lesson, QDate shown, QDate today, QWidget* parent = nullptr);

  QDate Day() const;

 private:
  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace quorlin
