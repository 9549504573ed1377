#include "ui/checklist/lesson_list_model.h"
#include "ui/gbk_qt.h"
#include "ui/windows/overview_window.h"
