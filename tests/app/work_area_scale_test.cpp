/*
 * Checks WorkAreaFit, the factor that shrinks the main window's outer size and the overview
 * window's client size, on top of the system's scale, so that each window and its frame fit the
 * work area. FitsWith restates that condition independently, so the tests check the factor rather
 * than trust it. Roomy screens must give exactly 1.0. Cramped screens must give a factor below 1.0
 * that is also the largest one, to within 0.01.
 */
#include "app/work_area_scale.h"

#include <gtest/gtest.h>

#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"

namespace quorlin {
namespace {

// The frame of a dialog with a title bar on Windows, in the screen's pixels at 100 % and 200 %.
constexpr QSize kFrameAt100{16, 39};
constexpr QSize kFrameAt200{22, 70};

struct Screen {
  QSize workArea;
  double scale;
  QSize frame;
};

double FitOf(const Screen& screen) {
  return WorkAreaFit(screen.workArea, screen.scale, screen.frame,
                     {MainWindow::kOuterSize, OverviewWindow::kClientSize});
}

bool FitsWith(const Screen& screen, QSize client, double fit) {
  // The frame is added after scaling and is never multiplied: a client 1000 wide at scale 1.5 and
  // fit 0.8 takes 1000 × 1.5 × 0.8 + 16 = 1216 pixels with the 100 % frame.
  return client.width() * screen.scale * fit + screen.frame.width() <= screen.workArea.width() &&
         client.height() * screen.scale * fit + screen.frame.height() <= screen.workArea.height();
}

TEST(WorkAreaScaleTest, WindowsThatFitTheWorkAreaKeepTheSystemsScale) {
  for (const Screen& screen :
       {Screen{{1600, 1000}, 1.0, kFrameAt100}, Screen{{1600, 1000}, 1.5, kFrameAt100},
        Screen{{1920, 1040}, 1.25, kFrameAt100}, Screen{{3840, 2120}, 2.0, kFrameAt200}}) {
    SCOPED_TRACE(screen.scale);
    EXPECT_EQ(FitOf(screen), 1.0);
  }
}

TEST(WorkAreaScaleTest, OnASmallWorkAreaTheLargestWindowsShrinkJustEnoughToFitWithTheirFrames) {
  for (const Screen& screen : {Screen{{1600, 1000}, 2.0, kFrameAt200}, Screen{{1366, 728}, 1.5, kFrameAt100},
                               Screen{{800, 560}, 1.0, kFrameAt100}}) {
    SCOPED_TRACE(screen.scale);
    const double fit = FitOf(screen);
    EXPECT_LT(fit, 1.0);
    EXPECT_TRUE(FitsWith(screen, MainWindow::kOuterSize, fit));
    EXPECT_TRUE(FitsWith(screen, OverviewWindow::kClientSize, fit));
    // No smaller than needed: one of them fills the work area's width or height.
    EXPECT_FALSE(FitsWith(screen, MainWindow::kOuterSize, fit + 0.01) &&
                 FitsWith(screen, OverviewWindow::kClientSize, fit + 0.01));
  }
}

}  // namespace
}  // namespace quorlin
