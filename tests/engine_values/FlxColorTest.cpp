/*
 * Checks FlxColor, a colour held as one signed integer with alpha in the top byte, then red, green
 * and blue. The tests cover parsing, channel access, conversion to and from the HSB, HSL and CMYK
 * models, blending, gradients, harmonies and access to the class by name. Expected values are
 * mostly packed integers, so rounding and the handling of alpha are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/util/FlxColor.h"
#include "runtime/Regex.h"

using zazovu::util::FlxColor;

namespace {
// Literals such as 0xFFFF8000 do not fit a signed 32-bit integer. The cast keeps the bits and
// gives the negative number a colour really holds, here -32768.
rt::Int argb(unsigned v) { return static_cast<rt::Int>(v); }
}  // namespace

TEST(FlxColor, FromStringCases) {
    struct Case {
        const char* text;
        std::optional<rt::Int> expected;
    };
    // Six digits get full alpha, while eight carry their own. Surrounding spaces, an upper-case
    // prefix and names in any case are accepted; three digits, seven digits and unknown names give
    // no colour.
    for (auto c : {Case{"#ff8000", argb(0xFFFF8000)}, Case{" 0x80FF0000 ", argb(0x80FF0000)}, Case{"0X00ff00", argb(0xFF00FF00)},
                   Case{"lime", argb(0xFF00FF00)}, Case{"Cyan", argb(0xFF00FFFF)}, Case{"#FFF", std::nullopt},
                   Case{"0x1234567", std::nullopt}, Case{"chartreuse", std::nullopt}, Case{"", std::nullopt}}) {
        auto color = FlxColor::fromString(c.text);
        // Stops the test on a mismatch, so the expected value is never read when it is absent.
        ASSERT_EQ(color.has_value(), c.expected.has_value()) << "'" << c.text << "'";
        if (color) {
            EXPECT_EQ(color->value, *c.expected) << "'" << c.text << "'";
        }
    }
}

TEST(FlxColor, ChannelsOfANegativeValueAreBytes) {
    // The top bit is set, so the value is negative. Without masking, a signed shift by 24 would
    // read alpha as -128 and not 0x80.
    FlxColor c = argb(0x80FF4020);
    EXPECT_EQ(c.get_alpha(), 0x80);
    EXPECT_EQ(c.get_red(), 0xFF);
    EXPECT_EQ(c.get_green(), 0x40);
    EXPECT_EQ(c.get_blue(), 0x20);
    EXPECT_EQ(c.set_red(300), 300);  // a setter returns what it was given
    EXPECT_EQ(c.get_red(), 255);
    // NaN is stored as zero alpha.
    c.set_alphaFloat(NAN);
    EXPECT_EQ(c.get_alpha(), 0);
}

TEST(FlxColor, Factories) {
    struct Case {
        FlxColor color;
        rt::Int expected;
        const char* what;
    };
    // Out-of-range channels are clamped: 300, -5 and 128 become FF, 00 and 80. A float channel of
    // 0.5 gives 127.5, which rounds up to 0x80.
    for (auto c :
         {Case{FlxColor::fromRGB(300, -5, 128), argb(0xFFFF0080), "fromRGB clamps"},
          Case{FlxColor::fromRGBFloat(0.5, 0.5, 0.5), argb(0xFF808080), "fromRGBFloat rounds half up"},
          Case{FlxColor::fromCMYK(0, 1, 1, 0), FlxColor::RED, "fromCMYK"}, Case{FlxColor::fromHSB(0, 1, 1), argb(0xFFFF0000), "hsb 0"},
          Case{FlxColor::fromHSB(120, 1, 1), argb(0xFF00FF00), "hsb 120"}, Case{FlxColor::fromHSB(360, 1, 1), argb(0xFFFF0000), "hsb 360"},
          Case{FlxColor::fromHSL(240, 1, 0.5), argb(0xFF0000FF), "hsl 240"},
          // a negative hue is taken round the circle: -90 is 270
          Case{FlxColor::fromHSB(-90, 1, 1), argb(0xFF8000FF), "hsb -90"},
          Case{FlxColor::fromHSB(-360, 1, 1), argb(0xFFFF0000), "hsb -360"}, Case{FlxColor::fromHSB(NAN, 1, 1), 0, "hsb NaN leaves 0"}})
        EXPECT_EQ(c.color.value, c.expected) << c.what;
}

TEST(FlxColor, ColourModelReads) {
    EXPECT_EQ(FlxColor(FlxColor::CYAN).get_hue(), 180);
    EXPECT_EQ(FlxColor(FlxColor::BLUE).get_hue(), 240);
    EXPECT_EQ(FlxColor(FlxColor::RED).get_lightness(), 0.5);
    // Black has no brightness to divide by, so saturation and the cyan, magenta and yellow shares
    // come out as 0/0, which is NaN. Callers have to expect that.
    FlxColor black = FlxColor::BLACK;
    EXPECT_TRUE(std::isnan(black.get_saturation()));
    EXPECT_TRUE(std::isnan(black.get_cyan()));
    EXPECT_TRUE(std::isnan(black.get_magenta()));
    EXPECT_TRUE(std::isnan(black.get_yellow()));
    EXPECT_EQ(black.get_black(), 1);
}

TEST(FlxColor, ModelSettersKeepTheOtherComponents) {
    FlxColor c = FlxColor::RED;
    EXPECT_EQ(c.set_hue(120), 120);
    EXPECT_EQ(c.value, argb(0xFF00FF00));
    // Half brightness makes the green channel 127.5, stored as 0x80.
    c.set_brightness(0.5);
    EXPECT_EQ(c.value, argb(0xFF008000));
    FlxColor half = argb(0x80FF0000);
    // Setting the hue rebuilds the colour, and the alpha of 0x80 has to survive that.
    half.set_hue(240);
    EXPECT_EQ(half.value, argb(0x800000FF));
}

TEST(FlxColor, InterpolationAndGradients) {
    // Halfway from 0 to 255 is 127.5, and interpolation truncates it to 0x7F, whereas fromRGBFloat
    // rounds the same value up to 0x80.
    EXPECT_EQ(FlxColor::interpolate(FlxColor::BLACK, FlxColor::WHITE).value, argb(0xFF7F7F7F));
    auto steps = FlxColor::gradient(FlxColor::BLACK, FlxColor::WHITE, 3);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].value, FlxColor::BLACK);
    EXPECT_EQ(steps[1].value, argb(0xFF7F7F7F));
    EXPECT_EQ(steps[2].value, FlxColor::WHITE);
    EXPECT_TRUE(FlxColor::gradient(FlxColor::BLACK, FlxColor::WHITE, 0).empty());
    // A gradient of one step is just the start colour.
    auto single = FlxColor::gradient(FlxColor::RED, FlxColor::WHITE, 1);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].value, FlxColor::RED);
    auto eased = FlxColor::gradient(FlxColor::BLACK, FlxColor::WHITE, 3, [](double t) { return t * t; });
    // The easing function turns the middle position 0.5 into 0.25, and 0.25 of 255 is 63.75,
    // truncated to 63.
    EXPECT_EQ(eased[1].get_red(), 63);
}

TEST(FlxColor, BlendsForceOpaqueAlpha) {
    // Sums stop at the top of a channel: C0 + 80 would be 140 in hex and becomes FF. Subtraction
    // stops at 0 in the same way.
    EXPECT_EQ(FlxColor::add(argb(0xFFC0C0C0), argb(0xFF808080)).value, FlxColor::WHITE);
    EXPECT_EQ(FlxColor::subtract(argb(0xFF404040), argb(0xFF808080)).value, FlxColor::BLACK);
    // The second colour has zero alpha, yet the result is opaque.
    EXPECT_EQ(FlxColor::multiply(FlxColor::WHITE, 0x00336699).value, argb(0xFF336699));
}

TEST(FlxColor, TransformsAndTextForms) {
    FlxColor red = argb(0x80FF0000);
    EXPECT_EQ(red.getInverted().value, argb(0x8000FFFF));
    EXPECT_EQ(red.to24Bit().value, 0x00FF0000);
    // The two false arguments leave out the alpha digits and the 0x prefix.
    EXPECT_EQ(red.toHexString(false, false), "FF0000");
    EXPECT_EQ(red.toHexString(), "0x80FF0000");
    EXPECT_EQ(red.toWebString(), "#FF0000");
    // Small values are padded with zeros to the full eight digits.
    EXPECT_EQ(FlxColor(0x0a0b0c).toHexString(), "0x000A0B0C");
    EXPECT_EQ(FlxColor(FlxColor::RED).getColorInfo(),
              "0xFFFF0000\nAlpha: 255 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Brightness: 1 Lightness: 0.5");
}

TEST(FlxColor, DarkeningByZeroLeavesTheColourUnchanged) {
    // Darkening and lightening rebuild with the HSL saturation, not the HSB one.
    for (rt::Int c : {argb(0xFFFF0000), argb(0xFF336699), argb(0x80C08040), argb(0xFF808080), argb(0xFF000000), argb(0xFFFFFFFF)}) {
        EXPECT_EQ(FlxColor(c).getDarkened(0).value, c) << std::hex << c;
        EXPECT_EQ(FlxColor(c).getLightened(0).value, c) << std::hex << c;
    }
    EXPECT_EQ(FlxColor(argb(0xFFFF0000)).getDarkened(1).value, FlxColor::BLACK);
    EXPECT_EQ(FlxColor(argb(0xFFFF0000)).getLightened(1).value, FlxColor::WHITE);
    // Red has lightness 0.5; darkening by 0.5 halves it to 0.25, which at full saturation gives a
    // red channel of 127.5, stored as 0x80.
    EXPECT_EQ(FlxColor(argb(0xFFFF0000)).getDarkened(0.5).value, argb(0xFF800000));
}

TEST(FlxColor, HarmoniesWrapHuesOverTheWholeCircle) {
    // The hues wrap over 0..359 in every harmony (the complement of red is cyan).
    FlxColor red = FlxColor::RED;
    EXPECT_EQ(red.getComplementHarmony().value, FlxColor::CYAN);
    auto analogous = red.getAnalogousHarmony();
    EXPECT_EQ(analogous.original.value, FlxColor::RED);
    // The neighbours lie 30 degrees either side of red at hue 0, so the warmer one wraps from -30
    // to 330.
    EXPECT_EQ(analogous.warmer.value, FlxColor::fromHSB(330, 1, 1).value);
    EXPECT_EQ(analogous.colder.value, FlxColor::fromHSB(30, 1, 1).value);
    // The opposite of 350 is 530, which wraps to 170; 30 degrees either side of that are 140 and
    // 200.
    auto split = FlxColor(FlxColor::fromHSB(350, 1, 1)).getSplitComplementHarmony();
    EXPECT_EQ(split.warmer.value, FlxColor::fromHSB(140, 1, 1).value);
    EXPECT_EQ(split.colder.value, FlxColor::fromHSB(200, 1, 1).value);
    auto triadic = red.getTriadicHarmony();
    EXPECT_EQ(triadic.color1.value, FlxColor::RED);
    EXPECT_EQ(triadic.color2.value, FlxColor::LIME);
    EXPECT_EQ(triadic.color3.value, FlxColor::BLUE);
}

TEST(FlxColor, ColorWheel) {
    auto wheel = FlxColor::getHSBColorWheel();
    // One colour per degree, so the index is the hue.
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(wheel[0].value, argb(0xFFFF0000));
    EXPECT_EQ(wheel[120].value, argb(0xFF00FF00));
    // The argument is the wheel's alpha, clamped from 300 to 255.
    EXPECT_EQ(FlxColor::getHSBColorWheel(300)[0].get_alpha(), 255);
    EXPECT_EQ(FlxColor::getHSBColorWheel(0x40)[240].value, argb(0x400000FF));
}

TEST(FlxColor, ClassMembersByName) {
    // Looks the class up by its registered name and reaches its constants and functions through
    // dynamic values, so a colour comes back as a plain integer and a failed parse as null.
    auto type = rt::ClassInfo::byName("zazovu.util.FlxColor");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->getStaticByName("RED").asInt(), FlxColor::RED);
    EXPECT_EQ(type->getStaticByName("fromString")({"#00ff00"}).asInt(), FlxColor::LIME);
    EXPECT_TRUE(type->getStaticByName("fromString")({"nothing"}).isNull());
    EXPECT_EQ(type->getStaticByName("fromRGB")({255, 0, 0}).asInt(), FlxColor::RED);  // alpha defaults to 255
    // The fifteen names in declaration order, and the text pattern matching either case.
    auto lookup = type->getStaticByName("colorLookup").stringMap();
    ASSERT_TRUE(lookup);
    ASSERT_EQ(lookup->size(), 15u);
    EXPECT_EQ(lookup->entries().front().first, "TRANSPARENT");
    EXPECT_EQ(lookup->get("LIME").asInt(), FlxColor::LIME);
    auto pattern = type->getStaticByName("COLOR_REGEX").as<rt::Regex>();
    ASSERT_TRUE(pattern);
    // Six digits in mixed case match, while five do not.
    EXPECT_TRUE(pattern->match("#ffAA00"));
    EXPECT_FALSE(pattern->match("#ffAA0"));
}
