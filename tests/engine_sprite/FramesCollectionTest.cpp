/*
 * Checks how frames are stored, found, ordered and placed once they belong to a graphic. A
 * collection registers itself with its graphic when it is made, clamps regions to the bitmap and
 * finds frames by name, by index or by the frame itself. Image frames are shared between requests
 * for equal regions. The remaining tests cover sorting by the number in a name and the matrices
 * that put a packed region back upright.
 */
#include "SpriteTestSupport.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "runtime/Failure.h"

using zazovu::graphics::FlxGraphic;
using zazovu::graphics::frames::FlxFrame;
using zazovu::graphics::frames::FlxFrameCollectionType;
using zazovu::graphics::frames::FlxFramesCollection;
using zazovu::graphics::frames::FlxImageFrame;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using FramesCollection = spritetest::CacheTest;

TEST_F(FramesCollection, RegionsAreClampedToTheGraphic) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(10, 10), false, std::string("g"));
    auto collection = rt::make<FlxFramesCollection>(graphic, FlxFrameCollectionType::TILES);
    struct Case {
        double x, y, w, h, ex, ey, ew, eh;
    };
    // The first region spans -5 to 15 both ways and is cut to the whole 10x10 bitmap. The second
    // starts beyond the right edge: its x is held to 10 and its width becomes 0, never negative.
    for (auto c : {Case{-5, -5, 20, 20, 0, 0, 10, 10}, Case{15, 0, 5, 5, 10, 0, 0, 5}, Case{2, 3, 4, 5, 2, 3, 4, 5}}) {
        auto rect = collection->checkFrame(FlxRect::get(c.x, c.y, c.w, c.h));
        EXPECT_EQ(rect->x, c.ex) << c.x;
        EXPECT_EQ(rect->y, c.ey) << c.x;
        EXPECT_EQ(rect->width, c.ew) << c.x;
        EXPECT_EQ(rect->height, c.eh) << c.x;
    }
}

TEST_F(FramesCollection, NamesAndIndicesFindFrames) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(10, 10), false, std::string("g"));
    auto collection = rt::make<FlxFramesCollection>(graphic, FlxFrameCollectionType::TILES);
    // Nothing was added by hand: constructing the collection has already listed it with the
    // graphic.
    EXPECT_EQ(graphic->getFramesCollections(FlxFrameCollectionType::TILES).size(), 1u);
    auto first = collection->addAtlasFrame(FlxRect::get(0, 0, 2, 2), FlxPoint::get(2, 2), FlxPoint::get(), std::string("a"));
    auto again = collection->addAtlasFrame(FlxRect::get(4, 4, 2, 2), FlxPoint::get(2, 2), FlxPoint::get(), std::string("a"));
    // A name is taken once. The second request gets the first frame back, and its own region at 4,
    // 4 is dropped.
    EXPECT_EQ(again, first);
    auto unnamed1 = collection->addSpriteSheetFrame(FlxRect::get(0, 0, 1, 1));
    collection->addSpriteSheetFrame(FlxRect::get(1, 1, 1, 1));
    collection->addEmptyFrame(FlxRect::get(0, 0, 3, 4));
    // One named frame, two without a name and an empty one. Frames without a name do not count as
    // duplicates of each other, and searching for no name finds the first of them, at index 1.
    EXPECT_EQ(collection->get_numFrames(), 4);
    EXPECT_EQ(collection->getIndexByName(std::nullopt), 1);
    EXPECT_EQ(collection->getFrameIndex(unnamed1), 1);
    EXPECT_EQ(collection->getByIndex(-1), nullptr);
    EXPECT_EQ(collection->getByIndex(4), nullptr);
    EXPECT_EQ(collection->getByIndex(3)->type, FlxFrame::EMPTY);
    EXPECT_THROW(collection->addBorder(FlxPoint::get(1, 1)), rt::Failure);
    collection->destroy();
    EXPECT_TRUE(collection->frames.empty());
    EXPECT_EQ(collection->get_parent(), nullptr);
    EXPECT_EQ(collection->border, nullptr);
    // A second destroy() finds the list empty and the parent gone and must cope with both.
    collection->destroy();
}

