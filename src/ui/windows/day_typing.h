#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QObject>
#include <QString>
#include <optional>

namespace quorlin {

// Lets a person type a whole day ("2026-12-20") into a yyyy-MM-dd date field and have that day. Qt's date
// field takes typing section by section: over a field selected whole it refuses the first digit, and a
// "-" typed after a section filled itself up skips the next section, so the year stayed as it was.
// Typing that starts over the field selected whole (or its year) is kept as typed and read back by
// TypedDay(); a "-" right after a section filled itself up is dropped.
class DayTyping final : public QObject {
  Q_OBJECT

 public:
  explicit DayTyping(QDateTimeEdit& field);

  // The day the field holds for Enter: what was typed when the person typed a whole day, else the day the
  // field's text shows. Nothing when the typed or shown text is no complete day ("2026-12-", "2026-02-30").
  std::optional<QDate> TypedDay() const;

  // Typing is over: the field was set by other means (the calendar, a new row).
  void Forget();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QDateTimeEdit& field_;
  QString typed_;
  bool typingWhole_ = false;
  bool lastWasDigit_ = false;
  QDateTimeEdit::Section sectionBeforeDigit_ = QDateTimeEdit::NoSection;
};

// A day written as year-month-day with "-" between ("2026-12-20", "2026-1-5", "20261220"); nothing when the
// text is anything else or no day of the calendar.
std::optional<QDate> ParseTypedDay(const QString& text);

}  // namespace quorlin
