#include <QWidget>

#include "ui/window_frame.h"

namespace quorlin {

// Window managers draw frames of their own sizes around the client; the client keeps its size.
void FitOuterSize(QWidget&, QSize) {}

}  // namespace quorlin
