// How the bar fills: the rectangle of each direction, the composed pixels of blit rendering,
// the clipped front frame and its quad in tile rendering, and the shared cached pictures.
#include "BarTestSupport.h"
#include "engine/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "tests/engine_camera/CameraTestSupport.h"

using bartest::EMPTY;
using bartest::FILLED;
using bartest::FlxBar;
using bartest::FlxBarFillDirection;
using bartest::inEachMode;
using bartest::Rect;
using bartest::RenderMode;
using zazovu::FlxCamera;
using zazovu::FlxG;
using D = FlxBarFillDirection;

namespace {

using BarFill = bartest::BarTest;
using BarPictures = bartest::BarTest;

// One setup and its expected result, used by the rectangle, blit and tile tests alike, so a change
// to a row affects all three.
struct FillCase {
    const char* name;
    D direction;
    // Divisions are the steps the fill can stop at, and a part of a step is dropped. With 3
    // divisions on 100 px, a value of 50 is 1.5 steps, so one step of 33.3 px shows as 33. The
    // same truncation explains 28 px at 29: 0.29 * 100 falls just below 29 in doubles.
    rt::Int width, height, divisions;
    double value;
    // For outside-in directions this is the band still left in the middle, which shrinks as the
    // value grows: 80 px from x 10 at 20, and no width at 100. Centred fills drop the half pixel
    // of their start: (100 - 45) / 2 gives 27.
    Rect rect;              // the fill rectangle
    double pointX, pointY;  // where it lands
};

// Every direction, the rounding of odd sizes and the snapping to divisions.
const FillCase fillCases[] = {
    {"left to right at 50", D::LEFT_TO_RIGHT, 100, 10, 100, 50, {0, 0, 50, 10}, 0, 0},
    {"left to right at 29", D::LEFT_TO_RIGHT, 100, 10, 100, 29, {0, 0, 28, 10}, 0, 0},
    {"right to left at 30", D::RIGHT_TO_LEFT, 100, 10, 100, 30, {70, 0, 30, 10}, 70, 0},
    {"top to bottom at 25", D::TOP_TO_BOTTOM, 10, 100, 100, 25, {0, 0, 10, 25}, 0, 0},
    {"bottom to top at 25", D::BOTTOM_TO_TOP, 10, 100, 100, 25, {0, 75, 10, 25}, 0, 75},
    {"inside out at 45", D::HORIZONTAL_INSIDE_OUT, 100, 10, 100, 45, {27, 0, 45, 10}, 27, 0},
    {"inside out, 101 px at 50", D::HORIZONTAL_INSIDE_OUT, 101, 10, 100, 50, {25, 0, 51, 10}, 25, 0},
    {"outside in at 20", D::HORIZONTAL_OUTSIDE_IN, 100, 10, 100, 20, {10, 0, 80, 10}, 10, 0},
    {"outside in full", D::HORIZONTAL_OUTSIDE_IN, 100, 10, 100, 100, {50, 0, 0, 10}, 50, 0},
    {"vertical inside out at 45", D::VERTICAL_INSIDE_OUT, 10, 100, 100, 45, {0, 27, 10, 45}, 0, 27},
    {"vertical outside in at 20", D::VERTICAL_OUTSIDE_IN, 10, 100, 100, 20, {0, 10, 10, 80}, 0, 10},
    {"3 divisions at 50", D::LEFT_TO_RIGHT, 100, 10, 3, 50, {0, 0, 33, 10}, 0, 0},
    {"3 divisions full", D::LEFT_TO_RIGHT, 100, 10, 3, 100, {0, 0, 100, 10}, 0, 0},
    {"11 divisions full", D::LEFT_TO_RIGHT, 100, 10, 11, 100, {0, 0, 91, 10}, 0, 0},
};

// The value is written last because that write redraws the bar, so the divisions must already be
// in place.
rt::Ref<FlxBar> barFor(const FillCase& c) {
    auto bar = rt::make<FlxBar>(0, 0, c.direction, c.width, c.height);
    bar->set_numDivisions(c.divisions);
    bar->set_value(c.value);
    return bar;
}

// The right and bottom edges are exclusive, so a rectangle of zero width contains no pixel, as the
// full outside-in case needs.
bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

}  // namespace

