#include <QWidget>

#include "ui/windows/window_frame.h"

namespace quorlin {

// Window managers draw frames of their own sizes around the client; the client keeps its size.
void FitOuterSize(QWidget&, QSize) {}

// Window managers tell the frame only once the window shows.
QMargins KnownFrameMargins(QWidget&) { return {}; }

}  // namespace quorlin
