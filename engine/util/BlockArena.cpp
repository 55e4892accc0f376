/*
 * Places a small bookkeeping header and its storage in one heap allocation, hands that storage out
 * by bumping an offset, and frees it all when an atomic count reaches zero. The builder's
 * allocations are tallied without atomics and settled in release(), while deallocations lower the
 * count directly. ConstructionBlock makes such a block current on its thread for the length of a
 * scope.
 */
#include "engine/util/BlockArena.h"

#include <new>

namespace zazovu::util {

namespace {
constexpr size_t blockAlignment = alignof(std::max_align_t);
constexpr size_t headerBytes = (sizeof(size_t) * 4 + blockAlignment - 1) / blockAlignment * blockAlignment;
size_t roundUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }
}  // namespace

BlockArena* BlockArena::create(size_t bytes) {
    static_assert(sizeof(BlockArena) <= headerBytes);
    void* memory = ::operator new(headerBytes + bytes, std::align_val_t(blockAlignment));
    auto arena = new (memory) BlockArena();
    arena->capacity_ = bytes;
    return arena;
}

size_t BlockArena::sharedSlotBytes(size_t objectBytes) { return roundUp(objectBytes + 4 * sizeof(void*), blockAlignment); }

std::byte* BlockArena::data() { return reinterpret_cast<std::byte*>(this) + headerBytes; }

bool BlockArena::holds(const void* pointer) const {
    auto begin = reinterpret_cast<const std::byte*>(this) + headerBytes;
    auto p = static_cast<const std::byte*>(pointer);
    return p >= begin && p < begin + capacity_;
}

bool BlockArena::fits(size_t bytes, size_t alignment) const {
    return alignment <= blockAlignment && roundUp(used_, alignment) + bytes <= capacity_;
}

// A request that goes to the heap leaves used_ alone, so a smaller one can still land in the block
// afterwards.
void* BlockArena::allocate(size_t bytes, size_t alignment) {
    size_t start = roundUp(used_, alignment);
    // An object placed on the heap counts as one of the block's too: its deallocation asks the
    // block where it lives, so the block must outlive it.
    void* memory = alignment > blockAlignment || start + bytes > capacity_ ? ::operator new(bytes, std::align_val_t(alignment)) : nullptr;
    if (!memory) {
        used_ = start + bytes;
        memory = data() + start;
    }
    ++allocated_;
    return memory;
}

void BlockArena::deallocate(void* pointer, size_t bytes, size_t alignment) noexcept {
    if (!holds(pointer)) ::operator delete(pointer, bytes, std::align_val_t(alignment));
    drop(1);
}

void BlockArena::release() noexcept { drop(advance - allocated_); }

// fetch_sub returns the value before the subtraction, so equality means this call reached zero.
// With 3 allocations and 1 already freed, release() leaves 2, and the second later deallocation
// frees the block.
void BlockArena::drop(size_t count) noexcept {
    if (live_.fetch_sub(count, std::memory_order_acq_rel) != count) return;
    this->~BlockArena();
    ::operator delete(static_cast<void*>(this), std::align_val_t(blockAlignment));
}

thread_local BlockArena* ConstructionBlock::current_ = nullptr;

ConstructionBlock::ConstructionBlock(size_t bytes) : arena_(BlockArena::create(bytes)), previous_(current_) { current_ = arena_; }

ConstructionBlock::~ConstructionBlock() {
    // Restored before release(), which may free the arena that current_ still points to.
    current_ = previous_;
    arena_->release();
}

}  // namespace zazovu::util
