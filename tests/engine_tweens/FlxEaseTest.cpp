/*
 * Compares the ease functions with known values, mainly through tables of name, function, input
 * and expected output that a loop runs through. Separate tests check the ends, the middle of the
 * in-out eases, results outside 0 to 1, access by name and the constants that can be changed at
 * run time. Those constants are static and shared, so the test that writes them uses a fixture
 * that saves and restores them.
 */
#include "engine/tweens/FlxEase.h"

#include <gtest/gtest.h>

#include <cmath>

using zazovu::tweens::FlxEase;

namespace {

struct Case {
    const char* name;
    rt::Float (*ease)(rt::Float);
    rt::Float t;
    rt::Float expected;
};

// Puts the tunable constants back after a test changes them.
struct EaseConstants : ::testing::Test {
    rt::Float amplitude = FlxEase::ELASTIC_AMPLITUDE, period = FlxEase::ELASTIC_PERIOD, b1 = FlxEase::B1;
    // Googletest calls this after a failed assertion too, so a changed constant does not reach the
    // next test.
    void TearDown() override {
        FlxEase::ELASTIC_AMPLITUDE = amplitude;
        FlxEase::ELASTIC_PERIOD = period;
        FlxEase::B1 = b1;
    }
};

}  // namespace

TEST(FlxEase, EndsAndSamples) {
    // bounceIn mirrors bounceOut, 1 - 0.765625 = 0.234375, and bounceInOut at 0.25 is half of
    // bounceIn at 0.5, 0.1171875. The expo eases listed here miss their ends by 2^-10 =
    // 0.0009765625, and expoInOut by half of that. quadIn at 2 gives 4, since the input is not
    // limited to 1.
    const Case cases[] = {
        {"quadOut", FlxEase::quadOut, 0.5, 0.75},
        {"cubeOut", FlxEase::cubeOut, 0.5, 0.875},
        {"quartInOut", FlxEase::quartInOut, 0.5, 0.5},
        {"smoothStepIn", FlxEase::smoothStepIn, 0.5, 0.3125},
        {"smoothStepOut", FlxEase::smoothStepOut, 0.5, 0.6875},
        {"smootherStepIn", FlxEase::smootherStepIn, 0.5, 0.20703125},
        {"bounceOut", FlxEase::bounceOut, 0.5, 0.765625},
        {"bounceIn", FlxEase::bounceIn, 0.5, 0.234375},
        {"quadInOut", FlxEase::quadInOut, 0.25, 0.125},
        {"cubeInOut", FlxEase::cubeInOut, 0.25, 0.0625},
        {"quintInOut", FlxEase::quintInOut, 0.25, 0.015625},
        {"bounceInOut", FlxEase::bounceInOut, 0.25, 0.1171875},
        {"expoIn", FlxEase::expoIn, 0, 0.0009765625},
        {"expoOut", FlxEase::expoOut, 1, 0.9990234375},
        {"expoInOut", FlxEase::expoInOut, 0, 0.00048828125},
        {"expoInOut", FlxEase::expoInOut, 1, 0.99951171875},
        {"linear", FlxEase::linear, 0.3, 0.3},
        {"quadIn", FlxEase::quadIn, 2, 4},
        {"sineInOut", FlxEase::sineInOut, 0.5, 0.5},
        {"sineOut", FlxEase::sineOut, 1, 1},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(c.ease(c.t), c.expected) << c.name << " at " << c.t;

    // The elastic eases multiply a power of two by a sine. For elasticOut at 0.25 that is 2^-2.5,
    // about 0.1768, times sin(0.75 pi), about 0.7071, which adds 0.125 to 1. The tolerance leaves
    // room for rounding in those factors.
    const Case near[] = {
        {"backIn", FlxEase::backIn, 0.5, -0.0876975},        {"backOut", FlxEase::backOut, 0.5, 1.0876975},
        {"elasticOut", FlxEase::elasticOut, 0.25, 1.125},    {"elasticInOut", FlxEase::elasticInOut, 0.25, -0.0625},
        {"elasticIn", FlxEase::elasticIn, 0, -0.0009765625}, {"elasticOut", FlxEase::elasticOut, 1, 1.0009765625},
    };
    for (auto& c : near) EXPECT_NEAR(c.ease(c.t), c.expected, 1e-7) << c.name << " at " << c.t;

    // One point inside the run for the eases the tables above only meet at their ends or middle,
    // so a wrong power or a wrong constant shows.
    const Case inside[] = {
        {"backInOut", FlxEase::backInOut, 0.25, -0.04384875000000002},
        {"circIn", FlxEase::circIn, 0.5, 0.1339745962155614},
        {"circInOut", FlxEase::circInOut, 0.25, 0.0669872981077807},
        {"circOut", FlxEase::circOut, 0.5, 0.8660254037844386},
        {"cubeIn", FlxEase::cubeIn, 0.5, 0.125},
        {"quartIn", FlxEase::quartIn, 0.5, 0.0625},
        {"quartInOut", FlxEase::quartInOut, 0.75, 0.96875},
        {"quartOut", FlxEase::quartOut, 0.5, 0.9375},
        {"quintIn", FlxEase::quintIn, 0.5, 0.03125},
        {"quintOut", FlxEase::quintOut, 0.5, 0.96875},
        {"sineIn", FlxEase::sineIn, 0.5, 0.2928932188134524},
        {"sineInOut", FlxEase::sineInOut, 0.25, 0.1464466094067262},
        {"sineOut", FlxEase::sineOut, 0.5, 0.7071067811865475},
        {"smoothStepInOut", FlxEase::smoothStepInOut, 0.25, 0.15625},
        {"smootherStepInOut", FlxEase::smootherStepInOut, 0.25, 0.103515625},
        {"smootherStepOut", FlxEase::smootherStepOut, 0.5, 0.79296875},
    };
    for (auto& c : inside) EXPECT_NEAR(c.ease(c.t), c.expected, 1e-12) << c.name << " at " << c.t;
}

// The expo and elastic eases are not listed because of the small gap at their ends, such as
// expoIn(0) = 2^-10, which is far above the 1e-15 allowed here.
TEST(FlxEase, MostStartAtZeroAndEndAtOne) {
    const std::pair<const char*, rt::Float (*)(rt::Float)> eases[] = {
        {"linear", FlxEase::linear},
        {"quadIn", FlxEase::quadIn},
        {"quadOut", FlxEase::quadOut},
        {"quadInOut", FlxEase::quadInOut},
        {"cubeIn", FlxEase::cubeIn},
        {"cubeOut", FlxEase::cubeOut},
        {"cubeInOut", FlxEase::cubeInOut},
        {"quartIn", FlxEase::quartIn},
        {"quartOut", FlxEase::quartOut},
        {"quartInOut", FlxEase::quartInOut},
        {"quintIn", FlxEase::quintIn},
        {"quintOut", FlxEase::quintOut},
        {"quintInOut", FlxEase::quintInOut},
        {"smoothStepIn", FlxEase::smoothStepIn},
        {"smoothStepOut", FlxEase::smoothStepOut},
        {"smoothStepInOut", FlxEase::smoothStepInOut},
        {"smootherStepIn", FlxEase::smootherStepIn},
        {"smootherStepOut", FlxEase::smootherStepOut},
        {"smootherStepInOut", FlxEase::smootherStepInOut},
        {"sineIn", FlxEase::sineIn},
        {"sineInOut", FlxEase::sineInOut},
        {"bounceIn", FlxEase::bounceIn},
        {"bounceOut", FlxEase::bounceOut},
        {"bounceInOut", FlxEase::bounceInOut},
        {"circIn", FlxEase::circIn},
        {"circOut", FlxEase::circOut},
        {"circInOut", FlxEase::circInOut},
        {"backIn", FlxEase::backIn},
        {"backOut", FlxEase::backOut},
    };
    for (auto& [name, ease] : eases) {
        EXPECT_NEAR(ease(0), 0, 1e-15) << name;
        EXPECT_NEAR(ease(1), 1, 1e-15) << name;
    }
}

// The split at 0.5 falls on the first branch for some eases and on the second for others;
// every one of them gives 0.5 there.
TEST(FlxEase, InOutEasesMeetAtTheMiddle) {
    const std::pair<const char*, rt::Float (*)(rt::Float)> eases[] = {
        {"quadInOut", FlxEase::quadInOut},     {"cubeInOut", FlxEase::cubeInOut},   {"quartInOut", FlxEase::quartInOut},
        {"circInOut", FlxEase::circInOut},     {"quintInOut", FlxEase::quintInOut}, {"backInOut", FlxEase::backInOut},
        {"bounceInOut", FlxEase::bounceInOut}, {"expoInOut", FlxEase::expoInOut},   {"elasticInOut", FlxEase::elasticInOut},
    };
    for (auto& [name, ease] : eases) EXPECT_NEAR(ease(0.5), 0.5, 1e-12) << name;
    // Just past the middle the first-branch eases have switched to the upper half.
    EXPECT_GT(FlxEase::quadInOut(0.5000001), 0.5);
}

// circIn takes the root of 1 - t * t, so at 2 it is the root of -3, which is NaN. The back eases
// leave the range 0 to 1 even for inputs inside it: backIn(0.42) is about -0.1, and backOut(0.58)
// mirrors it at about 1.1.
TEST(FlxEase, OutsideTheRunNothingIsClamped) {
    EXPECT_TRUE(std::isnan(FlxEase::circIn(2)));
    EXPECT_LT(FlxEase::backIn(0.42), -0.09);
    EXPECT_GT(FlxEase::backOut(0.58), 1.09);
}

TEST_F(EaseConstants, ChangesTakeEffectAtTheNextCall) {
    // At 0.2 the default swing is at its top; with half the period (and so half the phase
    // shift) the same point is at the bottom of a swing.
    EXPECT_NEAR(FlxEase::elasticOut(0.2), 1.25, 1e-12);
    // The swing is scaled by 2^(-10 * 0.2) = 0.25, so its top is 1.25 and its bottom 0.75.
    FlxEase::ELASTIC_PERIOD = 0.2;
    EXPECT_NEAR(FlxEase::elasticOut(0.2), 0.75, 1e-12);

    // The phase shift uses the arcsine of 1 / amplitude. At 0.5 that is asin(2), which is NaN and
    // spreads through elasticIn and elasticOut; elasticInOut does not depend on it.
    FlxEase::ELASTIC_AMPLITUDE = 0.5;
    EXPECT_TRUE(std::isnan(FlxEase::elasticIn(0.5)));
    EXPECT_TRUE(std::isnan(FlxEase::elasticOut(0.5)));
    EXPECT_FALSE(std::isnan(FlxEase::elasticInOut(0.5)));

    FlxEase::B1 = 0.6;  // the first arc of the bounce now reaches further
    // By default 0.5 lies past B1 and falls in the second arc, giving 0.765625. With B1 at 0.6 it
    // falls in the first, 7.5625 * t * t = 1.890625.
    EXPECT_DOUBLE_EQ(FlxEase::bounceOut(0.5), 7.5625 * 0.25);
}

TEST(FlxEase, ByNameGivesFunctionsAndConstants) {
    const rt::ClassInfo& cls = FlxEase::staticClass();
    EXPECT_DOUBLE_EQ(cls.getStaticByName("quadOut")({0.5}).asFloat(), 0.75);
    // Holds in whatever order the tests run, because the fixture above puts the period back.
    EXPECT_DOUBLE_EQ(cls.getStaticByName("ELASTIC_PERIOD").asFloat(), 0.4);
    EXPECT_DOUBLE_EQ(cls.getStaticByName("B2").asFloat(), 2 / 2.75);
    // PI2 is half of pi, not twice it.
    EXPECT_DOUBLE_EQ(cls.getStaticByName("PI2").asFloat(), 3.141592653589793 / 2);
}
