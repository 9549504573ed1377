#include "ui/style/whole_frame_style.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace quorlin {
namespace {

bool FractionalScale(const QPainter& painter) {
  // The device painted on in the end: the window's backing store, or the image a widget is rendered into.
  const QPaintDevice* device =
      painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
  if (!device) return false;
  const qreal ratio = device->devicePixelRatioF();
  return ratio != std::floor(ratio);
}

}  // namespace

WholeFrameStyle::WholeFrameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void WholeFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
  if (element != PE_Frame || !FractionalScale(*painter)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // Fusion's frame colour; each line a band one pixel wide inside the control's rectangle, which fills at
  // least one whole screen pixel at any scale.
  const QColor line = option->palette.window().color().darker(140).lighter(108);
  const QRectF r = option->rect;
  painter->fillRect(QRectF(r.left(), r.top(), r.width(), 1), line);
  painter->fillRect(QRectF(r.left(), r.top() + r.height() - 1, r.width(), 1), line);
  painter->fillRect(QRectF(r.left(), r.top(), 1, r.height()), line);
  painter->fillRect(QRectF(r.left() + r.width() - 1, r.top(), 1, r.height()), line);
}

}  // namespace quorlin
