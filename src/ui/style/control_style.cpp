/*
 * Gives widgets fixed text and background colours, and makes push buttons that Enter never presses
 * by default.
 */
#include "ui/style/control_style.h"

#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace quorlin {

void SetColours(QWidget& widget, QColor text, QColor background) {
  QPalette palette = widget.palette();
  // The colour is set for all three text roles, so labels, buttons and editable views all take it.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(role, text);
  }
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button}) palette.setColor(role, background);
  widget.setPalette(palette);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  // Neither auto-default nor default, so Enter in the window does not press this button.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace quorlin
