#include <algorithm>
#include <vector>

#include "DrawUtilSupport.h"
#include "engine/FlxCamera.h"
#include "engine/FlxCollision.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxBitmapDataPool.h"
#include "platform/geom/Rectangle.h"

using zazovu::util::FlxCollision;

using PixelCollision = drawtest::DrawTest;

TEST_F(PixelCollision, OpaqueOverlapsHitAndTransparentOnesDoNot) {
    auto a = solid(0, 0, 10, 10, 0xFFFF0000u);
    auto b = solid(5, 5, 10, 10, 0xFF00FF00u);
    auto clear = solid(5, 5, 10, 10, 0x00000000u);
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a, b));
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(a, clear));
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(clear, a));
}

TEST_F(PixelCollision, OnlyPixelsSolidInBothSpritesAtOnePlaceCount) {
    // a is opaque only in its left half, b only in its right half: placed side by side the
    // rectangles overlap but the solid parts do not; moved together, they do.
    auto a = solid(0, 0, 10, 10, 0x00000000u);
    a->get_pixels()->fillRect(rt::make<platform::geom::Rectangle>(0, 0, 5, 10), 0xFFFFFFFFu);
    auto b = solid(3, 0, 10, 10, 0x00000000u);
    b->get_pixels()->fillRect(rt::make<platform::geom::Rectangle>(5, 0, 5, 10), 0xFFFFFFFFu);
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(a, b));  // b's solid part starts at x 8
    b->set_x(-1);                                         // now from x 4, inside a's solid half
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a, b));
}

TEST_F(PixelCollision, EdgeContactAndSubPixelIntersectionsAreMisses) {
    auto a = solid(0, 0, 10, 10, 0xFFFFFFFFu);
    struct Case {
        double x, y;
        bool expected;
    };
    for (auto c : {Case{10, 0, false}, Case{0, 10, false}, Case{9.5, 0, false}, Case{9, 0, true}, Case{9, 9, true}}) {
        auto b = solid(c.x, c.y, 10, 10, 0xFFFFFFFFu);
        EXPECT_EQ(FlxCollision::pixelPerfectCheck(a, b), c.expected) << c.x << ", " << c.y;
    }
}

TEST_F(PixelCollision, AlphaToleranceDecidesWhatIsSolid) {
    auto a = solid(0, 0, 4, 4, 0x80FFFFFFu);
    auto b = solid(2, 2, 4, 4, 0xFFFFFFFFu);
    auto clear = solid(2, 2, 4, 4, 0x00000000u);
    struct Case {
        rt::Int tolerance;
        bool withOpaque, withClear;
    };
    for (auto c : {Case{1, true, false}, Case{0x80, true, false}, Case{0x81, false, false}, Case{255, false, false}, Case{0, true, true}})
        EXPECT_EQ(FlxCollision::pixelPerfectCheck(a, b, c.tolerance), c.withOpaque) << c.tolerance;
    for (auto c : {Case{1, true, false}, Case{0, true, true}})
        EXPECT_EQ(FlxCollision::pixelPerfectCheck(a, clear, c.tolerance), c.withClear) << c.tolerance;
}

TEST_F(PixelCollision, TheLastPixelOfAnOddOverlapIsReached) {
    // A 3 × 1 overlap whose only solid pair is pixel 1 (the odd pass) and one whose only
    // solid pair is pixel 2 (the end of the even pass).
    for (rt::Int solidColumn : {1, 2}) {
        auto a = solid(0, 0, 3, 1, 0x00000000u);
        a->get_pixels()->setPixel32(solidColumn, 0, 0xFFFFFFFFu);
        auto b = solid(0, 0, 3, 1, 0xFFFFFFFFu);
        EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a, b)) << solidColumn;
    }
}

