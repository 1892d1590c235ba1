/*
 * Sends this binary's plain and array operator new through one malloc wrapper that bumps a
 * per-thread counter; the matching deletes hand blocks back to free.
 */
#include "bench/allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local size_t g_allocations = 0;

void* Allocate(size_t bytes) {
  ++g_allocations;
  // malloc(0) may return null, so zero bytes become one.
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace bench {
size_t AllocationsOnThisThread() { return g_allocations; }
}  // namespace bench

void* operator new(size_t bytes) { return Allocate(bytes); }
void* operator new[](size_t bytes) { return Allocate(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
