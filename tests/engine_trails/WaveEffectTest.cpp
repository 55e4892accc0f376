// The wave effect: output size and offset, the polynomial sine, the modes' straight blocks,
// the interlace shift, the reused buffer and its picture through an effect sprite.
#include <cmath>

#include "engine/effects/chainable/FlxWaveEffect.h"
#include "engine/math/FlxPoint.h"
#include "tests/engine_trails/TrailsTestSupport.h"
#include "tests/support/Failures.h"

using trailstest::BitmapData;
using zazovu::effects::chainable::FlxWaveDirection;
using zazovu::effects::chainable::FlxWaveEffect;
using zazovu::effects::chainable::FlxWaveMode;

namespace {

// w × h, transparent but for one marker pixel at the start of every line, coloured by line.
rt::Ref<BitmapData> markedLines(int w, int h, FlxWaveDirection direction) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h), 0);
    if (direction == FlxWaveDirection::HORIZONTAL)
        for (int y = 0; y < h; ++y) pixels[static_cast<size_t>(y * w)] = 0xFF000000u | static_cast<uint32_t>(y + 1);
    else
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(x)] = 0xFF000000u | static_cast<uint32_t>(x + 1);
    return BitmapData::fromPixels(w, h, pixels);
}

// Where each line's marker landed: its column (rows) or row (columns); -1 when missing.
std::vector<int> markerPlaces(const BitmapData& out, int lines, FlxWaveDirection direction) {
    std::vector<int> places(static_cast<size_t>(lines), -1);
    for (int y = 0; y < out.get_height(); ++y)
        for (int x = 0; x < out.get_width(); ++x) {
            uint32_t p = out.getPixel32(x, y);
            if (p == 0) continue;
            int line = static_cast<int>(p & 0xFFFFFF) - 1;
            if (line >= 0 && line < lines) places[static_cast<size_t>(line)] = direction == FlxWaveDirection::HORIZONTAL ? x : y;
        }
    return places;
}

// The phase at which the wave term of line 0 is exactly its peak (n = 0.5).
constexpr double peakPhase = 0.5 / 0.3183098862;

TEST(WaveEffect, GrowsTheBitmapByTwiceTheStrengthAndSetsTheOffset) {
    struct Case {
        FlxWaveDirection direction;
        rt::Int strength;
        int w, h, outW, outH;
        double offsetX, offsetY;
    };
    for (auto c : {Case{FlxWaveDirection::HORIZONTAL, 4, 10, 6, 18, 6, -4, 0}, Case{FlxWaveDirection::VERTICAL, 4, 10, 6, 10, 14, 0, -4},
                   Case{FlxWaveDirection::HORIZONTAL, 0, 7, 3, 7, 3, 0, 0}}) {
        auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, c.strength);
        wave->direction = c.direction;
        auto input = markedLines(c.w, c.h, c.direction);
        auto out = wave->apply(input);
        EXPECT_EQ(out->get_width(), c.outW) << c.strength;
        EXPECT_EQ(out->get_height(), c.outH) << c.strength;
        EXPECT_EQ(wave->offset->x, c.offsetX);
        EXPECT_EQ(wave->offset->y, c.offsetY);
        EXPECT_TRUE(input->disposed()) << "the input is consumed";
        EXPECT_NE(out, wave->_pixels) << "the answer is a copy of the kept buffer";
        wave->destroy();
    }
}

TEST(WaveEffect, StrengthZeroAnswersACopyOfTheInput) {
    auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 0);
    auto input = trailstest::fourFrameStrip();
    auto keep = input->clone();
    auto out = wave->apply(input);
    ASSERT_EQ(out->get_width(), keep->get_width());
    for (int i = 0; i < 32 * 8; ++i) ASSERT_EQ(out->pixels()[i], keep->pixels()[i]) << i;
    wave->destroy();
}

TEST(WaveEffect, TheWaveTermIsAPolynomialSineAfterRangeReduction) {
    struct Case {
        double n, expected;
    };
    // n is the argument in half turns: n = 0.5 is the peak, 1 the zero crossing; outside
    // [-1, 1] it is brought back by whole turns.
    auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 10, 0.5, 3, 1);
    for (auto c : {Case{0, 0}, Case{0.5, 1}, Case{-0.5, -1}, Case{1, 0}, Case{1.5, -1}, Case{2.5, 1}, Case{-2.5, -1}, Case{4.5, 1}}) {
        wave->_time = c.n / 0.3183098862;
        EXPECT_NEAR(wave->calculateOffset(0), c.expected, 1e-9) << "n = " << c.n;
    }
    // Close to the real sine everywhere.
    wave->_time = 0;
    for (double p = -20; p <= 20; p += 0.37) EXPECT_NEAR(wave->calculateOffset(p), std::sin(p), 0.06) << p;
}

TEST(WaveEffect, InterlaceShiftsOddLinesByAFractionOfATurn) {
    auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 10, 0.5, 3, 5, FlxWaveDirection::HORIZONTAL, 0.5);
    wave->_time = peakPhase;
    auto plain = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 10, 0.5, 3, 5);
    plain->_time = peakPhase;
    EXPECT_NEAR(wave->calculateOffset(0), plain->calculateOffset(0), 1e-12) << "even lines are not shifted";
    EXPECT_NEAR(wave->calculateOffset(1), -plain->calculateOffset(1), 0.02) << "odd lines bend the other way";
    EXPECT_NEAR(wave->calculateOffset(-3), -plain->calculateOffset(-3), 0.02);
    for (double full : {0.0, 1.0}) {
        wave->set_interlaceOffset(full);
        EXPECT_NEAR(wave->calculateOffset(1), plain->calculateOffset(1), 1e-12) << full;
    }
}

