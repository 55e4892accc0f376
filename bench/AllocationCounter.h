#pragma once
// Counts the program's heap allocations while `counting` is on. Include it in one file of a
// benchmark program only: it replaces the program's operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
}  // namespace benchalloc

void* operator new(std::size_t size) {
    if (benchalloc::counting.load(std::memory_order_relaxed)) benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
