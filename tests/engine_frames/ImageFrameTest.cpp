/*
 * Checks single-frame collections by building them from a graphic, a cached bitmap or an atlas
 * frame and then asking for the same thing again. Comparing two refs tests object identity, so
 * those repeats show that an existing collection is found rather than rebuilt. The tests also
 * follow how a border moves and shrinks the frame's rectangle, and how bordered sheets enter the
 * shared graphics cache.
 */
#include "FramesTestSupport.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "runtime/Failure.h"

using zazovu::FlxG;
using zazovu::graphics::frames::FlxAtlasFrames;
using zazovu::graphics::frames::FlxFrame;
using zazovu::graphics::frames::FlxImageFrame;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using ImageFrame = framestest::FramesTest;
using framestest::box;

TEST_F(ImageFrame, AddBorderFindsOrShrinks) {
    auto g = graphic(32, 32);
    auto whole = FlxImageFrame::fromGraphic(g);
    // A zero border matches the border the collection already has, so the look-up returns that
    // very object.
    EXPECT_EQ(whole->addBorder(FlxPoint::get(0, 0)), whole);
    auto inner = rt::cast<FlxImageFrame>(whole->addBorder(FlxPoint::get(2, 2)));
    ASSERT_TRUE(inner);
    EXPECT_NE(inner, whole);
    EXPECT_EQ(inner->border->x, 2);
    // The border comes off both sides: the origin moves to 2 and each side becomes 32 - 2 * 2 =
    // 28.
    EXPECT_EQ(box(inner->get_frame()->frame), (std::array<double, 4>{2, 2, 28, 28}));
    EXPECT_EQ(box(whole->get_frame()->frame), (std::array<double, 4>{0, 0, 32, 32}));
    EXPECT_THROW(whole->addBorder(nullptr), rt::Failure);
}

TEST_F(ImageFrame, BorderedCopiesAreCachedUnderTheDerivedKey) {
    auto source = FlxG::bitmap->add(pattern(16, 16), false, std::string("icon"));
    auto bordered = FlxImageFrame::fromBitmapAddSpacesAndBorders(source, FlxPoint::get(1, 1));
    ASSERT_TRUE(bordered);
    // The derived key is the source's key followed by the border's x and y, so another border size
    // would get an entry of its own.
    auto cached = FlxG::bitmap->get("icon_Border:1_1");
    ASSERT_TRUE(cached);
    EXPECT_EQ(bordered->get_parent(), cached);
    EXPECT_EQ(cached->bitmap->get_width(), 18);
    // The border repeats the nearest edge pixel, so the sheet's corner shows the source's own
    // corner although the frame starts at (1, 1).
    EXPECT_EQ(cached->bitmap->getPixel32(0, 0), patternPixel(0, 0));
    EXPECT_EQ(box(bordered->get_frame()->frame), (std::array<double, 4>{1, 1, 16, 16}));
    EXPECT_EQ(bordered->border->x, 1);
    EXPECT_EQ(bordered->border->y, 1);
    EXPECT_EQ(FlxImageFrame::fromBitmapAddSpacesAndBorders(source, FlxPoint::get(1, 1)), bordered);
    EXPECT_THROW(FlxImageFrame::fromBitmapAddSpacesAndBorders(source, nullptr), rt::Failure);

    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(graphic(32, 32, "sheet"), std::string("a = 4 4 8 8"));
    auto fromFrame = FlxImageFrame::fromFrameAddSpacesAndBorders(atlas->getByName("a"), FlxPoint::get(2, 2));
    ASSERT_TRUE(fromFrame);
    // 8 pixels of the atlas frame plus 2 on each side.
    EXPECT_EQ(fromFrame->get_parent()->bitmap->get_width(), 12);
    EXPECT_EQ(fromFrame->get_frame()->paint()->getPixel32(0, 0), patternPixel(4, 4));
}

TEST_F(ImageFrame, FromFrameKeepsOnlyThePackedRectangle) {
    auto g = graphic(64, 64);
    auto atlas = FlxAtlasFrames::fromSparrow(
        g, std::string("<A><SubTexture name=\"r\" x=\"8\" y=\"4\" width=\"6\" height=\"10\" frameX=\"-1\" frameY=\"-1\" frameWidth=\"12\" "
                       "frameHeight=\"9\" rotated=\"true\"/></A>"));
    auto image = FlxImageFrame::fromFrame(atlas->getByName("r"));
    ASSERT_TRUE(image);
    auto frame = image->get_frame();
    EXPECT_EQ(frame->angle, 0);
    // Rotation and trimming are dropped: the rectangle stays as packed, and the source size below
    // is 6, not the frameWidth of 12.
    EXPECT_EQ(box(frame->frame), (std::array<double, 4>{8, 4, 6, 10}));
    EXPECT_EQ(frame->offset->x, 0);
    EXPECT_EQ(frame->sourceSize->x, 6);
    EXPECT_EQ(FlxImageFrame::fromFrame(atlas->getByName("r")), image);
}

TEST_F(ImageFrame, CollectionsAreCreatableByNameWithParentAndBorder) {
    auto g = graphic(8, 8);
    for (const char* name :
         {"zazovu.graphics.frames.FlxImageFrame", "zazovu.graphics.frames.FlxAtlasFrames", "zazovu.graphics.frames.FlxTileFrames"}) {
        auto info = rt::ClassInfo::byName(name);
        ASSERT_TRUE(info) << name;
        // The arguments are positional, the parent graphic first and the border second.
        auto made = rt::cast<zazovu::graphics::frames::FlxFramesCollection>(
            info->create({rt::Dynamic(std::static_pointer_cast<rt::Object>(g)),
                          rt::Dynamic(std::static_pointer_cast<rt::Object>(FlxPoint::get(1, 2)))}));
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->get_parent(), g) << name;
        EXPECT_EQ(made->border->y, 2) << name;
    }
}
