#include "store/text/block_scan.h"
