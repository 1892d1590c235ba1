#pragma once
// Heap allocations made through C++ new on the calling thread, counted by this binary's replacement of the
// global operator new (allocations of C libraries through malloc are not seen).
#include <cstddef>

namespace bench {
size_t AllocationsOnThisThread();
}
