#include "ui/windows/day_typing.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace quorlin {

std::optional<QDate> ParseTypedDay(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*(\\d{4})(?:-(\\d{1,2})-(\\d{1,2})|(\\d{2})(\\d{2}))\\s*$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  // With dashes, or eight digits in a row.
  const bool dashed = match.capturedLength(2) > 0;
  const QDate day(match.captured(1).toInt(), match.captured(dashed ? 2 : 4).toInt(),
                  match.captured(dashed ? 3 : 5).toInt());
  if (!day.isValid()) return std::nullopt;
  return day;
}

DayTyping::DayTyping(QDateTimeEdit& field) : QObject(&field), field_(field) {
  field_.installEventFilter(this);
  connect(&field_, &QDateTimeEdit::editingFinished, this, &DayTyping::Forget);
}

void DayTyping::Forget() {
  typed_.clear();
  typingWhole_ = false;
  lastWasDigit_ = false;
}

std::optional<QDate> DayTyping::TypedDay() const {
  if (typingWhole_) return ParseTypedDay(typed_);
  const auto* line = field_.findChild<QLineEdit*>();
  return ParseTypedDay(line ? line->text() : field_.text());
}

bool DayTyping::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &field_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  const bool digit = text.size() == 1 && text[0].isDigit();
  const bool dash = text == QStringLiteral("-");
  if (key->key() == Qt::Key_Backspace) {
    if (typingWhole_) typed_.chop(1);
    lastWasDigit_ = false;
    return false;
  }
  if (!digit && !dash) {
    // Enter reads what was typed, and modifiers only modify; any other key (arrows, stepping, Tab, Ctrl+A)
    // ends typing a whole day.
    static constexpr int kKeeping[] = {Qt::Key_Return,  Qt::Key_Enter, Qt::Key_Shift,
                                       Qt::Key_Control, Qt::Key_Alt,   Qt::Key_Meta};
    if (std::find(std::begin(kKeeping), std::end(kKeeping), key->key()) == std::end(kKeeping)) Forget();
    return false;
  }
  const auto* line = field_.findChild<QLineEdit*>();
  const bool fromYear =
      line && line->hasSelectedText() && line->selectionStart() == 0 && line->selectedText().size() >= 4;
  if (digit && fromYear) {
    // Typing over the whole day (or its year) starts it afresh from the year.
    typed_.clear();
    typingWhole_ = true;
    field_.setSelectedSection(QDateTimeEdit::YearSection);
  }
  if (typingWhole_) typed_ += text;
  if (dash && lastWasDigit_ && field_.currentSection() != sectionBeforeDigit_) {
    // The digit before filled its section and moved on: this "-" is already taken.
    lastWasDigit_ = false;
    return true;
  }
  lastWasDigit_ = digit;
  if (digit) sectionBeforeDigit_ = field_.currentSection();
  return false;
}

}  // namespace quorlin
