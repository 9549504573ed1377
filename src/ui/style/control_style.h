#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace quorlin {

// Text and background colours of a control, for every palette group.
void SetColours(QWidget& widget, QColor text, QColor background);

// The dark green the log and the motto are written in.
inline QColor DarkGreen() { return QColor(0, 128, 0); }

// A push button with its object name and place; Enter never presses it.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, QRect geometry);

}  // namespace quorlin
