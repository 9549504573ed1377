#include "store/profile/profile_document.h"

#include "store/file/store_state.h"
#include "store/text/text.h"
