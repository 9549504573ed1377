#pragma once

#include <QString>

class QWidget;

namespace quorlin {

// Has screen readers say a message without moving the focus: a notification shows up beside the window
// of `from`, as assistive tools expect of a polite announcement. Sighted users see nothing of it.
void Announce(QWidget& from, const QString& message);

}  // namespace quorlin
