#include "ui/accessibility/announcement.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <array>

namespace quorlin {
namespace {

// One announced message: a notification with the message as its name, a child of the window it was
// announced from, with no place on the screen.
class AnnouncementAccessible final : public QAccessibleInterface {
 public:
  AnnouncementAccessible(QWidget* window, QString message) : window_(window), message_(std::move(message)) {}

  bool isValid() const override { return !window_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? message_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  QPointer<QWidget> window_;
  QString message_;
};

// A screen reader asks for an announcement's name after it is told of it, so the last few stay.
constexpr size_t kKept = 8;

}  // namespace

void Announce(QWidget& from, const QString& message) {
  if (!QAccessible::isActive() || message.isEmpty()) return;
  static std::array<QAccessible::Id, kKept> kept{};
  static size_t next = 0;
  if (kept[next] != 0) QAccessible::deleteAccessibleInterface(kept[next]);
  auto* announcement = new AnnouncementAccessible(from.window(), message);
  kept[next] = QAccessible::registerAccessibleInterface(announcement);
  next = (next + 1) % kKept;
  QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace quorlin
