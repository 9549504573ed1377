#pragma once

#include <QObject>

namespace quorlin {

// While a popup is open (a drop-down list, a context menu, a calendar, a completer), Escape belongs to
// it alone. Some popups close on the key's shortcut check without claiming the key, and the window under
// them would then take Escape as its own shortcut and close. Installed once on the application.
class PopupEscapeFilter final : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quorlin
