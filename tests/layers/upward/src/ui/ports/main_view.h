#include "ui/handlers/store_notes.h"
