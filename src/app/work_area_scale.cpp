#include "app/work_area_scale.h"

#include <algorithm>
#include <cmath>

namespace quorlin {

double WorkAreaFit(QSize workArea, double systemScale, QSize frame,
                   std::initializer_list<QSize> clientSizes) {
  double fit = 1;
  for (const QSize client : clientSizes) {
    const double width = client.width() * systemScale;
    const double height = client.height() * systemScale;
    fit = std::min(
        {fit, (workArea.width() - frame.width()) / width, (workArea.height() - frame.height()) / height});
  }
  // Rounded down to hundredths, so that rounding never makes a window a pixel too large.
  return std::max(std::floor(fit * 100) / 100, 0.1);
}

}  // namespace quorlin