// The fill rectangle is computed alike in both render modes, so one table serves both. The point
// repeats the rectangle's corner; it is checked separately because the two are stored apart.
TEST_F(BarFill, EachDirectionGivesItsRectangleAndPointInBothModes) {
    inEachMode([](RenderMode) {
        for (const auto& c : fillCases) {
            auto bar = barFor(c);
            EXPECT_EQ(bartest::fillRectOf(*bar), c.rect) << c.name;
            EXPECT_EQ(bar->_filledBarPoint->x, c.pointX) << c.name;
            EXPECT_EQ(bar->_filledBarPoint->y, c.pointY) << c.name;
        }
    });
}

// Blit rendering composes the filled part over the empty picture: every pixel shows the one
// or the other, the filled colour exactly inside the fill.
TEST_F(BarFill, BlitPixelsShowTheFillInEveryDirection) {
    testsupport::EngineDrawState state;
    // The mode is set before the first bar is made, since a bar builds its pictures while it is
    // constructed.
    testsupport::useRenderMode(RenderMode::Blit);
    for (const auto& c : fillCases) {
        auto bar = barFor(c);
        auto pixels = bar->get_pixels();
        // These two checks stop the test at once, because the loops below read pixels by the
        // expected size.
        ASSERT_TRUE(pixels) << c.name;
        ASSERT_EQ(pixels->get_width(), c.width) << c.name;
        // Mismatches are counted and reported once per case, which keeps one wrong fill from
        // printing up to a thousand failures.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (pixels->getPixel32(x, y) != (inside(c.rect, x, y) ? FILLED : EMPTY)) ++wrong;
        EXPECT_EQ(wrong, 0) << c.name;
    }
    // Below one percent the fill is still blended in where the divisions give pixels.
    auto fine = rt::make<FlxBar>(0, 0, D::LEFT_TO_RIGHT, 593, 10);
    // Each of the 1000 divisions is 0.593 px wide; a value of 0.5 fills 5 of them, 2.965 px, which
    // rounds to 3. So x 2 is the last filled column and x 3 the first empty one.
    fine->set_numDivisions(1000);
    fine->set_value(0.5);
    EXPECT_EQ(bartest::fillRectOf(*fine), (Rect{0, 0, 3, 10}));
    EXPECT_EQ(fine->get_pixels()->getPixel32(2, 5), FILLED);
    EXPECT_EQ(fine->get_pixels()->getPixel32(3, 5), EMPTY);
    // Back to min wipes the fill.
    fine->set_value(0);
    EXPECT_EQ(fine->get_pixels()->getPixel32(0, 0), EMPTY);
}

// Tile rendering shows the front frame clipped to the rounded fill rectangle, where it lay.
TEST_F(BarFill, TileFrontFrameIsTheFilledPictureClippedToTheFill) {
    testsupport::EngineDrawState state;
    testsupport::useRenderMode(RenderMode::Tile);
    for (const auto& c : fillCases) {
        auto bar = barFor(c);
        // Held by reference, so what is checked is the bar's own current frame and not a copy of
        // the pointer.
        auto& front = bar->_frontFrame;
        ASSERT_TRUE(front) << c.name;
        // A rectangle without area leaves no region to clip to; the frame is marked empty instead,
        // and there is no region to compare.
        if (c.rect.width == 0 || c.rect.height == 0) {
            EXPECT_EQ(front->type, zazovu::graphics::frames::FlxFrame::EMPTY) << c.name;
            continue;
        }
        // The filled picture is as large as the bar, so the region cut from it has the same
        // numbers as the fill rectangle.
        auto& region = *front->frame;
        EXPECT_EQ((Rect{region.x, region.y, region.width, region.height}), c.rect) << c.name;
        // Clipping alone would draw the piece at the bar's corner. The offset moves it back: right
        // to left at 30 is cut from x 70 and drawn 70 px in.
        EXPECT_EQ(front->offset->x, c.rect.x) << c.name;
        EXPECT_EQ(front->offset->y, c.rect.y) << c.name;
        // The source size stays that of the whole bar, not of the clipped piece.
        EXPECT_EQ(front->sourceSize->x, c.width) << c.name;
    }
}

