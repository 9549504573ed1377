#pragma once

#include <QSize>
#include <initializer_list>

namespace quorlin {

// The factor (at most 1) by which every window is drawn smaller than the system's display scale
// (`systemScale`, 2 at 200 %) so that each of `clientSizes` (at 100 %) with its frame (`frame`, the
// system's, which does not shrink) fits in `workArea`; 1 when they fit as they are. Sizes in the screen's
// pixels; rounded down to hundredths.
double WorkAreaFit(QSize workArea, double systemScale, QSize frame, std::initializer_list<QSize> clientSizes);

// On a screen whose work area cannot hold the largest window at the system's display scale (200 % on a
// small screen), draws every window smaller by the factor that makes it fit, so that each opens whole with
// its title bar and every control stays on screen; the layout stays as designed. Called before the
// application object is made; a scale the person set (QT_SCALE_FACTOR) is left alone. Only Windows: other
// systems leave the fitting to the window manager.
void FitScaleToWorkArea();

}  // namespace quorlin
