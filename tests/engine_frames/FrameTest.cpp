/*
 * Exercises how a frame cut from a sheet is painted, turned, clipped, bordered, copied and
 * destroyed. Two coordinate systems meet here: a frame's rectangle lies in the sheet, while its
 * offset and sourceSize place that region inside the source area, the picture as it was before
 * trimming. Expected pixels come either from the sheet's pattern or from an upright paint of the
 * same frame, which the first test ties to the pattern.
 */
#include "FramesTestSupport.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

using platform::display::BitmapData;
using platform::geom::Matrix;
using zazovu::FlxG;
using zazovu::graphics::frames::FlxAtlasFrames;
using zazovu::graphics::frames::FlxFrame;
using zazovu::graphics::frames::FlxImageFrame;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using Frame = framestest::FramesTest;
using framestest::box;

namespace {

// A Sparrow atlas on a 64 x 64 pattern with one plain, one trimmed and one turned frame.
rt::Ref<FlxAtlasFrames> atlas(const rt::Ref<zazovu::graphics::FlxGraphic>& g) {
    // The negative frameX and frameY become positive offsets: trim sits at (3, 2) in a 14 x 9
    // source area. turn is stored as 6 x 10 but shows as 10 x 6, at (1, 2) in 12 x 9. The numbers
    // in the tests below follow from these values, so changing a region means working them out
    // again.
    return FlxAtlasFrames::fromSparrow(
        g, std::string("<TextureAtlas>"
                       "<SubTexture name=\"plain\" x=\"0\" y=\"0\" width=\"10\" height=\"6\"/>"
                       "<SubTexture name=\"trim\" x=\"16\" y=\"0\" width=\"10\" height=\"6\" frameX=\"-3\" frameY=\"-2\" frameWidth=\"14\" "
                       "frameHeight=\"9\"/>"
                       "<SubTexture name=\"turn\" x=\"32\" y=\"8\" width=\"6\" height=\"10\" frameX=\"-1\" frameY=\"-2\" frameWidth=\"12\" "
                       "frameHeight=\"9\" rotated=\"true\"/>"
                       "</TextureAtlas>"));
}
}  // namespace

TEST_F(Frame, PaintPlacesTheStoredRegionInItsSourceArea) {
    auto g = graphic(64, 64);
    auto frames = atlas(g);
    auto trim = frames->getByName("trim")->paint();
    ASSERT_EQ(trim->get_width(), 14);
    ASSERT_EQ(trim->get_height(), 9);
    EXPECT_EQ(trim->getPixel32(0, 0), 0u);
    // Painted (3, 2) is the region's first pixel, sheet (16, 0), and (12, 7) its last, sheet (16 +
    // 9, 0 + 5). The corners (0, 0) and (13, 8) lie in the trimmed margin and come out clear.
    EXPECT_EQ(trim->getPixel32(3, 2), patternPixel(16, 2 - 2));
    EXPECT_EQ(trim->getPixel32(12, 7), patternPixel(25, 5));
    EXPECT_EQ(trim->getPixel32(13, 8), 0u);

    // Turned back upright: displayed (x, y) inside the 10 x 6 picture is stored at (x0 + 5 - y, y0 + x).
    auto turned = frames->getByName("turn")->paint();
    ASSERT_EQ(turned->get_width(), 12);
    ASSERT_EQ(turned->get_height(), 9);
    // Here x0 is 32 and y0 is 8, so the picture's top left pixel, painted at (1, 2), comes from
    // sheet (37, 8).
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(turned->getPixel32(1 + x, 2 + y), patternPixel(32 + 5 - y, 8 + x)) << x << "," << y;
    EXPECT_EQ(turned->getPixel32(0, 0), 0u);
}

