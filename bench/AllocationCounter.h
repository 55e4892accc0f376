#pragma once
// Counts the program's heap allocations while `counting` is on. Include it in one file of a
// benchmark program only: it replaces the program's operator new and delete.
//
// With TUNEVALE_ALLOCATION_SITES=N in the environment it also keeps the call stack of every
// counted allocation, and `benchalloc::printSites()` prints the N most frequent stacks with
// their source lines (through addr2line), to find what a frame still allocates.
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace benchalloc {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

namespace sites {
constexpr int depth = 24;
constexpr size_t slots = 4096;
struct Site {
    void* frames[depth];
    int size = 0;
    long count = 0;
};
// A fixed table, so recording a stack allocates nothing itself; a stack past a full table is
// counted as lost.
inline Site table[slots];
inline long lost = 0;
inline thread_local bool recording = false;
inline int wanted() {
    static const int n = [] {
        const char* text = std::getenv("TUNEVALE_ALLOCATION_SITES");
        if (!text) return 0;
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder now, not inside the first counted allocation
        return std::max(1, std::atoi(text));
    }();
    return n;
}

inline void record() {
    if (recording) return;
    recording = true;
    void* frames[depth];
    const int size = backtrace(frames, depth);
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < size; ++i) hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    for (size_t probe = 0; probe < slots; ++probe) {
        Site& site = table[(hash + probe) % slots];
        if (site.size == 0) {
            std::memcpy(site.frames, frames, sizeof(void*) * size_t(size));
            site.size = size;
        }
        if (site.size == size && std::memcmp(site.frames, frames, sizeof(void*) * size_t(size)) == 0) {
            ++site.count;
            recording = false;
            return;
        }
    }
    ++lost;
    recording = false;
}
}  // namespace sites

// Prints the most frequent stacks of the counted allocations, each frame as function and
// source line, the allocator's own frames left out.
inline void printSites() {
    const int n = sites::wanted();
    if (!n) return;
    std::vector<const sites::Site*> used;
    for (auto& site : sites::table)
        if (site.count) used.push_back(&site);
    std::sort(used.begin(), used.end(), [](auto* a, auto* b) { return a->count > b->count; });
    char program[4096] = {};
    if (readlink("/proc/self/exe", program, sizeof program - 1) < 0) program[0] = 0;
    std::printf("\nallocation sites (%zu distinct stacks, %ld not recorded):\n", used.size(), sites::lost);
    for (size_t i = 0; i < used.size() && i < size_t(n); ++i) {
        std::printf("  %ld allocations at\n", used[i]->count);
        for (int f = 2; f < used[i]->size; ++f) {
            Dl_info info{};
            void* address = static_cast<char*>(used[i]->frames[f]) - 1;  // inside the call, not after it
            if (!dladdr(address, &info)) continue;
            const auto offset = static_cast<std::uintptr_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase));
            char hex[32];
            std::snprintf(hex, sizeof hex, "%#jx", static_cast<std::uintmax_t>(offset));
            // The program itself may be named by a relative path or not at all.
            const bool library = info.dli_fname && std::strstr(info.dli_fname, ".so");
            const std::string file = library ? info.dli_fname : program;
            const std::string command = "addr2line -C -f -i -p -e '" + file + "' " + hex + " 2>/dev/null";
            if (FILE* pipe = popen(command.c_str(), "r")) {
                char line[1024];
                while (std::fgets(line, sizeof line, pipe)) std::printf("    %s", line);
                pclose(pipe);
            }
        }
    }
}
}  // namespace benchalloc

void* operator new(std::size_t size) {
    if (benchalloc::counting.load(std::memory_order_relaxed)) {
        benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
        if (benchalloc::sites::wanted()) benchalloc::sites::record();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
