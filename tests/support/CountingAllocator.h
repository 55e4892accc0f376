#pragma once
// Counts the test program's heap allocations while `counting` is on. Include it in one file of
// a test program only: it replaces the program's operator new and delete.
//
// The sanitizer run keeps its own allocator (its library allocates behind the replaced
// operators, and mixing the two is reported), so the count is taken in the normal build only:
// `TESTS_COUNT_ALLOCATIONS` is 0 there. GCC says so by __SANITIZE_ADDRESS__, clang by
// __has_feature.
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTS_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TESTS_UNDER_ADDRESS_SANITIZER)
#define TESTS_COUNT_ALLOCATIONS 0
#else
#define TESTS_COUNT_ALLOCATIONS 1
#endif

namespace testsupport {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

[[maybe_unused]] inline void* countedAllocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace testsupport

#if TESTS_COUNT_ALLOCATIONS
void* operator new(std::size_t size) { return testsupport::countedAllocate(size); }
void* operator new[](std::size_t size) { return testsupport::countedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
