#include "app/work_area_scale.h"

namespace quorlin {

void FitScaleToWorkArea() {}

}  // namespace quorlin
