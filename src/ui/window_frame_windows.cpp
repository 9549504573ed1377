#include <QMargins>
#include <QWidget>
#include <QWindow>

#include "ui/window_frame.h"

namespace quorlin {

void FitOuterSize(QWidget& window, QSize outerSize) {
  window.winId();  // the native window, whose style gives the frame before it is shown
  const QWindow* handle = window.windowHandle();
  if (!handle) return;
  const QMargins frame = handle->frameMargins();
  if (frame.isNull()) return;  // a platform without frames (offscreen)
  const QSize client(outerSize.width() - frame.left() - frame.right(),
                     outerSize.height() - frame.top() - frame.bottom());
  if (client.isEmpty()) return;
  window.setFixedSize(client);
}

}  // namespace quorlin
