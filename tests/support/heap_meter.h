#pragma once

#include <cstddef>

namespace quorlin::testing {

// What the program holds from operator new, for programs that link heap_meter.cpp: it replaces the global
// operator new and delete with ones that count.
size_t HeapInUse();
// The most HeapInUse() was since the last ResetHeapPeak().
size_t HeapPeak();
void ResetHeapPeak();

}  // namespace quorlin::testing