TEST_F(FramesCollection, ALargeCollectionFindsEachFramesFirstPlaceWhateverWasDoneToItsList) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(10, 10), false, std::string("g"));
    auto collection = rt::make<FlxFramesCollection>(graphic, FlxFrameCollectionType::TILES);
    for (int i = 0; i < 300; ++i)
        collection->addAtlasFrame(FlxRect::get(0, 0, 1, 1), FlxPoint::get(1, 1), FlxPoint::get(), "f" + std::to_string(i));
    // A reference to the collection's own list: the edits below bypass its methods, so a
    // remembered index must be checked against the list before it is returned.
    auto& frames = collection->frames;
    for (int i = 0; i < 300; ++i) ASSERT_EQ(collection->getFrameIndex(frames[static_cast<size_t>(i)]), i);
    auto stranger = rt::make<FlxFrame>(graphic);
    EXPECT_EQ(collection->getFrameIndex(stranger), -1);
    EXPECT_EQ(collection->getFrameIndex(nullptr), -1);

    // Listed twice: the first place. Replaced in place: the new frame at its place, the old one gone.
    auto seventh = frames[7];
    frames.push_back(seventh);
    EXPECT_EQ(collection->getFrameIndex(seventh), 7);
    auto old = frames[20];
    frames[20] = stranger;
    EXPECT_EQ(collection->getFrameIndex(stranger), 20);
    EXPECT_EQ(collection->getFrameIndex(old), -1);
    // Everything moves down one place, so the seventh frame goes from 7 to 6.
    frames.erase(frames.begin());
    EXPECT_EQ(collection->getFrameIndex(seventh), 6);
    // The frame is now listed three times, at 6, at 10 and at the end; the lowest place is still
    // the answer.
    frames[10] = seventh;
    EXPECT_EQ(collection->getFrameIndex(seventh), 6);
}

TEST_F(FramesCollection, ImageFramesAreReusedForEqualRegions) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(12, 6), false, std::string("g"));
    auto whole = graphic->get_imageFrame();
    EXPECT_EQ(FlxImageFrame::fromGraphic(graphic), whole);
    EXPECT_EQ(whole->get_frame()->frame->width, 12);
    // A width or height of 0 means as far as the edge: 12 - 2 gives 10 and 6 - 2 gives 4.
    auto part = FlxImageFrame::fromGraphic(graphic, FlxRect::get(2, 2, 0, 0));
    EXPECT_NE(part, whole);
    EXPECT_EQ(part->get_frame()->frame->width, 10);
    EXPECT_EQ(part->get_frame()->frame->height, 4);
    auto empty = FlxImageFrame::fromEmptyFrame(graphic, FlxRect::get(0, 0, 5, 5));
    // The rectangle is a separate object with the same numbers, so regions are compared by value.
    EXPECT_EQ(FlxImageFrame::fromEmptyFrame(graphic, FlxRect::get(0, 0, 5, 5)), empty);
}

TEST_F(FramesCollection, FramesSortByTheNumberInTheirNames) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(), false, std::string("g"));
    std::vector<rt::Ref<FlxFrame>> frames;
    for (auto name : {"walk1", "walk10", "walk2", "walkx", "walk0x1F"}) {
        frames.push_back(rt::make<FlxFrame>(graphic));
        frames.back()->name = name;
    }
    // 4 is the length of the prefix "walk" and 0 that of the postfix. What remains is read as a
    // number: "x" is none and goes first, and 0x1F is hexadecimal 31, so it follows 10.
    FlxFrame::sort(frames, 4, 0);
    std::vector<std::string> names;
    for (auto& f : frames) names.push_back(*f.get()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"walkx", "walk1", "walk2", "walk10", "walk0x1F"}));
    // Frames of one number keep their order.
    frames.clear();
    for (auto name : {"a2", "b1", "c01", "d2", "e1"}) {
        frames.push_back(rt::make<FlxFrame>(graphic));
        frames.back()->name = name;
    }
    FlxFrame::sort(frames, 1, 0);
    names.clear();
    for (auto& f : frames) names.push_back(*f.get()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"b1", "c01", "e1", "a2", "d2"}));
}

TEST_F(FramesCollection, PlacementMatricesUndoTheQuarterTurn) {
    auto graphic = FlxGraphic::fromBitmapData(bitmap(100, 100), false, std::string("g"));
    struct Case {
        rt::Int angle;
        std::vector<double> blit;
    };
    // Each matrix is a, b, c, d, tx, ty and brings the region's upper left corner, once upright,
    // to the offset (3, 5). For -90 that corner is the packed top right one, (14, 2): x becomes 2
    // - 2 + 3 = 3 and y becomes -14 + 19 = 5.
    for (auto c : {Case{0, {1, 0, 0, 1, -10 + 3, -2 + 5}}, Case{-90, {0, -1, 1, 0, -2 + 3, 10 + 4 + 5}},
                   Case{90, {0, 1, -1, 0, 2 + 6 + 3, -10 + 5}}}) {
        auto frame = rt::make<FlxFrame>(graphic, c.angle);
        frame->set_frame(FlxRect::get(10, 2, 4, 6));
        frame->offset->set(3, 5);
        // The matrices are worked out from the region and the offset, so both must be set before
        // this call.
        frame->cacheFrameMatrix();
        EXPECT_EQ(frame->blitMatrix, c.blit) << c.angle;
        // The width of uv holds the right edge and not a size: (10 + 4) / 100 is 0.14.
        EXPECT_EQ(frame->uv->width, 0.14) << c.angle;
    }
}
