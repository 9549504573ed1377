#include <QGuiApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>

#include "ui/windows/window_frame.h"

namespace quorlin {

QMargins KnownFrameMargins(QWidget& window) {
  // Other platforms (offscreen, for tests) draw frames of their own making.
  if (QGuiApplication::platformName() != QLatin1String("windows")) return {};
  window.winId();  // the native window, whose style gives the frame before it is shown
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

void FitOuterSize(QWidget& window, QSize outerSize) {
  const QMargins frame = KnownFrameMargins(window);
  if (frame.isNull()) return;
  const QSize client(outerSize.width() - frame.left() - frame.right(),
                     outerSize.height() - frame.top() - frame.bottom());
  if (client.isEmpty()) return;
  window.setFixedSize(client);
}

}  // namespace quorlin
