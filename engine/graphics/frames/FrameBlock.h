#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Num.h"
#include "runtime/Ref.h"

namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math
namespace zazovu::graphics {
class FlxGraphic;
}

namespace zazovu::graphics::frames {

class FlxFrame;

// One allocation that holds the frames of an atlas (their points and rectangles wait inside
// them as plain values, see FramePart). Each object in it is a full shared object of its own (its count and its
// self-reference work as for any made object), placed side by side in the block instead of
// allocated one by one; the block's memory goes back once every object in it has died and its
// builder is done. So a caller holding one frame keeps that frame (and the block) alive, and
// a destroyed collection's frames stay valid objects.
class FrameArena {
public:
    // A block with room for `bytes`; its builder holds it until release().
    static FrameArena* create(size_t bytes);
    // The heap bytes create(bytes) asks for.
    static size_t bytesFor(size_t bytes);
    // Bump-allocates from the block, or from the heap once the block is full. Only the
    // builder allocates, on its own thread, before release().
    void* allocate(size_t bytes, size_t alignment);
    // From any thread, at any time.
    void deallocate(void* pointer, size_t bytes, size_t alignment) noexcept;
    // The builder is done; the block is freed at the last deallocation, or now if none is left.
    void release() noexcept;
    bool holds(const void* pointer) const;

private:
    FrameArena() = default;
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

// The allocator that places shared objects (object and count together) in a FrameArena.
template <class T>
class FrameArenaAllocator {
public:
    using value_type = T;
    explicit FrameArenaAllocator(FrameArena* arena) : arena_(arena) {}
    template <class U>
    FrameArenaAllocator(const FrameArenaAllocator<U>& other) : arena_(other.arena()) {}
    T* allocate(size_t n) { return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t n) noexcept { arena_->deallocate(p, n * sizeof(T), alignof(T)); }
    FrameArena* arena() const { return arena_; }
    template <class U>
    bool operator==(const FrameArenaAllocator<U>& other) const {
        return arena_ == other.arena();
    }

private:
    FrameArena* arena_;
};

// An object made as make<T>(args...) makes it, but placed in the arena.
template <class T, class... Args>
rt::Ref<T> makeIn(FrameArena* arena, Args&&... args) {
    rt::Ref<T> object = std::allocate_shared<T>(FrameArenaAllocator<T>(arena));
    if constexpr (requires { object->construct(std::forward<Args>(args)...); }) object->construct(std::forward<Args>(args)...);
    return object;
}

// A pooled kind's object (a point, a rectangle) made in the arena as a part of its owner's
// own, which its put leaves alone.
template <class T, class... Args>
rt::Ref<T> makeOwnIn(FrameArena* arena, Args&&... args) {
    rt::Ref<T> part = makeIn<T>(arena, std::forward<Args>(args)...);
    part->_keptByOwner = true;
    return part;
}

// Makes the frames of one collection read from an atlas description in one FrameArena.
class FrameBlock {
public:
    // Room for about `frames` frames of parent; more are placed on the heap.
    FrameBlock(rt::Ref<FlxGraphic> parent, size_t frames);
    ~FrameBlock();
    FrameBlock(const FrameBlock&) = delete;
    FrameBlock& operator=(const FrameBlock&) = delete;

    // A frame as FlxFrame::construct makes it, with its region (already bounded to the parent)
    // set through the rules of set_frame, its source size and offset, all four deferred, its
    // name, and its placements cached (as cacheFrameMatrix caches them).
    rt::Ref<FlxFrame> makeFrame(double x, double y, double width, double height, double sourceWidth, double sourceHeight, double offsetX,
                                double offsetY, std::string_view name, rt::Int angle, bool flipX, bool flipY);
    const rt::Ref<FlxGraphic>& parent() const { return parent_; }

    static size_t bytesPerFrame();
    // The room an object of `objectBytes` takes in an arena, its counts included, for an
    // arena sized to the byte for a known set of parts.
    static size_t bytesPerPart(size_t objectBytes);

    // An empty frame to copy frames into (FlxFrame::copyTo), whose source size, offset, region
    // and share of the parent are made in the arena beside it: copying a frame into it
    // changes those in place and allocates nothing. Its own parts never go to a pool (their put
    // does nothing); a part it takes from a pool later (a clipped region) goes back to it.
    static rt::Ref<FlxFrame> makeCopyTarget(FrameArena* arena);
    static size_t copyTargetBytes();
    // Empties a copy target that served a sprite so another can take it, keeping its parts
    // and its name's room; false (and left alone) when it was destroyed.
    static bool emptyCopyTarget(FlxFrame& copy);

private:
    rt::Ref<FlxGraphic> parent_;
    FrameArena* arena_;
};

}  // namespace zazovu::graphics::frames
