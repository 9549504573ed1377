#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace quorlin {

// A fixed-size top-level window with a title bar, a close and a minimize button and no maximize button.
// `dialog` windows are QDialogs opened with exec(); the others are plain windows.
void MakeFixedWindow(QWidget& window, QSize clientSize, bool dialog);

// Makes a fixed window's outer size, frame included, `outerSize` where the system tells the frame (on
// Windows, whose windows are sized with their frame); elsewhere the client size stays as it is.
void FitOuterSize(QWidget& window, QSize outerSize);

// The frame the system draws around the window's client, where it is known before the window shows (on
// Windows); none elsewhere.
QMargins KnownFrameMargins(QWidget& window);

// Places the window in the centre of its screen's work area; one nearly as large as the work area starts at
// its top left, so that its title bar is on screen.
void CentreOnScreen(QWidget& window);

// Escape closes a plain window like its close button (QDialog does this by itself).
void CloseOnEscape(QWidget& window);

}  // namespace quorlin
