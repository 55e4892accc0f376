/*
 * Pins the generator's number sequence and how many draws each method spends on it. The
 * generator's whole progress is one number, internalSeed, so comparing it before and after a call
 * shows whether a draw was made. Fixed seeds make results repeatable; ranges, exclusions, weights
 * and colours are then checked either exactly or over many draws. Changing the number of draws in
 * a method alters whatever follows it in a seeded run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/FlxRandom.h"
#include "runtime/Failure.h"

using zazovu::math::FlxRandom;
using zazovu::util::FlxColor;

namespace {
rt::Ref<FlxRandom> seeded(rt::Int seed) { return rt::make<FlxRandom>(std::optional<rt::Int>(seed)); }
// Replays plain draws from a seed, giving the state another method should reach if it used that
// many.
double stateAfter(rt::Int seed, int steps) {
    auto r = seeded(seed);
    for (int i = 0; i < steps; ++i) r->generate();
    return r->internalSeed;
}
}  // namespace

TEST(FlxRandom, SequenceForSeedOne) {
    auto r = seeded(1);
    EXPECT_EQ(r->generate(), 48271);
    // Each step multiplies by 48271 and takes the remainder by 2147483647: 48271 * 48271 =
    // 2330089441, less 2147483647 is 182605794.
    EXPECT_EQ(r->generate(), 182605794);
    EXPECT_EQ(r->get_currentSeed(), 182605794);
    EXPECT_EQ(r->initialSeed, 1);
}

TEST(FlxRandom, SeedsAreBounded) {
    struct Case {
        rt::Int seed, bounded;
    };
    // Seeds stay within 1..2147483646. Zero would multiply to zero forever, and 2147483647 leaves
    // the same remainder of zero.
    for (auto c : {Case{0, 1}, Case{-5, 1}, Case{2147483647, 2147483646}, Case{42, 42}}) {
        auto r = seeded(c.seed);
        EXPECT_EQ(r->initialSeed, c.bounded) << c.seed;
        EXPECT_EQ(r->get_currentSeed(), c.bounded) << c.seed;
    }
    auto unseeded = rt::make<FlxRandom>();
    EXPECT_GE(unseeded->initialSeed, 1);
    EXPECT_LE(unseeded->initialSeed, 2147483646);
}

TEST(FlxRandom, RestoringTheSeedRepeatsTheResults) {
    auto r = seeded(99);
    // One draw moves the state away from 99, so the saved seed differs from the initial one.
    r->int_(0, 10);
    rt::Int saved = r->get_currentSeed();
    // Braces evaluate from left to right, so both lists draw in the same order; function arguments
    // would not promise that.
    std::vector<double> first{static_cast<double>(r->int_(0, 100)), r->float_(), static_cast<double>(r->bool_())};
    r->set_currentSeed(saved);
    std::vector<double> again{static_cast<double>(r->int_(0, 100)), r->float_(), static_cast<double>(r->bool_())};
    EXPECT_EQ(first, again);
    EXPECT_EQ(r->initialSeed, 99);  // the current seed does not touch the initial one
}

TEST(FlxRandom, IntRanges) {
    auto r = seeded(7);
    for (int i = 0; i < 2000; ++i) {
        rt::Int v = r->int_();
        ASSERT_GT(v, 0);
        ASSERT_LT(v, 2147483647);
    }
    std::set<rt::Int> seen;
    // Reversed bounds are swapped and both ends can come up: 1..10 yields ten different values.
    for (int i = 0; i < 2000; ++i) seen.insert(r->int_(10, 1));
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 10);
    std::set<rt::Int> wide;
    // This range holds 2^32 values, so its width does not fit in 32 bits. Occasional repeats among
    // the 50 draws are allowed for.
    for (int i = 0; i < 50; ++i) wide.insert(r->int_(INT32_MIN, INT32_MAX));
    EXPECT_GT(wide.size(), 40u);
}

TEST(FlxRandom, EqualBoundsReturnWithoutDrawing) {
    auto r = seeded(3);
    // Equal bounds return at once, even when that value is excluded, and the state stays at 3.
    EXPECT_EQ(r->int_(5, 5, std::vector<rt::Int>{5}), 5);
    EXPECT_EQ(r->float_(2.5, 2.5), 2.5);
    EXPECT_EQ(r->internalSeed, 3);
}

TEST(FlxRandom, ExclusionsAreSkipped) {
    auto r = seeded(11);
    for (int i = 0; i < 300; ++i) {
        rt::Int v = r->int_(1, 3, std::vector<rt::Int>{1, 3});
        ASSERT_EQ(v, 2);
    }
}

TEST(FlxRandom, ExclusionsCoveringTheRangeFailInsteadOfDrawingForever) {
    auto r = seeded(11);
    EXPECT_THROW(r->int_(1, 3, std::vector<rt::Int>{3, 2, 1, 7}), rt::Failure);
    EXPECT_THROW(r->int_(3, 1, std::vector<rt::Int>{1, 2, 3}), rt::Failure);
    // These are neighbouring doubles, so excluding both leaves nothing between them to draw.
    double lo = 1.0, hi = std::nextafter(1.0, 2.0);
    EXPECT_THROW(r->float_(lo, hi, std::vector<double>{lo, hi}), rt::Failure);
    EXPECT_EQ(r->internalSeed, 11);                              // no draw was made
    // Three entries for a range of three values, but just two distinct ones, so 2 is still
    // available. Comparing list length with range size would refuse this call.
    EXPECT_EQ(r->int_(1, 3, std::vector<rt::Int>{1, 1, 3}), 2);  // duplicates do not count as coverage
}

TEST(FlxRandom, FloatPaths) {
    auto a = seeded(5), b = seeded(5);
    double plain = a->float_();
    EXPECT_GT(plain, 0);
    EXPECT_LT(plain, 1);
    // An empty exclusion list must give the same value as the short path, or adding one would
    // shift a seeded run.
    EXPECT_EQ(b->float_(0, 1, std::vector<double>{}), plain);  // general path, same draw
    EXPECT_EQ(seeded(1)->float_(0, 1), 48271.0 / 2147483647);
}

TEST(FlxRandom, BoolAndSignChances) {
    auto r = seeded(13);
    for (int i = 0; i < 200; ++i) {
        // Chances are percentages: 0 must never succeed and 100 must never fail, whatever is
        // drawn.
        ASSERT_FALSE(r->bool_(0));
        ASSERT_TRUE(r->bool_(100));
        ASSERT_EQ(r->sign(100), 1);
        ASSERT_EQ(r->sign(0), -1);
    }
}

TEST(FlxRandom, WeightedPick) {
    auto r = seeded(17);
    // With no weights or a sum of zero the answer is index 0 and no draw is spent.
    EXPECT_EQ(r->weightedPick({}), 0);
    EXPECT_EQ(r->weightedPick({0, 0}), 0);
    EXPECT_EQ(r->internalSeed, 17);
    for (int i = 0; i < 100; ++i) {
        // Weights are relative and need not add up to 100; an entry of weight zero is not picked.
        ASSERT_EQ(r->weightedPick({1, 0, 0}), 0);
        ASSERT_EQ(r->weightedPick({0, 0, 5}), 2);
    }
}

TEST(FlxRandom, GetObject) {
    auto r = seeded(19);
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(r->getObject(std::vector<std::string>{}), "");
    // The weight list may be shorter than the objects; those without a weight are not picked.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(r->getObject(list, std::vector<double>{1}), "a");
    EXPECT_EQ(r->getObject(list, std::nullopt, 7), "c");  // start clamped to the last index
    // The helper array is static, so it outlives the call and is shared between generators. One
    // entry remains after choosing from a window of one element.
    ASSERT_TRUE(FlxRandom::_arrayFloatHelper.has_value());
    EXPECT_EQ(FlxRandom::_arrayFloatHelper->size(), 1u);
    std::set<std::string> seen;
    // Start 2 and end 1 are swapped, so the choice is between "b" and "c".
    for (int i = 0; i < 200; ++i) seen.insert(r->getObject(list, std::nullopt, 2, 1));
    EXPECT_EQ(seen, (std::set<std::string>{"b", "c"}));
}

TEST(FlxRandom, ByNameGetObjectAndInt) {
    auto r = seeded(19);
    auto list = rt::Dynamic::array({"x", "y"});
    // Weights of 0 and 1 force the second element, making the result independent of the seed.
    auto pick = r->getFieldByName("getObject_Array_String")({list, rt::Dynamic::array({0, 1})});
    EXPECT_EQ(pick.toString(), "y");
    auto v = r->getFieldByName("int")({5, 5});
    EXPECT_EQ(v.asInt(), 5);
}

TEST(FlxRandom, Colors) {
    auto r = seeded(23);
    // A minimum of white leaves no room above it in any channel, so nothing is drawn.
    EXPECT_EQ(r->color(FlxColor(FlxColor::WHITE)).value, FlxColor::WHITE);
    EXPECT_EQ(r->internalSeed, 23);
    // Grey uses one value for red, green and blue. Alpha is clamped to 0..255, so 300 becomes 255
    // and -5 becomes 0.
    auto grey = r->color(FlxColor(FlxColor::BLACK), FlxColor(FlxColor::WHITE), 300, true);
    EXPECT_EQ(grey.get_alpha(), 255);
    EXPECT_EQ(grey.get_red(), grey.get_green());
    EXPECT_EQ(grey.get_red(), grey.get_blue());
    EXPECT_EQ(r->color(std::nullopt, std::nullopt, -5).get_alpha(), 0);
}

TEST(FlxRandom, FloatNormalUsesOneSpare) {
    auto r = seeded(29);
    r->floatNormal();
    double afterFirst = r->internalSeed;
    // With this seed the first call takes two draws and yields two normal values. The second is
    // kept as a spare, which the next call returns without drawing, clearing the flag so that a
    // third call must draw again.
    EXPECT_EQ(afterFirst, stateAfter(29, 2));
    r->floatNormal();
    EXPECT_EQ(r->internalSeed, afterFirst);
    EXPECT_FALSE(r->_hasFloatNormalSpare);
}
