#pragma once
// Storage for the collision tree's pooled nodes and list items. A query walks thousands of
// them in an order set by where objects lie, not by when the items were made; given out one
// by one by the general heap they end up scattered among everything else made meanwhile. Here
// blocks of one size are cut in order from large chunks that hold nothing else, so the items
// of a tree lie packed together and a query touches as few cache lines and pages as it can.
// Chunks are kept for the life of the program (the pools they serve are never trimmed
// either); a block given back goes on a free list for the next allocation of that size.
#include <cstddef>
#include <memory>
#include <new>

namespace zazovu::system {

template <std::size_t Size, std::size_t Align>
class SlabArena {
    static constexpr std::size_t stride = (Size + Align - 1) / Align * Align;
    // The first block of a chunk holds the link to the chunk made before it.
    static constexpr std::size_t header = (sizeof(void*) + Align - 1) / Align * Align;
    static constexpr std::size_t blocksPerChunk = 1024;
    struct FreeBlock {
        FreeBlock* next;
    };
    static_assert(stride >= sizeof(FreeBlock));

    static inline FreeBlock* freeBlocks = nullptr;
    static inline std::byte* cursor = nullptr;
    static inline std::byte* end = nullptr;
    static inline void* chunks = nullptr;

public:
    static void* allocate() {
        if (freeBlocks) {
            FreeBlock* block = freeBlocks;
            freeBlocks = block->next;
            return block;
        }
        if (cursor == end) {
            std::size_t bytes = header + stride * blocksPerChunk;
            auto* chunk = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(Align)));
            *reinterpret_cast<void**>(chunk) = chunks;
            chunks = chunk;
            cursor = chunk + header;
            end = cursor + stride * blocksPerChunk;
        }
        void* block = cursor;
        cursor += stride;
        return block;
    }
    static void deallocate(void* block) {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = freeBlocks;
        freeBlocks = freed;
    }
};

// An allocator over SlabArena for std::allocate_shared: the object and its count share a block.
template <class T>
struct SlabAllocator {
    using value_type = T;
    SlabAllocator() = default;
    template <class U>
    SlabAllocator(const SlabAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(SlabArena<sizeof(T), alignof(T)>::allocate());
    }
    void deallocate(T* block, std::size_t n) {
        if (n != 1) return std::allocator<T>().deallocate(block, n);
        SlabArena<sizeof(T), alignof(T)>::deallocate(block);
    }
    template <class U>
    bool operator==(const SlabAllocator<U>&) const {
        return true;
    }
};

}  // namespace zazovu::system