TEST_F(PixelCollision, TheCameraScrollMovesSpritesByTheirScrollFactor) {
    auto camera = rt::make<zazovu::FlxCamera>();
    ASSERT_TRUE(camera->scroll);
    camera->scroll->set(20, 0);
    auto a = solid(0, 0, 10, 10, 0xFFFFFFFFu);
    auto b = solid(25, 0, 10, 10, 0xFFFFFFFFu);
    a->scrollFactor->set(0, 0);  // stays at screen 0; b moves to screen 5
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a, b, 1, camera));
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(a, b));  // without a camera: no scroll
}

TEST_F(PixelCollision, RotatedSpritesAreComparedTurned) {
    // A 20 × 2 bar turned a quarter about its centre stands upright over a dot that its
    // unturned form misses by far.
    auto bar = solid(0, 0, 20, 2, 0xFFFFFFFFu);
    auto dot = solid(9.5, -6, 2, 2, 0xFFFFFFFFu);
    EXPECT_EQ(bar->origin->x, 10);
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(bar, dot));
    bar->set_angle(90);
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(bar, dot));
    dot->set_x(14);  // beside the upright bar
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(bar, dot));

    // A full turn still takes the turned path and still hits.
    auto a = solid(0, 0, 10, 10, 0xFFFFFFFFu);
    auto b = solid(5, 5, 10, 10, 0xFFFFFFFFu);
    a->set_angle(360);
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(a, b));
}

TEST_F(PixelCollision, RotatedChecksBorrowTheirBitmapsFromThePoolAndClearThem) {
    using zazovu::util::FlxBitmapDataPool;
    FlxBitmapDataPool::clear();
    // Spares larger than needed and full of opaque pixels: what the check reads must be cleared.
    auto spareA = rt::make<platform::display::BitmapData>(64, 64, true, 0xFFFFFFFFu);
    auto spareB = rt::make<platform::display::BitmapData>(64, 64, true, 0xFFFFFFFFu);
    FlxBitmapDataPool::put(spareA);
    FlxBitmapDataPool::put(spareB);
    auto bar = solid(0, 0, 20, 2, 0xFFFFFFFFu);
    auto dot = solid(14, -6, 2, 2, 0xFFFFFFFFu);  // beside the upright bar
    bar->set_angle(90);
    EXPECT_FALSE(FlxCollision::pixelPerfectCheck(bar, dot));
    dot->set_x(9.5);
    EXPECT_TRUE(FlxCollision::pixelPerfectCheck(bar, dot));  // given back after a hit too

    ASSERT_EQ(FlxBitmapDataPool::length, 2);
    std::vector<rt::Ref<platform::display::BitmapData>> pooled;
    for (auto node = FlxBitmapDataPool::_head; node; node = node->next) pooled.push_back(node->bmd);
    EXPECT_EQ(std::count(pooled.begin(), pooled.end(), spareA), 1);
    EXPECT_EQ(std::count(pooled.begin(), pooled.end(), spareB), 1);
    EXPECT_FALSE(spareA->disposed());
    EXPECT_FALSE(spareB->disposed());
    FlxBitmapDataPool::clear();
}

TEST_F(PixelCollision, PointChecksCountEdgesOfTheRectangleAsInside) {
    // In tile mode the check draws the frame itself and weighs the pixel by the sprite's alpha.
    testsupport::useRenderMode(testsupport::RenderMode::Tile);  // the fixture puts the mode back
    auto target = solid(10, 10, 4, 4, 0xFFFFFFFFu);
    target->get_pixels()->setPixel32(1, 1, 0x00000000u);
    struct Case {
        rt::Int x, y;
        bool expected;
    };
    // (14, 14) is on the rectangle's corner (inside by the rule) but past the last pixel,
    // which reads as transparent; one further out is outside.
    for (auto c :
         {Case{10, 10, true}, Case{11, 11, false}, Case{13, 13, true}, Case{14, 14, false}, Case{15, 12, false}, Case{9, 12, false}})
        EXPECT_EQ(FlxCollision::pixelPerfectPointCheck(c.x, c.y, target), c.expected) << c.x << ", " << c.y;
    EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(11, 11, target, 0));
}

TEST_F(PixelCollision, PointChecksWeighThePixelByTheSpritesAlphaInTileMode) {
    testsupport::useRenderMode(testsupport::RenderMode::Tile);  // the fixture puts the mode back
    auto target = solid(0, 0, 4, 4, 0xFFFFFFFFu);
    EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(1, 1, target, 255));
    target->set_alpha(0.5);
    EXPECT_TRUE(FlxCollision::pixelPerfectPointCheck(1, 1, target, 1));
    EXPECT_FALSE(FlxCollision::pixelPerfectPointCheck(1, 1, target, 128));
}

TEST_F(PixelCollision, CameraWallsSurroundTheCamera) {
    auto camera = rt::make<zazovu::FlxCamera>();
    camera->x = 0;
    camera->y = 0;
    camera->width = 640;
    camera->height = 480;
    struct Wall {
        double x, y, width, height;
    };
    auto check = [](const rt::Ref<zazovu::group::FlxGroup>& walls, const std::vector<Wall>& expected, const char* label) {
        ASSERT_EQ(walls->length, 4) << label;
        for (size_t i = 0; i < expected.size(); ++i) {
            auto wall = rt::cast<zazovu::FlxObject>((*walls->members)[i]);
            ASSERT_TRUE(wall) << label << " " << i;
            EXPECT_EQ(wall->x, expected[i].x) << label << " " << i;
            EXPECT_EQ(wall->y, expected[i].y) << label << " " << i;
            EXPECT_EQ(wall->get_width(), expected[i].width) << label << " " << i;
            EXPECT_EQ(wall->get_height(), expected[i].height) << label << " " << i;
        }
    };
    auto previousBounds = zazovu::FlxG::worldBounds;
    zazovu::FlxG::worldBounds = zazovu::math::FlxRect::get(1, 2, 3, 4);
    check(FlxCollision::createCameraWall(camera, true, 16),
          {{-16, 16, 16, 448}, {640, 16, 16, 448}, {-16, -16, 672, 16}, {-16, 480, 672, 16}}, "outside");
    EXPECT_EQ(zazovu::FlxG::worldBounds->x, 1);  // left alone unless asked
    check(FlxCollision::createCameraWall(camera, false, 16, true),
          {{0, 16, 16, 448}, {624, 16, 16, 448}, {0, 0, 640, 16}, {0, 464, 640, 16}}, "inside");
    EXPECT_EQ(zazovu::FlxG::worldBounds->x, 0);
    EXPECT_EQ(zazovu::FlxG::worldBounds->width, 640);
    FlxCollision::createCameraWall(camera, true, 16, true);
    EXPECT_EQ(zazovu::FlxG::worldBounds->x, -16);
    EXPECT_EQ(zazovu::FlxG::worldBounds->height, 512);
    zazovu::FlxG::worldBounds = previousBounds;
}

TEST_F(PixelCollision, TheFacadeCountsOnlyOpaquePixelsByDefault) {
    auto a = solid(0, 0, 4, 4, 0xFEFFFFFFu);
    auto b = solid(2, 2, 4, 4, 0xFFFFFFFFu);
    EXPECT_FALSE(zazovu::FlxG::pixelPerfectOverlap(a, b));
    EXPECT_TRUE(zazovu::FlxG::pixelPerfectOverlap(a, b, 0xFE));
    auto byName = rt::ClassInfo::byName("zazovu.FlxG")->getStaticByName("pixelPerfectOverlap");
    EXPECT_FALSE(byName({rt::toDynamic(a), rt::toDynamic(b)}).asBool());
    EXPECT_TRUE(byName({rt::toDynamic(a), rt::toDynamic(b), rt::Dynamic(1)}).asBool());
}
