#pragma once
// Counts heap allocations made on this thread while a counter is alive, through AddressSanitizer's
// allocation hooks (the test build runs under it). Other builds cannot count: Supported() is false.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                          void (*free_hook)(const volatile void*));
#endif

namespace deskdarts::testing {

class AllocationCounter {
 public:
  AllocationCounter() {
    Install();
    Allocations() = 0;
    Counting() = true;
  }
  ~AllocationCounter() { Counting() = false; }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  size_t count() const { return Allocations(); }

  static bool Supported() {
#if defined(__SANITIZE_ADDRESS__)
    return Install();
#else
    return false;
#endif
  }

 private:
  static size_t& Allocations() {
    thread_local size_t allocations = 0;
    return allocations;
  }
  static bool& Counting() {
    thread_local bool counting = false;
    return counting;
  }
  static bool Install() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(
                                      [](const volatile void*, size_t) {
                                        if (Counting()) ++Allocations();
                                      },
                                      [](const volatile void*) {}) != 0;
    return installed;
#else
    return false;
#endif
  }
};

}  // namespace deskdarts::testing
