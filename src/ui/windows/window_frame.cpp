/*
 * Sets up fixed top-level windows. MakeFixedWindow sets the window flags and a fixed client size.
 * CentreOnScreen then places the window, allowing for the frame that KnownFrameMargins reports.
 * CloseOnEscape adds an Escape shortcut.
 */
#include "ui/windows/window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace quorlin {

void MakeFixedWindow(QWidget& window, QSize clientSize, bool dialog) {
  // Qt::WindowMaximizeButtonHint is left out of the flags, so no maximize button is shown.
  window.setWindowFlags((dialog ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(clientSize);
}

void CentreOnScreen(QWidget& window) {
  // Falls back to the primary screen; with no screen at all the window is not moved.
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  QRect frame = window.frameGeometry();
  // Before the first show the frame is known only where the system says so beforehand.
  if (frame.size().isEmpty() || frame.size() == window.size())
    frame.setSize(window.size().grownBy(KnownFrameMargins(window)));
  frame.moveCenter(available.center());
  // Taking the max with the work area's left and top keeps a frame larger than the work area from
  // getting a negative corner that would hide its title bar.
  frame.moveTopLeft(QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
  window.move(frame.topLeft());
}

void CloseOnEscape(QWidget& window) {
  // The shortcut is a child of the window and is deleted with it.
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
}

}  // namespace quorlin