TEST_F(Frame, PaintClearsOnlyItsAreaUnlessMergingAndReplacesWrongSizes) {
    auto g = graphic(64, 64);
    auto plain = atlas(g)->getByName("plain");
    ASSERT_TRUE(plain);
    auto target = rt::make<BitmapData>(20, 20, true, 0xFFFFFFFFu);
    auto point = rt::make<platform::geom::Point>(5, 5);
    auto half = rt::make<BitmapData>(20, 20, true, 0x80FF0000u);
    // The 10 x 6 frame lands on columns 5 to 14, so columns 4 and 15 beside it keep their white.
    plain->paint(target, point);
    EXPECT_EQ(target->getPixel32(4, 5), 0xFFFFFFFFu);
    EXPECT_EQ(target->getPixel32(5, 5), patternPixel(0, 0));
    EXPECT_EQ(target->getPixel32(15, 5), 0xFFFFFFFFu);

    struct Case {
        int w, h;
        bool kept;
    };
    // With the last argument true, a given bitmap that is not exactly 10 x 6 is disposed and a new
    // one answered, even when the given one is larger. A caller has to go on with the result, as
    // the bitmap it passed may be gone.
    for (auto c : {Case{10, 6, true}, Case{9, 6, false}, Case{30, 30, false}}) {
        auto given = rt::make<BitmapData>(c.w, c.h, true, 0xFFFFFFFFu);
        auto result = plain->paint(given, nullptr, false, true);
        EXPECT_EQ(result == given, c.kept) << c.w;
        EXPECT_EQ(given->disposed(), !c.kept) << c.w;
        EXPECT_EQ(result->get_width(), 10) << c.w;
    }
    // Fractional sizes are cut down, not rounded: 7.9 x 3.2 paints as 7 x 3.
    auto empty = FlxImageFrame::fromEmptyFrame(g, FlxRect::get(0, 0, 7.9, 3.2))->get_frame();
    auto blank = empty->paint();
    EXPECT_EQ(blank->get_width(), 7);
    EXPECT_EQ(blank->get_height(), 3);
    EXPECT_EQ(blank->getPixel32(0, 0), 0u);
}

TEST_F(Frame, RotatedAndFlippedPaintsTurnTheSourceArea) {
    auto g = graphic(64, 64);
    auto frames = atlas(g);
    auto trim = frames->getByName("trim");
    ASSERT_TRUE(trim);
    auto upright = trim->paint();
    // The whole source area turns, margins included, so 14 x 9 becomes 9 x 14.
    auto turned = trim->paintRotatedAndFlipped(nullptr, nullptr, 90);
    ASSERT_EQ(turned->get_width(), 9);
    ASSERT_EQ(turned->get_height(), 14);
    // A quarter turn clockwise: upright (x, y) lands at (H - 1 - y, x).
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 14; ++x) ASSERT_EQ(turned->getPixel32(8 - y, x), upright->getPixel32(x, y)) << x << "," << y;
    // The flip mirrors about the source area, not the stored region: x goes to 13 - x, so the
    // 3-column left margin and the 1-column right margin change sides.
    auto mirrored = trim->paintRotatedAndFlipped(nullptr, nullptr, 0, true, false);
    for (int x = 0; x < 14; ++x) ASSERT_EQ(mirrored->getPixel32(13 - x, 4), upright->getPixel32(x, 4)) << x;
}

TEST_F(Frame, MatricesInBothRenderModes) {
    auto g = graphic(64, 64);
    auto turn = atlas(g)->getByName("turn");
    ASSERT_TRUE(turn);
    auto m = rt::make<Matrix>();
    // m is used again below without a reset, so prepareMatrix has to overwrite it rather than
    // build on what it holds. tileMatrix keeps the order a, b, c, d, tx, ty, which makes index 4
    // tx.
    turn->prepareMatrix(m);
    EXPECT_EQ((std::vector<double>{m->a, m->b, m->c, m->d, m->tx, m->ty}), turn->tileMatrix);
    turn->flipX = true;
    turn->prepareMatrix(m, 0, true);  // a requested flip cancels the stored one
    EXPECT_EQ((std::vector<double>{m->a, m->b, m->c, m->d, m->tx, m->ty}), turn->tileMatrix);
    // Now the stored flip acts alone and mirrors x within the 12-wide source area, taking the
    // origin from tx to 12 - tx.
    turn->prepareMatrix(m, 0, false);
    EXPECT_EQ(m->mapX(0, 0), 12 - turn->tileMatrix[4]);
    testsupport::useRenderMode(testsupport::RenderMode::Blit);
    // In blit mode the matrix is the identity despite the angle and the flips. The mode is
    // switched last because the checks above need the tile matrix.
    turn->prepareMatrix(m, 90, true, true);
    EXPECT_TRUE(m->equals(rt::make<Matrix>()));
}

