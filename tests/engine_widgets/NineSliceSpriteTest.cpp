/*
 * Checks how a small bitmap cut into nine sections is painted onto a canvas of another size, and
 * how such paintings are named, shared and made again. Most tests paint a source whose sections
 * each have their own grey, so one pixel read from the canvas tells which section landed there.
 * Construction and resize both lead to a painting held in the engine's bitmap cache, and tests
 * about sharing compare graphics and a static counter. The remaining tests cover slice text
 * parsing and the size arithmetic with a fixed ratio. Each painting test creates its WidgetGame
 * before it builds a sprite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "tests/engine_widgets/WidgetSupport.h"

using platform::display::BitmapData;
using platform::geom::Rectangle;
using widgettest::WidgetGame;
using zazovu::ui::FlxUI9SliceSprite;
using zazovu::ui::U;

namespace {

// Section colours of a 17 × 17 source sliced at 6,6,11,11: column band × 3 + row band.
uint32_t sectionColour(int column, int row) { return 0xFF000000u | static_cast<uint32_t>(0x101010 * (1 + column * 3 + row)); }

// The bands are 6, 5 and 6 pixels wide: 0 to 5, 6 to 10 and 11 to 16. The middle section is column
// 1, row 1, so its factor is 1 + 3 + 1 = 5 and its colour 0x505050; the last one is 0x909090.
rt::Ref<BitmapData> bandedSource() {
    auto source = rt::make<BitmapData>(17, 17);
    auto band = [](int v) { return v < 6 ? 0 : (v < 11 ? 1 : 2); };
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) source->setPixel32(x, y, sectionColour(band(x), band(y)));
    return source;
}

// The id becomes part of the painting's cache key, so two calls with equal id, slice, size and
// tile mode share one graphic. Give sources with different pixels different ids.
rt::Ref<FlxUI9SliceSprite> sliced(const rt::Ref<BitmapData>& source, const std::string& id, double w, double h, std::vector<rt::Int> slice,
                                  rt::Int tile = 0) {
    return rt::make<FlxUI9SliceSprite>(0, 0, rt::Dynamic(source), rt::make<Rectangle>(0, 0, w, h), slice, tile, false, id);
}

}  // namespace

TEST(FlxUI9SliceSprite, CornersKeepTheirSizeAndEdgesAndMiddleStretch) {
    WidgetGame g;
    auto sprite = sliced(bandedSource(), "banded", 100, 20, {6, 6, 11, 11});
    ASSERT_TRUE(sprite->graphic && sprite->graphic->bitmap);
    auto& canvas = *sprite->graphic->bitmap;
    EXPECT_EQ(canvas.get_width(), 100);
    EXPECT_EQ(canvas.get_height(), 20);
    struct Case {
        int x, y, column, row;
    };
    // The right column starts at 100 - 6 = 94 and the bottom row at 20 - 6 = 14. The points lie on
    // both sides of these borders, so a section that is one pixel off shows up.
    for (auto c : {Case{0, 0, 0, 0}, Case{5, 5, 0, 0}, Case{6, 0, 1, 0}, Case{93, 5, 1, 0}, Case{94, 0, 2, 0}, Case{99, 5, 2, 0},
                   Case{0, 6, 0, 1}, Case{5, 13, 0, 1}, Case{6, 6, 1, 1}, Case{93, 13, 1, 1}, Case{94, 6, 2, 1}, Case{0, 14, 0, 2},
                   Case{6, 14, 1, 2}, Case{93, 19, 1, 2}, Case{94, 14, 2, 2}, Case{99, 19, 2, 2}})
        EXPECT_EQ(canvas.getPixel32(c.x, c.y), sectionColour(c.column, c.row)) << "pixel " << c.x << "," << c.y;
    // Two separate names are pinned: the sprite's own id writes the size as a rectangle's text,
    // while the graphic's cache key writes it as 100x20 and carries two further fields.
    EXPECT_EQ(sprite->paintScale9_id, "banded_6,6,11,11_(x: 0 | y: 0 | w: 100 | h: 20)");
    EXPECT_EQ(sprite->graphic->key.value_or(""), "banded_6,6,11,11_100x20_0_false");
}

TEST(FlxUI9SliceSprite, TilingRepeatsASectionAtItsOwnSizeAndClipsTheLast) {
    WidgetGame g;
    auto fill = rt::make<BitmapData>(5, 1);
    // The five pixels run from 0x20 to 0xA0 in the blue channel, all different, so each canvas
    // pixel can be traced to its source column.
    for (int x = 0; x < 5; ++x) fill->setPixel32(x, 0, 0xFF000000u | static_cast<uint32_t>(0x20 * (x + 1)));
    auto tiled = rt::make<BitmapData>(12, 1, true, 0);
    FlxUI9SliceSprite::bitmapFillRect(tiled, rt::make<Rectangle>(0, 0, 12, 1), fill, FlxUI9SliceSprite::TILE_H);
    // Twelve pixels take two whole tiles and 2 pixels of a third: x 11 shows source column 11 % 5
    // = 1.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(tiled->getPixel32(x, 0), fill->getPixel32(x % 5, 0)) << "tiled x " << x;
    auto stretched = rt::make<BitmapData>(12, 1, true, 0);
    FlxUI9SliceSprite::bitmapFillRect(stretched, rt::make<Rectangle>(0, 0, 12, 1), fill, FlxUI9SliceSprite::TILE_NONE);
    // Stretching maps the ends onto the ends, so the last canvas pixel shows source column 4 where
    // tiling showed column 1. The pixels between are left unchecked.
    EXPECT_EQ(stretched->getPixel32(0, 0), fill->getPixel32(0, 0));
    EXPECT_EQ(stretched->getPixel32(11, 0), fill->getPixel32(4, 0));
}

// A section of no pixels used to divide by zero when stretched and never advance when tiled.
TEST(FlxUI9SliceSprite, EmptySourceSectionsPaintNothingAndPaintingEnds) {
    WidgetGame g;
    for (rt::Int tile :
         {FlxUI9SliceSprite::TILE_NONE, FlxUI9SliceSprite::TILE_H, FlxUI9SliceSprite::TILE_V, FlxUI9SliceSprite::TILE_BOTH}) {
        auto empty = rt::make<BitmapData>(0, 5);
        // The canvas starts in a recognisable colour, so a painter that writes or clears anything
        // at the pixel read below is noticed.
        auto canvas = rt::make<BitmapData>(12, 5, true, 0x12345678u);
        FlxUI9SliceSprite::bitmapFillRect(canvas, rt::make<Rectangle>(0, 0, 12, 5), empty, tile);
        EXPECT_EQ(canvas->getPixel32(6, 2), 0x12345678u) << "tile " << tile;
        // Corners and edges of no size: only the middle has pixels, and it fills the canvas.
        auto sprite = sliced(bandedSource(), "banded-edge" + std::to_string(tile), 40, 30, {0, 0, 17, 17}, tile);
        ASSERT_TRUE(sprite->graphic && sprite->graphic->bitmap) << "tile " << tile;
        EXPECT_EQ(sprite->graphic->bitmap->getPixel32(0, 0), sectionColour(0, 0)) << "tile " << tile;
        // The middle is the whole 17 by 17 source. Tiled across, x 39 falls on source column 39 %
        // 17 = 5, in band 0; stretched, it shows the last column, in band 2. The row band is 2
        // either way, because 29 % 17 = 12 and stretching ends on the last row. The bit 0x10
        // therefore stands for tiling across.
        EXPECT_EQ(sprite->graphic->bitmap->getPixel32(39, 29), (tile & 0x10) ? sectionColour(0, 2) : sectionColour(2, 2))
            << "tile " << tile;
    }
}

// Sizes that are not numbers, or below one pixel, paint one pixel instead of converting
// NaN or infinity to an integer.
TEST(FlxUI9SliceSprite, SizesBelowOnePixelOrNotNumbersPaintOnePixel) {
    WidgetGame g;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double w, h;
    };
    for (auto c : {Case{0.5, 0}, Case{-20, -3}, Case{nan, nan}, Case{inf, 4}, Case{-inf, nan}}) {
        // Each case starts from a sprite with an ordinary size, so the odd size arrives through
        // resize and not through the constructor.
        auto sprite = sliced(bandedSource(), "tiny", 10, 10, {6, 6, 11, 11});
        sprite->resize(c.w, c.h);
        ASSERT_TRUE(sprite->graphic && sprite->graphic->bitmap) << c.w << " x " << c.h;
        EXPECT_EQ(sprite->graphic->bitmap->get_width(), 1) << c.w << " x " << c.h;
        // The height check is looser because one case pairs an infinite width with a valid height
        // of 4.
        EXPECT_GE(sprite->graphic->bitmap->get_height(), 1) << c.w << " x " << c.h;
    }
}

TEST(FlxUI9SliceSprite, EqualPaintingsShareOneGraphicAndOutliveOneUser) {
    WidgetGame g;
    auto source = bandedSource();
    auto first = sliced(source, "shared", 60, 30, {6, 6, 11, 11});
    // The counter is static and shared by all sprites, so the test compares with a value taken
    // here and not with an absolute number.
    rt::Int cut = FlxUI9SliceSprite::bitmapsCreated;
    auto second = sliced(source, "shared", 60, 30, {6, 6, 11, 11});
    EXPECT_EQ(first->graphic, second->graphic);
    EXPECT_EQ(FlxUI9SliceSprite::bitmapsCreated, cut) << "the second sprite cuts nothing";
    EXPECT_EQ(second->paintScale9_id, "") << "loading the cached painting counts no use";
    first->resize(60, 30);
    EXPECT_EQ(FlxUI9SliceSprite::bitmapsCreated, cut) << "the same size again paints nothing";
    // The second sprite's graphic is held in a local, so the check after destroy looks at the very
    // object both sprites used.
    auto graphic = second->graphic;
    first->destroy();
    ASSERT_TRUE(graphic->bitmap);
    EXPECT_EQ(graphic->bitmap->getPixel32(30, 15), sectionColour(1, 1));
}

// All three sprites agree in size, slice and tile mode, so the identity of the bitmap alone can
// tell the paintings apart. A key without it would hand the red painting to the blue sprite.
TEST(FlxUI9SliceSprite, BitmapsWithoutAnIdAreKnownByThemselves) {
    WidgetGame g;
    auto plain = [](uint32_t colour) {
        auto bitmap = rt::make<BitmapData>(17, 17);
        bitmap->fillRect(bitmap->get_rect(), colour);
        return bitmap;
    };
    auto red = plain(0xFFFF0000u), blue = plain(0xFF0000FFu);
    auto first = sliced(red, "", 40, 20, {6, 6, 11, 11});
    auto second = sliced(blue, "", 40, 20, {6, 6, 11, 11});
    // Built after the blue one, so it also shows that another bitmap's painting did not replace
    // the red one.
    auto again = sliced(red, "", 40, 20, {6, 6, 11, 11});
    // (sprite, what it was given, the middle pixel it must show)
    struct Case {
        const char* what;
        rt::Ref<FlxUI9SliceSprite> sprite;
        uint32_t middle;
    };
    for (const auto& c :
         {Case{"red", first, 0xFFFF0000u}, Case{"blue, another bitmap", second, 0xFF0000FFu}, Case{"red again", again, 0xFFFF0000u}}) {
        ASSERT_TRUE(c.sprite->graphic && c.sprite->graphic->bitmap) << c.what;
        EXPECT_EQ(c.sprite->graphic->bitmap->getPixel32(20, 10), c.middle) << c.what;
        EXPECT_EQ(c.sprite->graphic->bitmap->getPixel32(2, 2), c.middle) << c.what << ", a corner";
    }
    EXPECT_NE(first->graphic, second->graphic);
    EXPECT_EQ(first->graphic, again->graphic) << "the same bitmap still shares its painting";
    EXPECT_EQ(first->_asset_id, "") << "the id stays as given";
}

TEST(FlxUI9SliceSprite, APaintingTheCacheLetGoIsPaintedAgainOnResize) {
    WidgetGame g;
    auto sprite = sliced(bandedSource(), "banded", 60, 30, {6, 6, 11, 11});
    std::string painting = sprite->paintScale9_id;
    // Resizing to the current size normally paints nothing, so after this call the sprite has to
    // notice that its painting is gone and not rely on the unchanged size.
    zazovu::FlxG::bitmap->clearCache();
    sprite->resize(60, 30);
    EXPECT_EQ(sprite->paintScale9_id, painting) << "the same painting";
    ASSERT_TRUE(sprite->graphic && sprite->graphic->bitmap);
    EXPECT_EQ(sprite->graphic->bitmap->getPixel32(30, 15), sectionColour(1, 1)) << "not a blank canvas";
    EXPECT_EQ(sprite->graphic->bitmap->getPixel32(0, 0), sectionColour(0, 0));
}

// The resize point is a fraction of the box, and the position moves by that fraction of the size
// lost or gained.
TEST(FlxUI9SliceSprite, ResizePointKeepsThatPointOfTheBoxInPlace) {
    WidgetGame g;
    struct Case {
        double px, py, x, y;
    };
    // From 20 by 10 to 30 by 14 at the point 1,1: x = 100 + 1 * (20 - 30) = 90 and y = 100 + 1 *
    // (10 - 14) = 96. At 0.5 half of that applies, and at 0,0 the corner stays.
    for (auto c : {Case{1, 1, 90, 96}, Case{0.5, 0.5, 95, 98}, Case{0, 0, 100, 100}}) {
        auto sprite = sliced(bandedSource(), "anchored", 20, 10, {6, 6, 11, 11});
        sprite->set_resize_point(zazovu::math::FlxPoint::get(c.px, c.py));
        sprite->set_x(100);
        sprite->set_y(100);
        sprite->resize(30, 14);
        EXPECT_DOUBLE_EQ(sprite->x, c.x) << c.px;
        EXPECT_DOUBLE_EQ(sprite->y, c.y) << c.py;
    }
}

TEST(FlxUI9SliceSprite, SliceTextsReadAsFourIntegers) {
    struct Case {
        const char* text;
        bool valid;
        std::vector<rt::Int> values;
    };
    // The count of parts decides validity: three are too few, and a trailing comma adds a fifth,
    // empty part. Each part is then read leniently: leading blanks are skipped, hexadecimal is
    // accepted, reading stops at the first foreign character, and a part without a number gives 0.
    for (auto c : {Case{"6,6,11,11", true, {6, 6, 11, 11}}, Case{"1,2,3", false, {}}, Case{"1,2,3,4,", false, {}},
                   Case{"ab,2,3,4", true, {0, 2, 3, 4}}, Case{" 7,0x10,-3,9px", true, {7, 16, -3, 9}}}) {
        auto ints = FlxUI9SliceSprite::getRectIntsFromString(c.text);
        auto rect = FlxUI9SliceSprite::getRectFromString(c.text);
        ASSERT_EQ(ints.has_value(), c.valid) << c.text;
        ASSERT_EQ(rect != nullptr, c.valid) << c.text;
        // Invalid text gives no list and a null rectangle, so neither may be dereferenced below.
        if (!c.valid) continue;
        EXPECT_EQ(*ints, c.values) << c.text;
        // The third and fourth numbers go into width and height as they are, not as differences:
        // 6,6,11,11 gives a width of 11, not 5.
        EXPECT_EQ(rect->width, c.values[2]) << c.text;
        EXPECT_EQ(rect->height, c.values[3]) << c.text;
    }
}

TEST(U, ApplyResizeHoldsTheRatioOnTheChosenAxisAndAtLeastOnePixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double ratio;
        rt::Int axis;
        double w, h, ew, eh;
    };
    // Axis 1 derives the height, 100 / 2 = 50; axis 0, and also -1, derive the width, 100 * 2 =
    // 200. A ratio of 200.005 / 100 = 2.00005 counts as close enough to 2 and changes nothing.
    // With a ratio of 0 or below the sizes are left free, but a side below 1 or not a number
    // becomes 1.
    for (auto c : {Case{2, 1, 100, 100, 100, 50}, Case{2, 0, 100, 100, 200, 100}, Case{2, -1, 100, 100, 200, 100},
                   Case{2, 1, 200.005, 100, 200.005, 100}, Case{0, 1, 0.5, 10, 1, 10}, Case{-1, 1, nan, 3, 1, 3}}) {
        auto size = U::applyResize(c.ratio, c.axis, c.w, c.h);
        EXPECT_DOUBLE_EQ(size->x, c.ew) << c.ratio << " " << c.axis << " " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(size->y, c.eh) << c.ratio << " " << c.axis << " " << c.w << "x" << c.h;
    }
}

// The painters' shared scratch objects are statics reached by name; one cleared by a by-name
// write is made again on the next painting, which paints as before.
TEST(FlxUI9SliceSprite, ScratchStaticsClearedByNameAreMadeAgain) {
    WidgetGame g;
    const rt::ClassInfo& type = FlxUI9SliceSprite::staticClass();
    for (const char* name : {"_staticFlxRect", "_staticFlxRect2", "_staticRect2", "_staticPointZero", "_staticRects"})
        type.setStaticByName(name, rt::Dynamic());
    // Built after the statics were cleared, so this painting has to create them itself.
    auto sprite = sliced(bandedSource(), "scratch", 30, 20, {6, 6, 11, 11});
    ASSERT_TRUE(sprite->graphic && sprite->graphic->bitmap);
    EXPECT_EQ(sprite->graphic->bitmap->getPixel32(29, 19), sectionColour(2, 2));
    EXPECT_EQ(sprite->graphic->bitmap->getPixel32(15, 10), sectionColour(1, 1));
    EXPECT_TRUE(type.getStaticByName("_staticFlxRect").as<zazovu::math::FlxRect>());
    rt::Dynamic rects = type.getStaticByName("_staticRects");
    ASSERT_TRUE(rects.stringMap());
    ASSERT_EQ(rects.stringMap()->size(), 9u);
    // The map holds one rectangle for each of the nine sections, and the first key pins the order
    // in which they are entered.
    EXPECT_EQ(rects.stringMap()->entries().front().first, "top.left");
}
