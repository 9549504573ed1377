#include "store/text/text.h"

#include "store/text/block_scan.h"