// A direction changed at run time shows from the next redraw, with no offset of the old one.
TEST_F(BarFill, ChangingTheDirectionShowsAtTheNextWriteWithoutStaleOffsets) {
    inEachMode([](RenderMode) {
        auto bar = rt::make<FlxBar>(0, 0, D::RIGHT_TO_LEFT);
        bar->set_value(30);
        bar->set_fillDirection(D::LEFT_TO_RIGHT);
        // Changing the direction only records it; the rectangle still holds the right-to-left
        // result, which starts at 70.
        EXPECT_EQ(bartest::fillRectOf(*bar), (Rect{70, 0, 30, 10})) << "no redraw yet";
        // Writing the value it already has must still redraw, or the new direction would not show.
        bar->set_value(30);
        EXPECT_EQ(bartest::fillRectOf(*bar), (Rect{0, 0, 30, 10}));
        EXPECT_EQ(bar->_filledBarPoint->x, 0);

        // The inside-out fill leaves a vertical start behind: 3 px of 10 begin at y 3. Top to
        // bottom has to set it back to 0, or the fill would hang too low.
        bar->set_fillDirection(D::VERTICAL_INSIDE_OUT);
        bar->updateBar();
        bar->set_fillDirection(D::TOP_TO_BOTTOM);
        bar->updateBar();
        // The bar is 10 px high, so a value of 30 gives 3 px, now across the full 100 px width.
        EXPECT_EQ(bartest::fillRectOf(*bar), (Rect{0, 0, 100, 3}));
        EXPECT_EQ(bar->_filledBarPoint->y, 0);
    });
}

TEST_F(BarPictures, TileBarsShareCachedPicturesByLook) {
    testsupport::EngineDrawState state;
    testsupport::useRenderMode(RenderMode::Tile);
    auto first = rt::make<FlxBar>();
    auto second = rt::make<FlxBar>();
    // The key is made of the part, the size and the colour, so bars that look alike ask for the
    // same entry.
    auto empty = FlxG::bitmap->get("empty: 100x10:0xFF005100");
    auto filled = FlxG::bitmap->get("filled: 100x10:0xFF00F400");
    ASSERT_TRUE(empty && filled);
    // The sprite's own graphic is the empty picture, while the filled one is reached through the
    // front frames.
    EXPECT_EQ(first->graphic, empty);
    EXPECT_EQ(second->graphic, empty);
    EXPECT_EQ(first->get_frontFrames()->parent.lock(), filled);
    EXPECT_EQ(second->get_frontFrames(), first->get_frontFrames());
    EXPECT_EQ(first->get_backFrames(), first->frames);
    // Two bars with two pictures each still make two entries in total.
    EXPECT_EQ(FlxG::bitmap->_cache.size(), 2u);

    // The border is part of the key, so a bordered look never picks up a plain picture of the same
    // colour.
    second->createFilledBar(static_cast<rt::Int>(0xFF112233u), static_cast<rt::Int>(0xFFAABBCCu), true);
    EXPECT_TRUE(FlxG::bitmap->checkCache("empty: 100x10:0xFF112233,border: 0xFFFFFFFF"));
    EXPECT_TRUE(FlxG::bitmap->checkCache("filled: 100x10:0xFFAABBCC,border: 0xFFFFFFFF"));
    EXPECT_EQ(first->graphic, empty) << "the other bar keeps its picture";
    // Restyling one bar points it at other entries and leaves the shared ones as they are, so the
    // first bar is unaffected.
    EXPECT_EQ(first->get_frontFrames()->parent.lock(), filled);

    // An empty and a filled gradient of one look are one graphic.
    second->createGradientBar({static_cast<rt::Int>(0xFF000000u), static_cast<rt::Int>(0xFFFFFFFFu)},
                              {static_cast<rt::Int>(0xFF000000u), static_cast<rt::Int>(0xFFFFFFFFu)}, 2, 90);
    // Unlike the plain colours, a gradient's key does not say whether it is the empty or the
    // filled part, so equal settings lead both to one entry.
    auto gradient = FlxG::bitmap->get("Gradient:100x10,colors:[0xFF000000,0xFFFFFFFF,],chunkSize: 2,rotation: 90");
    ASSERT_TRUE(gradient);
    EXPECT_EQ(second->graphic, gradient);
    EXPECT_EQ(second->get_frontFrames()->parent.lock(), gradient);
}

