#pragma once

#include <QProxyStyle>

namespace quorlin {

// Fusion, with the frames of lists, tables and text boxes drawn whole at fractional display scales
// (150 %): there Fusion's own one-pixel outline falls half outside the control, and its right and bottom
// lines are lost. At whole scales Fusion draws them itself, and they look the same.
class WholeFrameStyle final : public QProxyStyle {
 public:
  WholeFrameStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace quorlin
