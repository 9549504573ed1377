#include "store/text/text.h"

#include "progress/plan.h"
