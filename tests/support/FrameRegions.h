#pragma once
// What an atlas reader must have made of one named region: where it sits on the sheet, its trim
// offset and the size of the untrimmed image.
#include <gtest/gtest.h>

#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace testsupport {

struct FrameRegion {
    const char* name;
    double x, y, width, height, offsetX, offsetY, sourceWidth, sourceHeight;
};

// Checks every number of `region` on `frame` (found by the region's name), naming the region.
inline void expectRegion(const rt::Ref<zazovu::graphics::frames::FlxFrame>& frame, const FrameRegion& region) {
    ASSERT_TRUE(frame) << region.name;
    EXPECT_EQ(frame->frame->x, region.x) << region.name;
    EXPECT_EQ(frame->frame->y, region.y) << region.name;
    EXPECT_EQ(frame->frame->width, region.width) << region.name;
    EXPECT_EQ(frame->frame->height, region.height) << region.name;
    EXPECT_EQ(frame->offset->x, region.offsetX) << region.name;
    EXPECT_EQ(frame->offset->y, region.offsetY) << region.name;
    EXPECT_EQ(frame->sourceSize->x, region.sourceWidth) << region.name;
    EXPECT_EQ(frame->sourceSize->y, region.sourceHeight) << region.name;
}

}  // namespace testsupport
