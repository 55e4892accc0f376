#pragma once
// Counts the program's heap allocations while `counting` is on: every call of malloc, calloc,
// realloc and operator new (plain, array and aligned), on any thread. Include it in one file of
// a test or benchmark program only: it replaces those functions for the whole process, the
// shared libraries' calls included.
//
// An allocation made inside the software GL driver (its own code, or a library it called, on
// the stack) is counted apart, in `driverAllocations`: the driver's buffers are its own
// business, not the frame path's. The caller is looked up among the loaded objects; when it is
// not the driver, the call stack decides: a driver frame anywhere on it makes the allocation
// the driver's (its shader compiler allocates through C++ library code inlined into callers
// that are not told apart, e.g. code it generated).
//
// With TUNEVALE_ALLOCATION_SITES=N in the environment it also keeps the call stack of every
// counted allocation of ours, and `printSites()` prints the N most frequent stacks with their
// source lines (through addr2line), to find what a frame still allocates;
// TUNEVALE_DRIVER_ALLOCATION_SITES=N the same for the GL driver's allocations instead.
//
// The sanitizer run keeps its own allocator (its library allocates behind the replaced
// functions, and mixing the two is reported), so the count is taken in the normal build only:
// `TESTS_COUNT_ALLOCATIONS` is 0 there. GCC says so by __SANITIZE_ADDRESS__, clang by
// __has_feature.
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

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
// Ours: everything but what the GL driver made inside its own calls.
inline std::atomic<long> allocations{0};
inline std::atomic<long> driverAllocations{0};

namespace counted {

// ---- where an address lies: the loaded objects' code, each marked driver or not ----
struct Region {
    std::uintptr_t begin = 0, end = 0;
    bool driver = false, general = false;
};
constexpr size_t maxRegions = 512;
inline Region regions[maxRegions];
inline size_t regionCount = 0;
inline int rebuilds = 0;
inline std::mutex regionLock;

// The libraries of the GL driver and its loader; an allocation with one of them on the stack
// is the driver's.
inline bool isDriver(const char* name) {
    static const char* const parts[] = {"_dri.so",       "libgallium", "libLLVM",   "libglapi", "libEGL", "libGLESv2", "libGLX",
                                        "libGLdispatch", "libGL.so",   "libOpenGL", "libgbm",   "libdrm", "libvulkan"};
    for (const char* part : parts)
        if (std::strstr(name, part)) return true;
    return false;
}
// Libraries whose allocating calls are made on behalf of anyone: the stack says for whom.
inline bool isGeneral(const char* name) {
    static const char* const parts[] = {"libc.so", "libstdc++", "libgcc_s", "libm.so", "ld-linux", "libexpat", "libz.so"};
    for (const char* part : parts)
        if (std::strstr(name, part)) return true;
    return false;
}

inline int addRegions(dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name ? info->dlpi_name : "";
    for (int i = 0; i < info->dlpi_phnum && regionCount < maxRegions; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
        Region& r = regions[regionCount++];
        r.begin = info->dlpi_addr + header.p_vaddr;
        r.end = r.begin + header.p_memsz;
        r.driver = isDriver(name);
        r.general = isGeneral(name);
    }
    return 0;
}

inline void rebuildRegions() {
    regionCount = 0;
    dl_iterate_phdr(addRegions, nullptr);
    ++rebuilds;
}

enum class Origin { Ours, Driver, General };

inline Origin originOf(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::lock_guard<std::mutex> hold(regionLock);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (regionCount == 0) rebuildRegions();
        for (size_t i = 0; i < regionCount; ++i)
            if (at >= regions[i].begin && at < regions[i].end)
                return regions[i].driver ? Origin::Driver : regions[i].general ? Origin::General : Origin::Ours;
        // A library loaded since the regions were listed; anything else (generated code) is ours.
        if (rebuilds > 64) break;
        rebuildRegions();
    }
    return Origin::Ours;
}

// ---- the most frequent call stacks of our allocations ----
constexpr int depth = 28;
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
inline thread_local bool inside = false;

inline int sitesWanted(const char* variable) {
    const char* text = std::getenv(variable);
    return text ? std::max(1, std::atoi(text)) : 0;
}
// TUNEVALE_DRIVER_ALLOCATION_SITES=N keeps the GL driver's stacks in place of ours, to see which
// of our calls make it allocate.
inline bool driverSites() {
    static const bool driver = sitesWanted("TUNEVALE_DRIVER_ALLOCATION_SITES") > 0;
    return driver;
}
inline int wantedSites() {
    static const int n = driverSites() ? sitesWanted("TUNEVALE_DRIVER_ALLOCATION_SITES") : sitesWanted("TUNEVALE_ALLOCATION_SITES");
    return n;
}

