#include <windows.h>

#include <QByteArray>

#include "app/work_area_scale.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"

namespace quorlin {

void FitScaleToWorkArea() {
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
  // The primary screen's, where the windows open; in its own pixels, the program being aware of the scale.
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (dpi <= 0) return;
  // The frame of a window with a title bar, at the system's scale.
  RECT frame{};
  if (!AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, WS_EX_DLGMODALFRAME))
    return;
  // The largest windows: the main window (its outer size at 100 %, an upper bound of its client) and the
  // overview; every other window is smaller than both.
  const double fit = WorkAreaFit(QSize(work.right - work.left, work.bottom - work.top), dpi / 96.0,
                                 QSize(frame.right - frame.left, frame.bottom - frame.top),
                                 {MainWindow::kOuterSize, OverviewWindow::kClientSize});
  if (fit >= 1) return;
  qputenv("QT_SCALE_FACTOR", QByteArray::number(fit, 'f', 2));
}

}  // namespace quorlin
