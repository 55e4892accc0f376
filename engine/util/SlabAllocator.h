#pragma once
// Blocks of one size cut from shared slabs, for the small value objects the pools make (each
// with its own count, through std::allocate_shared). Objects made one after the other sit next
// to each other, so a sprite's points share a few cache lines instead of one heap block each.
// A freed block is reused by the next one made; slabs stay for reuse and are reachable from
// the arena, which is never destroyed, so late releases at exit are safe.
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace zazovu::util {

// The blocks of one rounded size.
template <std::size_t BlockBytes>
class SlabArena {
public:
    static SlabArena& instance() {
        static SlabArena* arena = new SlabArena;  // never destroyed: see above
        return *arena;
    }

    void* allocate() {
        std::lock_guard<std::mutex> hold(lock_);
        if (freeBlocks_) {
            FreeBlock* block = freeBlocks_;
            freeBlocks_ = block->next;
            return block;
        }
        if (left_ == 0) {
            char* slab = static_cast<char*>(::operator new(slabBytes, std::align_val_t(alignof(std::max_align_t))));
            slabs_.push_back(slab);
            next_ = slab;
            left_ = blocksPerSlab;
        }
        void* block = next_;
        next_ += BlockBytes;
        --left_;
        return block;
    }

    void deallocate(void* block) {
        std::lock_guard<std::mutex> hold(lock_);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = freeBlocks_;
        freeBlocks_ = freed;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static_assert(BlockBytes >= sizeof(FreeBlock) && BlockBytes % alignof(std::max_align_t) == 0);
    // Large enough that the heap maps each slab apart: objects made between two slabs (a
    // sprite's matrix, frame and controller) then keep an even stride in the main heap.
    static constexpr std::size_t blocksPerSlab = (BlockBytes <= 256 ? 262144 : 65536) / BlockBytes;
    static constexpr std::size_t slabBytes = BlockBytes * blocksPerSlab;

    std::mutex lock_;
    std::vector<char*> slabs_;
    FreeBlock* freeBlocks_ = nullptr;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

// An allocator for std::allocate_shared: single objects come from the arena of their rounded
// size, anything else from the heap.
template <class T>
class SlabAllocator {
public:
    using value_type = T;

    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count != 1 || alignof(T) > alignof(std::max_align_t))
            return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t(alignof(T))));
        return static_cast<T*>(SlabArena<roundedBytes>::instance().allocate());
    }
    void deallocate(T* block, std::size_t count) {
        if (count != 1 || alignof(T) > alignof(std::max_align_t)) {
            ::operator delete(block, std::align_val_t(alignof(T)));
            return;
        }
        SlabArena<roundedBytes>::instance().deallocate(block);
    }

    template <class U>
    bool operator==(const SlabAllocator<U>&) const {
        return true;
    }

private:
    static constexpr std::size_t roundedBytes =
        (sizeof(T) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
};

}  // namespace zazovu::util