inline void recordSite(void* const* frames, int size) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < size; ++i) hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    std::lock_guard<std::mutex> hold(regionLock);
    for (size_t probe = 0; probe < slots; ++probe) {
        Site& site = table[(hash + probe) % slots];
        if (site.size == 0) {
            std::memcpy(site.frames, frames, sizeof(void*) * size_t(size));
            site.size = size;
        }
        if (site.size == size && std::memcmp(site.frames, frames, sizeof(void*) * size_t(size)) == 0) {
            ++site.count;
            return;
        }
    }
    ++lost;
}

inline void note(const void* caller) {
    if (!counting.load(std::memory_order_relaxed) || inside) return;
    inside = true;
    Origin origin = originOf(caller);
    void* frames[depth];
    int size = 0;
    const bool sites = wantedSites() > 0;
    if (origin != Origin::Driver || sites) {
        size = backtrace(frames, depth);
        if (origin != Origin::Driver) {
            origin = Origin::Ours;
            for (int i = 1; i < size; ++i)
                if (originOf(frames[i]) == Origin::Driver) {
                    origin = Origin::Driver;
                    break;
                }
        }
    }
    if (origin == Origin::Driver) {
        driverAllocations.fetch_add(1, std::memory_order_relaxed);
        if (sites && driverSites()) recordSite(frames, size);
    } else {
        allocations.fetch_add(1, std::memory_order_relaxed);
        if (sites && !driverSites()) recordSite(frames, size);
    }
    inside = false;
}

}  // namespace counted

// Prints the most frequent stacks of the counted allocations, each frame as function and
// source line, the counter's own frames left out.
inline void printSites() {
    const int n = counted::wantedSites();
    if (!n) return;
    const bool was = counting.exchange(false);
    std::vector<const counted::Site*> used;
    for (auto& site : counted::table)
        if (site.count) used.push_back(&site);
    std::sort(used.begin(), used.end(), [](auto* a, auto* b) { return a->count > b->count; });
    char program[4096] = {};
    if (readlink("/proc/self/exe", program, sizeof program - 1) < 0) program[0] = 0;
    std::printf("\n%sallocation sites (%zu distinct stacks, %ld not recorded):\n", counted::driverSites() ? "GL driver " : "", used.size(),
                counted::lost);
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
    std::fflush(stdout);
    counting = was;
}

// Forgets the stacks recorded so far.
inline void clearSites() {
    for (auto& site : counted::table) site = {};
    counted::lost = 0;
}

}  // namespace testsupport

#if TESTS_COUNT_ALLOCATIONS
// The C library's own entry points, which the replacements below hand the work to.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

// The counter's own look-ups must not count: operator new calls malloc, which sees the
// counter's frame as its caller and is then inside it already.
extern "C" void* malloc(std::size_t size) noexcept {
    testsupport::counted::note(__builtin_return_address(0));
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    testsupport::counted::note(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, std::size_t size) noexcept {
    testsupport::counted::note(__builtin_return_address(0));
    return __libc_realloc(block, size);
}
extern "C" void free(void* block) noexcept { __libc_free(block); }

namespace testsupport::counted {
// Operator new's own call of malloc is not a second allocation.
struct NewScope {
    bool was;
    NewScope() : was(inside) { inside = true; }
    ~NewScope() { inside = was; }
};
}  // namespace testsupport::counted

#define TESTS_COUNTED_NEW(...)                                   \
    {                                                            \
        testsupport::counted::note(__builtin_return_address(0)); \
        testsupport::counted::NewScope scope;                    \
        if (void* p = __VA_ARGS__) return p;                     \
        throw std::bad_alloc();                                  \
    }
inline void* testsCountedAligned(std::size_t size, std::align_val_t align) {
    void* p = nullptr;
    const size_t alignment = std::max(sizeof(void*), static_cast<size_t>(align));
    return posix_memalign(&p, alignment, size ? size : 1) == 0 ? p : nullptr;
}
void* operator new(std::size_t size) TESTS_COUNTED_NEW(std::malloc(size ? size : 1)) void* operator new[](std::size_t size)
    TESTS_COUNTED_NEW(std::malloc(size ? size : 1)) void*
    operator new(std::size_t size, std::align_val_t align) TESTS_COUNTED_NEW(testsCountedAligned(size, align)) void*
    operator new[](std::size_t size, std::align_val_t align) TESTS_COUNTED_NEW(testsCountedAligned(size, align))
#undef TESTS_COUNTED_NEW
        void
        operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif
