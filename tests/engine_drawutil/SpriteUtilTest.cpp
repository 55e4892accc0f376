/*
 * Draws shapes, fills and masks onto small sprites and checks the result by reading single pixels
 * back. The fixture's solid(x, y, width, height, colour) makes the canvas and pixel(sprite, x, y)
 * reads it in frame coordinates, so the sprite's place in the world does not matter to a probe.
 * Where pixels cannot tell two behaviours apart, tests read the command list of
 * FlxSpriteUtil::flashGfx instead. That object is shared by the drawing calls, so its commands
 * have to be read straight after the call under test. The wrap, bound and space tests look at
 * coordinates alone.
 */
#include <variant>

#include "DrawUtilSupport.h"
#include "engine/FlxSpriteUtil.h"
#include "engine/math/FlxPoint.h"
#include "platform/display/Graphics.h"
#include "runtime/Failure.h"

using zazovu::FlxObject;
using zazovu::util::DrawStyle;
using zazovu::util::FlxSpriteUtil;
using zazovu::util::LineStyle;

using SpriteUtil = drawtest::DrawTest;

namespace {
constexpr uint32_t CLEAR = 0x00000000u;
constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
bool opaqueWhite(uint32_t argb) { return argb == OPAQUE_WHITE; }
}  // namespace

// The frame is 40 by 20, so the default centre is (20, 10) and the default radius is 10, half the
// height. The sprite stands at (300, 200) to show that its world position does not enter into the
// centre.
TEST_F(SpriteUtil, CircleDefaultsToTheFrameCentreWhereverTheSpriteIs) {
    auto sprite = solid(300, 200, 40, 20, CLEAR);
    FlxSpriteUtil::drawCircle(sprite);
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 20, 10)));
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 12, 10)));
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 20, 2)));
    EXPECT_EQ(pixel(sprite, 31, 10), CLEAR);  // radius 10: 11 pixels from the centre is out
    EXPECT_EQ(pixel(sprite, 2, 2), CLEAR);
    EXPECT_TRUE(sprite->dirty);

    // A radius below 1 is the default; only the -1 coordinate is defaulted.
    auto other = solid(0, 0, 40, 20, CLEAR);
    // x is defaulted to 20 while y stays 5. The radius 0.5 becomes 10 again, so (20, 13), 8 below
    // the centre, is painted and (20, 17), 12 below, is not.
    FlxSpriteUtil::drawCircle(other, -1, 5, 0.5);
    EXPECT_TRUE(opaqueWhite(pixel(other, 20, 5)));
    EXPECT_TRUE(opaqueWhite(pixel(other, 20, 13)));
    EXPECT_EQ(pixel(other, 20, 17), CLEAR);
}

TEST_F(SpriteUtil, LinesAreWhiteAndOnePixelWideWithoutAStyle) {
    auto sprite = solid(0, 0, 20, 10, CLEAR);
    // A line one pixel wide centred on 5.5 covers y 5 to 6, which is exactly row 5. At a whole y
    // it would straddle two rows and the probes above and below could not expect clear pixels.
    FlxSpriteUtil::drawLine(sprite, 0, 5.5, 20, 5.5);
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 10, 5)));
    EXPECT_EQ(pixel(sprite, 10, 4), CLEAR);
    EXPECT_EQ(pixel(sprite, 10, 6), CLEAR);

    LineStyle style;
    style.thickness = 3;
    style.color = static_cast<rt::Int>(0xFFFF0000u);
    // Three pixels wide around 1.5 spans y 0 to 3, so rows 0 and 2 are its outermost rows.
    FlxSpriteUtil::drawLine(sprite, 0, 1.5, 20, 1.5, &style);
    EXPECT_EQ(pixel(sprite, 10, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(sprite, 10, 2), 0xFFFF0000u);
}

TEST_F(SpriteUtil, RectanglesAreFilledWithoutOutlineAndFillZeroDrawsNothing) {
    auto sprite = solid(0, 0, 20, 20, CLEAR);
    // The rectangle covers columns 5 to 14 and rows 5 to 9. The probes take the first and last
    // pixel inside, then the nearest ones outside on the left, right and bottom, so a stray
    // outline would show up as well.
    FlxSpriteUtil::drawRect(sprite, 5, 5, 10, 5, static_cast<rt::Int>(0xFF00FF00u));
    EXPECT_EQ(pixel(sprite, 5, 5), 0xFF00FF00u);
    EXPECT_EQ(pixel(sprite, 14, 9), 0xFF00FF00u);
    EXPECT_EQ(pixel(sprite, 4, 7), CLEAR);
    EXPECT_EQ(pixel(sprite, 15, 7), CLEAR);
    EXPECT_EQ(pixel(sprite, 10, 10), CLEAR);

    // Colour 0 means no fill at all, which differs from a colour whose alpha is 0 as in the next
    // call.
    FlxSpriteUtil::drawRect(sprite, 0, 0, 20, 20, 0);
    EXPECT_EQ(pixel(sprite, 1, 1), CLEAR);
    // Alpha 0 is still a fill: it begins one, and paints nothing visible over the bitmap.
    FlxSpriteUtil::drawRect(sprite, 0, 0, 20, 20, 0x00FFFFFF);
    bool fillBegun = false;
    // The flag is overwritten by each BeginFill, so it ends up describing the last one in the
    // list. It stays false if no fill was begun, which is how a skipped fill would be noticed.
    for (const auto& command : FlxSpriteUtil::flashGfx->commands())
        if (auto* fill = std::get_if<platform::display::GraphicsCommand::BeginFill>(&command.kind)) fillBegun = fill->alpha == 0;
    EXPECT_TRUE(fillBegun);
    EXPECT_EQ(pixel(sprite, 1, 1), CLEAR);
}

TEST_F(SpriteUtil, LineStyleRecordsAreCompletedInPlace) {
    auto sprite = solid(0, 0, 20, 20, CLEAR);
    LineStyle style;
    // The record is passed by pointer and the call writes the missing values into the caller's
    // object. Fill colour 0 leaves the outline as the only thing drawn, so the pixel at (2, 7) on
    // the left edge must come from the line.
    FlxSpriteUtil::drawRect(sprite, 2, 2, 10, 10, 0, &style);
    EXPECT_EQ(style.thickness, 1.0);
    EXPECT_EQ(style.pixelHinting, false);
    EXPECT_EQ(style.miterLimit, 3.0);
    EXPECT_FALSE(style.color.has_value());  // black is used, not written back
    EXPECT_EQ(pixel(sprite, 2, 7) >> 24, 0xFFu);
    EXPECT_EQ(pixel(sprite, 2, 7) & 0xFFFFFF, 0u);

    // The ready-made style is white, unlike a record with no colour, which paints black. Swapping
    // one for the other changes the picture.
    auto defaults = FlxSpriteUtil::getDefaultLineStyle();
    EXPECT_EQ(defaults.thickness, 1.0);
    EXPECT_EQ(defaults.color, static_cast<rt::Int>(OPAQUE_WHITE));

    DrawStyle draw;
    // A null line style may be followed by a draw style, whose missing smoothing is filled in with
    // false in the same way.
    FlxSpriteUtil::drawRect(sprite, 0, 0, 1, 1, static_cast<rt::Int>(OPAQUE_WHITE), nullptr, &draw);
    EXPECT_EQ(draw.smoothing, false);
}

// Three points give one MoveTo and two LineTo commands, with no third line back to the start. The
// fill covers the triangle all the same, because filling closes the outline by itself.
TEST_F(SpriteUtil, PolygonsStayOpenAndLeaveTheListAsItWas) {
    auto sprite = solid(0, 0, 20, 20, CLEAR);
    std::vector<rt::Ref<zazovu::math::FlxPoint>> points{zazovu::math::FlxPoint::get(0, 0), zazovu::math::FlxPoint::get(10, 0),
                                                        zazovu::math::FlxPoint::get(10, 10)};
    // The copy shares its point objects with the list, so the comparison covers which points are
    // listed and in what order, not a change to their coordinates.
    auto copy = points;
    FlxSpriteUtil::drawPolygon(sprite, points);
    EXPECT_EQ(points, copy);
    int moves = 0, lines = 0;
    for (const auto& command : FlxSpriteUtil::flashGfx->commands()) {
        moves += std::holds_alternative<platform::display::GraphicsCommand::MoveTo>(command.kind);
        lines += std::holds_alternative<platform::display::GraphicsCommand::LineTo>(command.kind);
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(lines, 2);
    // The slanted side runs along x = y, so (8, 3) lies on the filled side and (2, 8) on the empty
    // one.
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 8, 3)));  // inside the filled triangle
    EXPECT_EQ(pixel(sprite, 2, 8), CLEAR);

    // An empty list has no first point to start from, and the call reports that by throwing.
    std::vector<rt::Ref<zazovu::math::FlxPoint>> none;
    EXPECT_THROW(FlxSpriteUtil::drawPolygon(sprite, none), rt::Failure);
}

// Each shape is added to what the sprite already shows. The triangle's pixel (5, 8) is probed
// again after two more shapes to prove that a later draw does not wipe an earlier one. The shapes
// take x 0 to 10, 20 to 30 and 11 to 19, so they do not overlap.
TEST_F(SpriteUtil, TrianglesAndSuccessiveShapesAllRemain) {
    auto sprite = solid(0, 0, 30, 12, CLEAR);
    FlxSpriteUtil::drawTriangle(sprite, 0, 0, 10);
    FlxSpriteUtil::drawEllipse(sprite, 20, 0, 10, 10);
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 5, 8)));
    EXPECT_EQ(pixel(sprite, 1, 2), CLEAR);  // beside the apex
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 25, 5)));
    EXPECT_EQ(pixel(sprite, 20, 0), CLEAR);  // the ellipse's corner
    FlxSpriteUtil::drawRoundRect(sprite, 11, 0, 8, 10, 4, 4);
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 15, 5)));
    EXPECT_TRUE(opaqueWhite(pixel(sprite, 5, 8)));
}

// A null sprite and a sprite that was made without a graphic both end in rt::Failure, for the
// shape calls as well as for fill.
TEST_F(SpriteUtil, DrawingNeedsASpriteWithAGraphic) {
    EXPECT_THROW(FlxSpriteUtil::drawRect(nullptr, 0, 0, 1, 1), rt::Failure);
    EXPECT_THROW(FlxSpriteUtil::drawCircle(rt::make<zazovu::FlxSprite>()), rt::Failure);
    EXPECT_THROW(FlxSpriteUtil::fill(rt::make<zazovu::FlxSprite>(), 0), rt::Failure);
}

TEST_F(SpriteUtil, FillReplacesEveryPixel) {
    auto sprite = solid(0, 0, 3, 3, 0xFF123456u);
    // Cleared by hand, so that the true value checked below can only have come from fill.
    sprite->dirty = false;
    // The new colour is translucent and is read back exactly. Blending it over the old opaque
    // colour would have given a different value with alpha 0xFF.
    FlxSpriteUtil::fill(sprite, static_cast<rt::Int>(0x80FF0000u));
    EXPECT_EQ(pixel(sprite, 0, 0), 0x80FF0000u);
    EXPECT_EQ(pixel(sprite, 2, 2), 0x80FF0000u);
    EXPECT_TRUE(sprite->dirty);
}

TEST_F(SpriteUtil, ScreenWrapAndBoundKeepSpritesOnScreen) {
    struct Case {
        double x, expected;
    };
    // On the left a sprite wraps once half its width is out: -16 + 16 is 0, so it moves to 1280,
    // while -15 stays. On the right it wraps when its left edge reaches 1280. The y coordinate
    // lies within the screen and is left alone.
    for (auto c : {Case{-16, 1280}, Case{-15, -15}, Case{1280, 0}, Case{1279, 1279}}) {
        auto sprite = solid(c.x, 100, 32, 32, OPAQUE_WHITE);
        FlxSpriteUtil::screenWrap(sprite);
        EXPECT_EQ(sprite->x, c.expected) << c.x;
        EXPECT_EQ(sprite->y, 100);
    }
    // Bounding keeps the whole sprite inside: the largest x is 1280 - 32 = 1248 and the largest y
    // is 720 - 32 = 688.
    for (auto c : {Case{-5, 0}, Case{2000, 1248}, Case{600, 600}}) {
        auto sprite = solid(c.x, 1000, 32, 32, OPAQUE_WHITE);
        FlxSpriteUtil::bound(sprite);
        EXPECT_EQ(sprite->x, c.expected) << c.x;
        EXPECT_EQ(sprite->y, 688);
    }
}

TEST_F(SpriteUtil, SpaceSetsObjectsInARow) {
    // Every call makes new objects at (100, 7), so one spacing run does not start from the
    // positions left by another.
    auto make = [] {
        std::vector<rt::Ref<FlxObject>> list;
        for (int i = 0; i < 3; ++i) list.push_back(rt::make<FlxObject>(100, 7, 10, 10));
        return list;
    };
    auto fromBounds = make();
    // With the last argument true the gap is measured from the edge of the previous object, so the
    // step is 10 + 5 = 15. The missing y offset leaves y at 7 for the whole list, even though a
    // start y of 0 is given.
    FlxSpriteUtil::space(fromBounds, 0, 0, 5, std::nullopt, true);
    EXPECT_EQ(fromBounds[0]->x, 0);
    EXPECT_EQ(fromBounds[1]->x, 15);
    EXPECT_EQ(fromBounds[2]->x, 30);
    for (auto& o : fromBounds) EXPECT_EQ(o->y, 7);

    auto fromPositions = make();
    // Measured from positions, the step is the bare offset of 5, so objects 10 wide overlap.
    FlxSpriteUtil::space(fromPositions, 0, 0, 5);
    EXPECT_EQ(fromPositions[1]->x, 5);
    EXPECT_EQ(fromPositions[2]->x, 10);

    std::vector<std::pair<double, double>> placed;
    // The callback receives the target position of each object, the first one included: (1, 2),
    // then steps of (3, 4).
    FlxSpriteUtil::space(make(), 1, 2, 3, 4, false, [&](rt::Ref<FlxObject>, double x, double y) { placed.emplace_back(x, y); });
    EXPECT_EQ(placed, (std::vector<std::pair<double, double>>{{1, 2}, {4, 6}, {7, 10}}));
    FlxSpriteUtil::space({}, 0, 0, 5);  // nothing to space
}

TEST_F(SpriteUtil, AlphaMaskTakesTheMasksAlpha) {
    auto source = rt::make<platform::display::BitmapData>(2, 1, true, 0xFFFF0000u);
    auto mask = rt::make<platform::display::BitmapData>(2, 1, true, 0x00000000u);
    mask->setPixel32(1, 0, 0x80000000u);
    auto output = solid(0, 0, 2, 1, OPAQUE_WHITE);
    auto before = output->get_pixels();
    // A mask that cannot be found gives null, and the output keeps the very bitmap it had.
    EXPECT_EQ(FlxSpriteUtil::alphaMask(output, rt::toDynamic(source), rt::Dynamic(std::string("no/such.png"))), nullptr);
    EXPECT_EQ(output->get_pixels(), before);

    // The result takes its colour from the source and its alpha from the mask: opaque red under
    // alpha 0x80 becomes 0x80FF0000. The source must stay opaque, so the work has to happen in a
    // bitmap of its own.
    EXPECT_EQ(FlxSpriteUtil::alphaMask(output, rt::toDynamic(source), rt::toDynamic(mask)), output);
    EXPECT_NE(output->get_pixels(), source);  // a copy
    EXPECT_EQ(pixel(output, 0, 0) >> 24, 0u);
    EXPECT_EQ(pixel(output, 1, 0), 0x80FF0000u);
    EXPECT_EQ(source->getPixel32(1, 0), 0xFFFF0000u);
}
