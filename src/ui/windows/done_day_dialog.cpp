/*
 * Lays out a fixed-size date picker by hand. A lesson label sits above a calendar capped at today,
 * and two buttons sit right-aligned below it. The window size is derived from the calendar's
 * geometry. Day() reads the calendar's selection after exec() returns.
 */
#include "ui/windows/done_day_dialog.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>

#include "ui/control_names.h"
#include "ui/style/control_style.h"
#include "ui/windows/window_frame.h"

namespace quorlin {

DoneDayDialog::DoneDayDialog(const QString& lesson, QDate shown, QDate today, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("完成日期"));
  setObjectName(done_day_controls::kWindow);

  auto* label = new QLabel(this);
  label->setObjectName(done_day_controls::kLesson);
  label->setTextFormat(Qt::PlainText);
  calendar_ = new QCalendarWidget(this);
  calendar_->setObjectName(done_day_controls::kCalendar);
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setMaximumDate(today);
  // An invalid or future day falls back to today, so the first selection lies within the allowed
  // range.
  calendar_->setSelectedDate(shown.isValid() && shown <= today ? shown : today);
  // At least 280×200, even when the calendar's own hint is smaller.
  const QSize calendarSize = calendar_->sizeHint().expandedTo(QSize(280, 200));
  calendar_->setGeometry(QRect(QPoint(12, 40), calendarSize));
  label->setGeometry(12, 8, calendarSize.width(), 28);
  // Long lesson names are cut in the middle so the label fits the calendar's width.
  label->setText(label->fontMetrics().elidedText(QStringLiteral("“%1”完成于：").arg(lesson), Qt::ElideMiddle,
                                                 calendarSize.width()));

  const int buttonsTop = calendar_->geometry().bottom() + 12;
  // QRect::right() is left plus width minus one, hence the +1. With a 280-wide calendar at x 12,
  // right is 292: 确定 spans 124 to 203 and 取消 spans 212 to 291, 8 pixels apart.
  const int right = calendar_->geometry().right() + 1;
  QPushButton* ok = MakeButton(this, done_day_controls::kOkButton, QStringLiteral("确定"),
                               QRect(right - 168, buttonsTop, 80, 28));
  QPushButton* cancel = MakeButton(this, done_day_controls::kCancelButton, QStringLiteral("取消"),
                                   QRect(right - 80, buttonsTop, 80, 28));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The calendar keeps Enter to itself and reports it as the day's activation.
  connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);

  // The client is the calendar plus a 12-pixel margin on the right, and 12 more below the 28-high
  // buttons. In the example above it is 304 wide.
  MakeFixedWindow(*this, QSize(right + 12, buttonsTop + 28 + 12), /*dialog=*/true);
  calendar_->setFocus();
  CentreOnScreen(*this);
}

QDate DoneDayDialog::Day() const { return calendar_->selectedDate(); }

}  // namespace quorlin
