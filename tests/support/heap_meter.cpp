/*
 * Counts the heap by replacing every global operator new and delete. Each allocation comes from
 * malloc and adds its malloc_usable_size to inUse, raising peak when the total passes it. Each
 * release subtracts that same size before free, so the two always balance. ResetHeapPeak starts a
 * fresh measurement from what is held at that moment.
 */
#include "support/heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace quorlin::testing {
namespace {

std::atomic<size_t> inUse{0};
std::atomic<size_t> peak{0};

void* Take(size_t size) {
  // A zero-size request still takes one byte, so new never returns null on success.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  // Counts the usable size, which may exceed the request, because that is the figure Give
  // subtracts.
  const size_t now = inUse.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  // Raises peak only while now is larger; a failed exchange reloads seen and tries again.
  for (size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
  return block;
}

void Give(void* block) {
  // Deleting null must do nothing, and this also keeps the count unchanged.
  if (block == nullptr) return;
  inUse.fetch_sub(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

size_t HeapInUse() { return inUse.load(); }
size_t HeapPeak() { return peak.load(); }
// The peak restarts from the current use, not from zero.
void ResetHeapPeak() { peak.store(inUse.load()); }

}  // namespace quorlin::testing

void* operator new(size_t size) { return quorlin::testing::Take(size); }
void* operator new[](size_t size) { return quorlin::testing::Take(size); }
// The library's temporary buffers (std::stable_sort's) come from the no-throw forms: they must be
// counted and freed the same way as the rest.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return quorlin::testing::Take(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// Goes through the no-throw single form, so failure gives null here too.
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block, const std::nothrow_t&) noexcept { quorlin::testing::Give(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { quorlin::testing::Give(block); }
void operator delete(void* block) noexcept { quorlin::testing::Give(block); }
void operator delete[](void* block) noexcept { quorlin::testing::Give(block); }
void operator delete(void* block, size_t) noexcept { quorlin::testing::Give(block); }
void operator delete[](void* block, size_t) noexcept { quorlin::testing::Give(block); }
