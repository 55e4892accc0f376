/*
 * Checks gradients at three levels: the ratios and alphas worked out from a colour list, the
 * pixels of the arrays and bitmaps made from them, and the sprites that carry the result. Exact
 * colours are compared only where no blending can blur them, as in leftover rows or gradients
 * between two equal colours. Elsewhere the tests compare order or allow a margin.
 */
#include "DrawUtilSupport.h"
#include "engine/GradientSprites.h"
#include "engine/util/FlxGradient.h"
#include "platform/geom/Matrix.h"

using zazovu::util::FlxGradient;

using Gradient = drawtest::DrawTest;

namespace {
constexpr rt::Int BLACK = static_cast<rt::Int>(0xFF000000u);
constexpr rt::Int WHITE = static_cast<rt::Int>(0xFFFFFFFFu);
constexpr rt::Int RED = static_cast<rt::Int>(0xFFFF0000u);
constexpr rt::Int BLUE = static_cast<rt::Int>(0xFF0000FFu);
}  // namespace

TEST_F(Gradient, RatiosSpreadTheColoursAndAlphasAreTheirAlphaBytes) {
    struct Case {
        size_t count;
        std::vector<rt::Int> ratios;
    };
    // The step is 255 / (count - 1) cut to a whole number, and the last stop is set to 255. Five
    // colours step by 63, giving 0, 63, 126, 189 and then 255 instead of 252.
    for (const auto& c : {Case{2, {0, 255}}, Case{3, {0, 127, 255}}, Case{4, {0, 85, 170, 255}}, Case{5, {0, 63, 126, 189, 255}}}) {
        std::vector<rt::Int> colours(c.count, static_cast<rt::Int>(0x80123456u));
        auto d = FlxGradient::createGradientMatrix(10, 10, colours);
        EXPECT_EQ(d.ratio, c.ratios) << c.count;
        ASSERT_EQ(d.alpha.size(), c.count);
        EXPECT_DOUBLE_EQ(d.alpha[0], 128 / 255.0);
    }
    // Fewer than two colours keep the two end stops rather than dividing by zero.
    EXPECT_EQ(FlxGradient::createGradientMatrix(10, 10, {RED}).ratio, (std::vector<rt::Int>{0, 255}));
    EXPECT_EQ(FlxGradient::createGradientMatrix(10, 10, {}).ratio, (std::vector<rt::Int>{0, 255}));
}

TEST_F(Gradient, BlackToWhiteRunsDownTheRows) {
    auto column = FlxGradient::createGradientArray(1, 256, {BLACK, WHITE});
    ASSERT_EQ(column.size(), 256u);
    for (size_t i = 0; i < column.size(); ++i) {
        // The cast to unsigned comes before the shift, since shifting a negative Int would drag
        // the sign bit along.
        EXPECT_EQ(static_cast<uint32_t>(column[i]) >> 24, 0xFFu) << i;
        if (i) {
            EXPECT_GE(column[i] & 0xFF, column[i - 1] & 0xFF) << i;
        }
    }
    // The end rows need not be pure black and white, so each may be up to 7 levels off.
    EXPECT_LT(column.front() & 0xFF, 8);
    EXPECT_GT(column.back() & 0xFF, 247);
}