TEST_F(BarPictures, ABorderIsAOnePixelRingAroundTheColour) {
    inEachMode([](RenderMode mode) {
        auto bar = rt::make<FlxBar>(0, 0, D::LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 100, true);
        // The picture is found in a different place in each mode: in the cache under its key for
        // tile, in the bar itself for blit.
        auto picture = mode == RenderMode::Tile ? FlxG::bitmap->get("empty: 100x10:0xFF005100,border: 0xFFFFFFFF")->bitmap : bar->_emptyBar;
        ASSERT_TRUE(picture);
        int ring = 0, inner = 0, wrong = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 100; ++x) {
                bool edge = x == 0 || y == 0 || x == 99 || y == 9;
                (edge ? ring : inner)++;
                if (picture->getPixel32(x, y) != (edge ? 0xFFFFFFFFu : EMPTY)) ++wrong;
            }
        // The ring takes one pixel off each side, leaving 98 x 8 = 784 inner pixels and 216 in the
        // ring.
        EXPECT_EQ(inner, 98 * 8);
        EXPECT_EQ(wrong, 0);
    });
}

TEST_F(BarPictures, BlitReplacesAndDisposesItsOwnPictures) {
    testsupport::EngineDrawState state;
    testsupport::useRenderMode(RenderMode::Blit);
    auto bar = rt::make<FlxBar>();
    // References to the first pictures are kept here, since the bar lets go of them when it makes
    // new ones.
    auto oldEmpty = bar->_emptyBar, oldFilled = bar->_filledBar;
    bar->createFilledBar(static_cast<rt::Int>(0xFF000080u), static_cast<rt::Int>(0xFF800000u));
    // Blit pictures belong to one bar, so replacing them may dispose them at once; doing that to
    // the shared tile pictures would break other bars.
    EXPECT_TRUE(oldEmpty->disposed());
    EXPECT_TRUE(oldFilled->disposed());
    bar->set_value(50);
    // Half of 100 px is filled, so x 10 shows the filled colour and x 60 the empty one.
    EXPECT_EQ(bar->get_pixels()->getPixel32(10, 5), 0xFF800000u);
    EXPECT_EQ(bar->get_pixels()->getPixel32(60, 5), 0xFF000080u);
    // Frames exist as pictures in tile rendering; in blit rendering the bar works from its bitmaps
    // and returns null here.
    EXPECT_EQ(bar->get_frontFrames(), nullptr);
    EXPECT_EQ(bar->get_backFrames(), nullptr);
    EXPECT_EQ(FlxG::bitmap->_cache.size(), 1u) << "only the bar's own picture: blit pictures are not cached";

    // An image takes its size for the empty picture; a missing one falls back to the colour.
    auto image = rt::make<platform::display::BitmapData>(40, 6, true, 0xFF336699u);
    // The last two arguments are the fallback colours for the empty and the filled part. The image
    // that can't be found uses the second of them.
    bar->createImageBar(rt::Dynamic(image), rt::Dynamic(std::string("no/such/image.png")), 0, static_cast<rt::Int>(0xFF00FF00u));
    EXPECT_EQ(bar->barWidth, 40);
    EXPECT_EQ(bar->barHeight, 6);
    // The composed picture has to be resized along with the bar, not just the stored width and
    // height.
    EXPECT_EQ(bar->get_pixels()->get_width(), 40);
    EXPECT_EQ(bar->get_pixels()->getPixel32(39, 5), 0xFF336699u);
    // The value of 50 from before is still in force, so x 19 is the last filled column and x 20
    // the first empty one.
    EXPECT_EQ(bar->get_pixels()->getPixel32(19, 5), 0xFF00FF00u) << "value 50 fills half of the 40 px";
    EXPECT_EQ(bar->get_pixels()->getPixel32(20, 5), 0xFF336699u);
}

