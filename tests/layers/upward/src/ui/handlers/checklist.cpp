#include "ui/ports/main_view.h"
#include "ui/texts/messages.h"
#include "ui/windows/main_window.h"
