#include "engine/graphics/frames/FrameBlock.h"

#include <new>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace zazovu::graphics::frames {

namespace {
constexpr size_t blockAlignment = alignof(std::max_align_t);
constexpr size_t headerBytes = (sizeof(size_t) * 4 + blockAlignment - 1) / blockAlignment * blockAlignment;
size_t roundUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }
}  // namespace

size_t FrameArena::bytesFor(size_t bytes) { return headerBytes + bytes; }

FrameArena* FrameArena::create(size_t bytes) {
    static_assert(sizeof(FrameArena) <= headerBytes);
    void* memory = ::operator new(bytesFor(bytes), std::align_val_t(blockAlignment));
    auto arena = new (memory) FrameArena();
    arena->capacity_ = bytes;
    return arena;
}

std::byte* FrameArena::data() { return reinterpret_cast<std::byte*>(this) + headerBytes; }

bool FrameArena::holds(const void* pointer) const {
    auto begin = reinterpret_cast<const std::byte*>(this) + headerBytes;
    auto p = static_cast<const std::byte*>(pointer);
    return p >= begin && p < begin + capacity_;
}

void* FrameArena::allocate(size_t bytes, size_t alignment) {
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

void FrameArena::deallocate(void* pointer, size_t bytes, size_t alignment) noexcept {
    if (!holds(pointer)) ::operator delete(pointer, bytes, std::align_val_t(alignment));
    drop(1);
}

void FrameArena::release() noexcept { drop(advance - allocated_); }

void FrameArena::drop(size_t count) noexcept {
    if (live_.fetch_sub(count, std::memory_order_acq_rel) != count) return;
    this->~FrameArena();
    ::operator delete(static_cast<void*>(this), std::align_val_t(blockAlignment));
}

size_t FrameBlock::bytesPerFrame() {
    // An object made with allocate_shared sits beside its counts and its allocator; the
    // block is sized from that, and an estimate that falls short only sends the rest to the heap.
    auto slot = [](size_t objectBytes) { return roundUp(objectBytes + 4 * sizeof(void*), blockAlignment); };
    return slot(sizeof(FlxFrame));
}

size_t FrameBlock::bytesPerPart(size_t objectBytes) {
    // This library's shared object: its table pointer, its two counts and the allocator's
    // arena pointer, then the object, placed at the next word.
    return roundUp(objectBytes + 3 * sizeof(void*), alignof(void*));
}

size_t FrameBlock::copyTargetBytes() {
    return bytesPerPart(sizeof(FlxFrame)) + 2 * bytesPerPart(sizeof(math::FlxRect)) + 2 * bytesPerPart(sizeof(math::FlxPoint));
}

rt::Ref<FlxFrame> FrameBlock::makeCopyTarget(FrameArena* arena) {
    // As FlxFrame::construct makes a frame without a parent, but with parts of the arena.
    auto frame = std::allocate_shared<FlxFrame>(FrameArenaAllocator<FlxFrame>(arena));
    frame->type = FlxFrame::REGULAR;
    frame->blitMatrix.assign(6, 0.0);
    if (FlxG::renderTile) frame->tileMatrix.assign(6, 0.0);
    // The parts a quad reads lie right after the frame, in the order it reads them.
    frame->frame = makeOwnIn<math::FlxRect>(arena);
    frame->uv = makeOwnIn<math::FlxRect>(arena);
    frame->sourceSize = makeOwnIn<math::FlxPoint>(arena);
    frame->offset = makeOwnIn<math::FlxPoint>(arena);
    return frame;
}

bool FrameBlock::emptyCopyTarget(FlxFrame& copy) {
    if (copy.destroyed_ || !copy.sourceSize || !copy.offset) return false;
    // What a frame shown next is copied or cut into is written whole before it is read; the
    // rest goes back to what a fresh target holds.
    copy.parent.reset();
    copy.type = FlxFrame::REGULAR;
    copy.angle = 0;
    copy.flipX = false;
    copy.flipY = false;
    copy.sourceSize.assign(0, 0);
    copy.offset.assign(0, 0);
    if (copy.name) copy.name->clear();
    return true;
}

FrameBlock::FrameBlock(rt::Ref<FlxGraphic> parent, size_t frames)
    : parent_(std::move(parent)), arena_(FrameArena::create(frames * bytesPerFrame())) {}

FrameBlock::~FrameBlock() { arena_->release(); }

rt::Ref<FlxFrame> FrameBlock::makeFrame(double x, double y, double width, double height, double sourceWidth, double sourceHeight,
                                        double offsetX, double offsetY, std::string_view name, rt::Int angle, bool flipX, bool flipY) {
    const auto& parent = parent_;
    auto frame = std::allocate_shared<FlxFrame>(FrameArenaAllocator<FlxFrame>(arena_));
    frame->parent = parent;
    frame->angle = angle;
    frame->flipX = flipX;
    frame->flipY = flipY;
    frame->type = FlxFrame::REGULAR;
    frame->sourceSize.defer(sourceWidth, sourceHeight);
    frame->offset.defer(offsetX, offsetY);
    // As set_frame computes it, without a second look at the parent.
    double w = parent ? parent->width : 0, h = parent ? parent->height : 0;
    frame->uv.defer(x / w, y / h, (x + width) / w, (y + height) / h);
    frame->frame.defer(x, y, width, height);
    frame->blockMembers_ = true;
    frame->name.emplace(name);
    frame->storePlacements(x, y, width, height, offsetX, offsetY);
    return frame;
}

}  // namespace zazovu::graphics::frames