// Images: tile rendering shows them as they are and keeps the bar's size for the fill; blit
// rendering copies them and takes the empty image's size. Frames written as pictures are
// painted into images in blit rendering.
TEST_F(BarPictures, ImagesAndFramesBecomeThePictures) {
    auto redImage = [] { return rt::make<platform::display::BitmapData>(20, 4, true, 0xFFFF0000u); };
    // The modes differ in who owns the image and in which size the fill is computed on, hence the
    // separate branches.
    inEachMode([&](RenderMode mode) {
        auto bar = rt::make<FlxBar>();
        auto image = redImage();
        bar->createImageBar(rt::Dynamic(image), rt::Dynamic());
        if (mode == RenderMode::Tile) {
            EXPECT_EQ(bar->graphic->bitmap, image);
            EXPECT_EQ(bar->barWidth, 100) << "the fill is computed on the bar's own size";
            EXPECT_EQ(bar->get_frontFrames()->parent.lock(), FlxG::bitmap->get("filled: 100x10:0xFF00FF00"))
                << "no fill image: the background colour";
        } else {
            // The copy matters because the bar disposes its blit pictures when they are replaced,
            // which would otherwise destroy the caller's image.
            EXPECT_NE(bar->_emptyBar, image) << "a copy";
            EXPECT_EQ(bar->barWidth, 20);
            EXPECT_EQ(bar->barHeight, 4);
            EXPECT_EQ(bar->get_pixels()->get_width(), 20);
            EXPECT_EQ(bar->get_pixels()->getPixel32(19, 3), 0xFFFF0000u);
        }

        // A picture given as frames.
        auto blue = FlxG::bitmap->add(rt::Dynamic(rt::make<platform::display::BitmapData>(30, 5, true, 0xFF0000FFu)));
        auto frames = blue->get_imageFrame();
        auto other = rt::make<FlxBar>();
        // Both parts get the same frames, so neither setter may assume that it is the sole user of
        // them.
        other->set_backFrames(frames);
        other->set_frontFrames(frames);
        // At full value the front covers the whole picture, so its size can be read from the front
        // frame and its colour from the composed pixels.
        other->set_value(100);
        if (mode == RenderMode::Tile) {
            EXPECT_EQ(other->get_backFrames(), frames);
            EXPECT_EQ(other->get_frontFrames(), frames);
            EXPECT_EQ(other->_frontFrame->frame->width, 30) << "clipped to the 100 px fill, so the whole 30 px image";
        } else {
            // Here the bar takes on the 30 x 5 size of the back frames, while in tile rendering
            // the fill above stays at 100 px.
            EXPECT_EQ(other->barWidth, 30);
            // The far corner (29, 4) shows that the frame was painted over its full size.
            EXPECT_EQ(other->_emptyBar->getPixel32(29, 4), 0xFF0000FFu);
            EXPECT_EQ(other->_filledBar->getPixel32(0, 0), 0xFF0000FFu);
            EXPECT_EQ(other->get_pixels()->getPixel32(15, 2), 0xFF0000FFu);
        }
    });
}
