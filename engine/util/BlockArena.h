#pragma once
// One allocation that holds several full shared objects (each made with std::allocate_shared,
// so its count and its self-reference work as for any made object), placed side by side in
// the block instead of allocated one by one. The block's memory goes back once every object
// in it has died and its builder is done, so an object outliving the others keeps the block.
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

#include "runtime/Ref.h"

namespace zazovu::util {

class BlockArena {
public:
    // A block with room for `bytes`; its builder holds it until release().
    static BlockArena* create(size_t bytes);
    // Bump-allocates from the block, or from the heap once the block is full. Only the
    // builder allocates, on its own thread, before release().
    void* allocate(size_t bytes, size_t alignment);
    // From any thread, at any time.
    void deallocate(void* pointer, size_t bytes, size_t alignment) noexcept;
    // The builder is done; the block is freed at the last deallocation, or now if none is left.
    void release() noexcept;
    bool holds(const void* pointer) const;
    // Whether `bytes` more, at `alignment`, still fit inside the block.
    bool fits(size_t bytes, size_t alignment) const;

    // The room a shared object of `objectBytes` takes when made with allocate_shared in a
    // block: the object beside its counts and its allocator. An estimate that falls short only
    // sends the rest to the heap (or, for a construction block, to the usual place).
    static size_t sharedSlotBytes(size_t objectBytes);

private:
    BlockArena() = default;
    std::byte* data();
    void drop(size_t count) noexcept;
    // While the builder works, `live_` holds a large advance that release() settles against
    // the count of allocations made, so allocating costs no atomic operation.
    static constexpr size_t advance = size_t(1) << 40;
    std::atomic<size_t> live_{advance};
    size_t allocated_ = 0;
    size_t used_ = 0;
    size_t capacity_ = 0;
};

// The allocator that places shared objects (object and count together) in a BlockArena.
template <class T>
class BlockArenaAllocator {
public:
    using value_type = T;
    explicit BlockArenaAllocator(BlockArena* arena) : arena_(arena) {}
    template <class U>
    BlockArenaAllocator(const BlockArenaAllocator<U>& other) : arena_(other.arena()) {}
    T* allocate(size_t n) { return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t n) noexcept { arena_->deallocate(p, n * sizeof(T), alignof(T)); }
    BlockArena* arena() const { return arena_; }
    template <class U>
    bool operator==(const BlockArenaAllocator<U>& other) const {
        return arena_ == other.arena();
    }

private:
    BlockArena* arena_;
};

// While an object's construction runs, the small objects it makes for itself (its points, its
// scratch rectangle, its matrix and colour transform...) are placed in one block made for it,
// one after the other, so that a frame reading them touches a few neighbouring lines instead of
// a block of its own for each. The scope makes the block current on its thread and restores the
// one before it (an object made while another is being made gets its own). Only what fits goes
// into the block, so it holds at most what it was sized for; the rest is made as usual.
class ConstructionBlock {
public:
    explicit ConstructionBlock(size_t bytes);
    ~ConstructionBlock();
    ConstructionBlock(const ConstructionBlock&) = delete;
    ConstructionBlock& operator=(const ConstructionBlock&) = delete;

    // The block of the construction running on this thread, or null.
    static BlockArena* current() { return current_; }

    // A shared T (its C++ constructor run, nothing more) in the current block, or null when
    // there is none or T no longer fits.
    template <class T>
    static rt::Ref<T> allocate() {
        BlockArena* arena = current_;
        if (!arena || !arena->fits(sharedSlotBytes<T>(), alignof(T))) return nullptr;
        return std::allocate_shared<T>(BlockArenaAllocator<T>(arena));
    }

    // As rt::make<T>(args...), in the current block when T fits there.
    template <class T, class... Args>
    static rt::Ref<T> make(Args&&... args) {
        rt::Ref<T> object = allocate<T>();
        if (!object) return rt::make<T>(std::forward<Args>(args)...);
        if constexpr (requires { object->construct(std::forward<Args>(args)...); }) {
            object->construct(std::forward<Args>(args)...);
        } else {
            static_assert(sizeof...(Args) == 0, "make<T>(args...) needs T::construct(args...)");
        }
        return object;
    }

    template <class T>
    static size_t sharedSlotBytes() {
        return BlockArena::sharedSlotBytes(sizeof(T));
    }

private:
    static thread_local BlockArena* current_;
    BlockArena* arena_;
    BlockArena* previous_;
};

}  // namespace zazovu::util
