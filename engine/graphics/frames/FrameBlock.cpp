#include "engine/graphics/frames/FrameBlock.h"

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"

namespace zazovu::graphics::frames {

size_t FrameBlock::bytesPerFrame() {
    // The block is sized from a frame's room beside its counts; an estimate that falls short
    // only sends the rest to the heap.
    return FrameArena::sharedSlotBytes(sizeof(FlxFrame));
}

FrameBlock::FrameBlock(rt::Ref<FlxGraphic> parent, size_t frames)
    : parent_(std::move(parent)), arena_(FrameArena::create(frames * bytesPerFrame())) {}

FrameBlock::~FrameBlock() { arena_->release(); }

rt::Ref<FlxFrame> FrameBlock::makeFrame(double x, double y, double width, double height, double sourceWidth, double sourceHeight,
                                        double offsetX, double offsetY, rt::Int angle, bool flipX, bool flipY) {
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
    return frame;
}

}  // namespace zazovu::graphics::frames
