#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/util/BlockArena.h"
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

// The frames of an atlas share one block (their points and rectangles wait inside them as plain
// values, see FramePart); each is a full shared object of its own, so a caller holding one frame
// keeps that frame (and the block) alive, and a destroyed collection's frames stay valid objects.
using FrameArena = util::BlockArena;
template <class T>
using FrameArenaAllocator = util::BlockArenaAllocator<T>;

// Makes the frames of one collection read from an atlas description in one FrameArena.
class FrameBlock {
public:
    // Room for about `frames` frames of parent; more are placed on the heap.
    FrameBlock(rt::Ref<FlxGraphic> parent, size_t frames);
    ~FrameBlock();
    FrameBlock(const FrameBlock&) = delete;
    FrameBlock& operator=(const FrameBlock&) = delete;

    // A frame as FlxFrame::construct makes it, with its region (already bounded to the parent)
    // set through the rules of set_frame, its source size and offset, all four deferred; the caller caches its
    // placements (cacheFrameMatrix) before anyone reads them.
    rt::Ref<FlxFrame> makeFrame(double x, double y, double width, double height, double sourceWidth, double sourceHeight, double offsetX,
                                double offsetY, rt::Int angle, bool flipX, bool flipY);
    const rt::Ref<FlxGraphic>& parent() const { return parent_; }

    static size_t bytesPerFrame();

private:
    rt::Ref<FlxGraphic> parent_;
    FrameArena* arena_;
};

}  // namespace zazovu::graphics::frames