TEST_F(Gradient, ChunksMakeBandsAndTheRestTakesTheLastColour) {
    // The array holds one entry per row whatever the width, so 3 by 10 gives 10. Chunks of 4 make
    // two bands, rows 0 to 3 and 4 to 7, and leave rows 8 and 9 over.
    auto column = FlxGradient::createGradientArray(3, 10, {RED, BLUE}, 4);
    ASSERT_EQ(column.size(), 10u);
    for (int row : {1, 2, 3}) EXPECT_EQ(column[row], column[0]) << row;
    for (int row : {5, 6, 7}) EXPECT_EQ(column[row], column[4]) << row;
    EXPECT_NE(column[0], column[4]);
    EXPECT_GT((column[0] >> 16) & 0xFF, (column[4] >> 16) & 0xFF);  // the first band is redder
    EXPECT_EQ(column[8], BLUE);
    EXPECT_EQ(column[9], BLUE);

    // A chunk taller than the bitmap leaves no band: all of it is the last colour.
    auto tall = FlxGradient::createGradientArray(1, 3, {RED, BLUE}, 8);
    EXPECT_EQ(tall, (std::vector<rt::Int>{BLUE, BLUE, BLUE}));
    // A chunk size of 0 is taken as 1.
    EXPECT_EQ(FlxGradient::createGradientArray(1, 4, {RED, BLUE}, 0), FlxGradient::createGradientArray(1, 4, {RED, BLUE}, 1));
}

TEST_F(Gradient, ZeroSizesGiveOnePixel) {
    auto bitmap = FlxGradient::createGradientBitmapData(0, 0, {RED, BLUE});
    EXPECT_EQ(bitmap->get_width(), 1);
    EXPECT_EQ(bitmap->get_height(), 1);
    EXPECT_EQ(FlxGradient::createGradientBitmapData(5, 0, {RED, BLUE})->get_height(), 1);
}

TEST_F(Gradient, RotationZeroRunsAcrossTheColumns) {
    // The trailing 0 is the rotation; without it the colours run down the rows, as in the tests
    // above.
    auto bitmap = FlxGradient::createGradientBitmapData(16, 2, {RED, BLUE}, 1, 0);
    uint32_t left = bitmap->getPixel32(0, 0), right = bitmap->getPixel32(15, 0);
    EXPECT_GT((left >> 16) & 0xFF, 200u);
    EXPECT_GT(right & 0xFF, 200u);
    EXPECT_EQ(bitmap->getPixel32(0, 1), left);
}

TEST_F(Gradient, OverlaysStayInsideTheDestination) {
    auto dest = rt::make<platform::display::BitmapData>(4, 4, true, 0x00000000u);
    // The gradient is 10 wide on a 4 wide bitmap, so the excess is cut off, and being 2 tall it
    // leaves row 2 clear. The bitmap passed in is changed and returned.
    EXPECT_EQ(FlxGradient::overlayGradientOnBitmapData(dest, 10, 2, {RED, RED}, 0, 0), dest);
    for (rt::Int x = 0; x < 4; ++x) {
        EXPECT_EQ(dest->getPixel32(x, 0), 0xFFFF0000u) << x;
        EXPECT_EQ(dest->getPixel32(x, 2), 0u) << x;
    }

    auto sprite = solid(0, 0, 6, 6, 0x00000000u);
    // Placed at y 1 with a height of 3, the overlay covers rows 1 to 3, so rows 0 and 4 must stay
    // clear.
    EXPECT_EQ(zazovu::GradientSprites::overlayGradientOnFlxSprite(sprite, 20, 3, {BLUE, BLUE}, 0, 1), sprite);
    EXPECT_EQ(pixel(sprite, 0, 0), 0u);
    EXPECT_EQ(pixel(sprite, 5, 1), 0xFF0000FFu);
    EXPECT_EQ(pixel(sprite, 5, 3), 0xFF0000FFu);
    EXPECT_EQ(pixel(sprite, 5, 4), 0u);
}

TEST_F(Gradient, SpritesShowTheGradientBitmap) {
    auto sprite = zazovu::GradientSprites::createGradientFlxSprite(2, 8, {RED, BLUE}, 4);
    ASSERT_TRUE(sprite->get_pixels());
    EXPECT_EQ(sprite->frameWidth, 2);
    EXPECT_EQ(sprite->frameHeight, 8);
    // Eight rows in chunks of 4 give two bands, and rows 0 and 4 are the first of each.
    EXPECT_NE(pixel(sprite, 0, 0), pixel(sprite, 0, 4));
}
