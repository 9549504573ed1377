#include <QApplication>

#include "ui/style/interface_font.h"

namespace quorlin {

// Fontconfig falls back to a Chinese family by itself for the characters the default one lacks.
QFont InterfaceFont() {
  QFont font = QApplication::font();
  font.setPointSize(9);
  return font;
}

}  // namespace quorlin