TEST(WaveEffect, InterlaceOffsetIsKeptBetweenZeroAndOne) {
    struct Case {
        double given, kept;
    };
    for (auto c : {Case{-0.2, 0}, Case{0.3, 0.3}, Case{1.5, 1}}) {
        auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 10, 0.5, 3, 5, FlxWaveDirection::HORIZONTAL, c.given);
        EXPECT_EQ(wave->interlaceOffset, c.kept) << c.given;
        wave->set_interlaceOffset(c.given);
        EXPECT_EQ(wave->interlaceOffset, c.kept) << c.given;
        wave->setFieldByName("interlaceOffset", rt::Dynamic(c.given), true);
        EXPECT_EQ(wave->interlaceOffset, c.kept) << "by name, " << c.given;
    }
    // A null mode or direction takes the default.
    auto wave = rt::make<FlxWaveEffect>(std::nullopt, 10, 0.5, 3, 5, std::nullopt);
    EXPECT_EQ(wave->mode, FlxWaveMode::ALL);
    EXPECT_EQ(wave->direction, FlxWaveDirection::HORIZONTAL);
}

TEST(WaveEffect, StartAndEndModesLeaveTheirStraightLinesAtTheStrength) {
    struct Case {
        FlxWaveMode mode;
        double center;
        std::vector<int> places;  // marker column of each of 10 rows, strength 10
    };
    // At the peak phase line 0's term is 1; rows past the straight part follow the sine.
    auto term = [](int line) {
        auto probe = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 10, 0.5, 3, 5);
        probe->_time = peakPhase;
        return probe->calculateOffset(line);
    };
    std::vector<int> start, end;
    for (int i = 0; i < 10; ++i) {
        start.push_back(i <= 5 ? static_cast<int>(std::trunc(10 + (1 - i / 5.0) * 10 * term(i))) : 10);
        end.push_back(i >= 5 ? static_cast<int>(std::trunc(10 + (1 - (1 - i / 10.0) / 0.5) * 10 * term(i))) : 10);
    }
    EXPECT_EQ(start[0], 20) << "row 0 at full strength";
    for (auto c : {Case{FlxWaveMode::START, 0.5, start}, Case{FlxWaveMode::END, 0.5, end},
                   Case{FlxWaveMode::START, -1, std::vector<int>(10, 10)}, Case{FlxWaveMode::END, 1, std::vector<int>(10, 10)},
                   // A centre that is no number, or past the end, leaves every line straight (and
                   // the walk over the lines ends).
                   Case{FlxWaveMode::END, NAN, std::vector<int>(10, 10)}, Case{FlxWaveMode::END, INFINITY, std::vector<int>(10, 10)},
                   Case{FlxWaveMode::END, 3, std::vector<int>(10, 10)}, Case{FlxWaveMode::START, NAN, std::vector<int>(10, 10)}}) {
        auto wave = rt::make<FlxWaveEffect>(c.mode, 10, c.center, 3, 5);
        wave->_time = peakPhase;
        auto out = wave->apply(markedLines(4, 10, FlxWaveDirection::HORIZONTAL));
        EXPECT_EQ(markerPlaces(*out, 10, FlxWaveDirection::HORIZONTAL), c.places) << static_cast<int>(c.mode) << " centre " << c.center;
        wave->destroy();
    }
}

TEST(WaveEffect, TheBufferIsReusedAndClearedWhileInputsFit) {
    auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 2);
    auto first = wave->apply(BitmapData::fromPixels(6, 6, std::vector<uint32_t>(36, 0xFFFFFFFFu)));
    auto buffer = wave->_pixels;
    auto blank = wave->apply(BitmapData::fromPixels(6, 6, std::vector<uint32_t>(36, 0)));
    EXPECT_EQ(wave->_pixels, buffer);
    for (int i = 0; i < blank->get_width() * blank->get_height(); ++i)
        ASSERT_EQ(blank->pixels()[i], 0u) << "no ghost of the first input, " << i;
    // A smaller input keeps the larger buffer, and the answer has the buffer's size.
    auto small = wave->apply(BitmapData::fromPixels(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)));
    EXPECT_EQ(wave->_pixels, buffer);
    EXPECT_EQ(small->get_width(), 10);
    // A larger one replaces it, and the old one is given up.
    wave->apply(BitmapData::fromPixels(9, 9, std::vector<uint32_t>(81, 0xFFFFFFFFu)));
    EXPECT_NE(wave->_pixels, buffer);
    EXPECT_TRUE(buffer->disposed());
    auto kept = wave->_pixels;
    auto offset = wave->offset;
    wave->destroy();
    EXPECT_TRUE(kept->disposed());
    EXPECT_EQ(wave->offset, nullptr);
    EXPECT_TRUE(offset->_inPool) << "the offset went back to the point pool";
}

TEST(WaveEffect, UpdateAdvancesThePhaseBySpeed) {
    auto wave = rt::make<FlxWaveEffect>(FlxWaveMode::ALL, 10, 0.5, 4);
    wave->update(0.25);
    wave->update(0.5);
    EXPECT_DOUBLE_EQ(wave->_time, 3);
}

}  // namespace