TEST_F(Frame, ClipToCutsInSourceCoordinatesAndLeavesTheRectangle) {
    auto g = graphic(128, 64);
    auto image = FlxImageFrame::fromRectangle(g, FlxRect::get(64, 0, 32, 32))->get_frame();
    auto clip = FlxRect::get(8, 8, 100, 100);
    // The clip reaches past the 32 x 32 image and is cut to (8, 8, 24, 24); adding the image's
    // sheet position (64, 0) gives (72, 8, 24, 24).
    auto clipped = image->clipTo(clip);
    EXPECT_EQ(box(clipped->frame), (std::array<double, 4>{72, 8, 24, 24}));
    EXPECT_EQ(clipped->offset->x, 8);
    EXPECT_EQ(clipped->offset->y, 8);
    EXPECT_EQ(box(clip), (std::array<double, 4>{8, 8, 100, 100}));

    auto outside = FlxRect::get(40, 40, 5, 5);
    // The clip begins at 40, beyond the 32-pixel image, so nothing is left. Since the target still
    // holds the previous cut, its type, rectangle and offset all have to be overwritten.
    auto missed = image->clipTo(outside, clipped);  // reuses the given frame
    EXPECT_EQ(missed, clipped);
    EXPECT_EQ(missed->type, FlxFrame::EMPTY);
    EXPECT_EQ(box(missed->frame), (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(missed->offset->x, 0);
    EXPECT_EQ(box(outside), (std::array<double, 4>{40, 40, 5, 5}));
}

TEST_F(Frame, ClipsOfTrimmedAndTurnedFramesPaintTheSameArea) {
    auto g = graphic(64, 64);
    auto frames = atlas(g);
    for (const char* name : {"trim", "turn"}) {
        auto frame = frames->getByName(name);
        ASSERT_TRUE(frame) << name;
        auto whole = frame->paint();
        // The clip keeps columns 2 to 8 and rows 3 to 6 of the source area. For turn the cut has
        // to swap axes: those pixels are stored in sheet columns 33 to 36 and rows 9 to 15.
        auto clipped = frame->clipTo(FlxRect::get(2, 3, 7, 4));
        EXPECT_EQ(clipped->name, frame->name);
        auto part = clipped->paint();
        ASSERT_EQ(part->get_width(), whole->get_width()) << name;
        for (int y = 0; y < whole->get_height(); ++y)
            for (int x = 0; x < whole->get_width(); ++x) {
                // The clipped frame keeps the full source area, so kept pixels stay where they
                // were and the rest turns clear.
                bool inside = x >= 2 && x < 9 && y >= 3 && y < 7;
                ASSERT_EQ(part->getPixel32(x, y), inside ? whole->getPixel32(x, y) : 0u) << name << " " << x << "," << y;
            }
    }
}

TEST_F(Frame, SetBorderToShrinksByTheBorderKeepingTheName) {
    auto g = graphic(64, 64);
    auto plain = atlas(g)->getByName("plain");
    ASSERT_TRUE(plain);
    // The border comes off both sides: 10 - 2 * 1 = 8 wide and 6 - 2 * 2 = 2 high. Unlike clipTo,
    // this shrinks the source area too, so painted (0, 0) is sheet (1, 2).
    auto inner = plain->setBorderTo(FlxPoint::get(1, 2));
    EXPECT_EQ(inner->name, plain->name);
    EXPECT_EQ(inner->sourceSize->x, 8);
    EXPECT_EQ(inner->sourceSize->y, 2);
    EXPECT_EQ(box(inner->frame), (std::array<double, 4>{1, 2, 8, 2}));
    auto painted = inner->paint();
    EXPECT_EQ(painted->getPixel32(0, 0), patternPixel(1, 2));
    // The area lies outside the 10 x 6 frame, so the result is EMPTY, yet its source size is still
    // the 4 that was asked for.
    auto sub = plain->subFrameTo(FlxRect::get(20, 20, 4, 4));
    EXPECT_EQ(sub->type, FlxFrame::EMPTY);
    EXPECT_EQ(sub->sourceSize->x, 4);
}

TEST_F(Frame, CopyAndDestroyAreSafeToRepeat) {
    auto g = graphic(64, 64);
    auto turn = atlas(g)->getByName("turn");
    ASSERT_TRUE(turn);
    auto copy = turn->copyTo();
    EXPECT_EQ(copy->blitMatrix, turn->blitMatrix);
    // The rectangles are separate objects, so destroying the copy leaves turn usable for the clip
    // below.
    EXPECT_NE(copy->frame, turn->frame);
    copy->destroy();
    copy->destroy();
    EXPECT_EQ(copy->frame, nullptr);
    // A destroyed frame given as the target of a cut is made whole again.
    auto reused = turn->clipTo(FlxRect::get(0, 0, 4, 4), copy);
    EXPECT_EQ(reused, copy);
    // The clip overlaps the picture, which begins at (1, 2), so the result is REGULAR. It paints
    // 12 wide because a clip keeps the source size, here restored after destroy.
    EXPECT_EQ(reused->type, FlxFrame::REGULAR);
    EXPECT_EQ(reused->paint()->get_width(), 12);
}
