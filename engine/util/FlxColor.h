/*
 * Packs a colour into one integer and converts implicitly both ways, so a colour can be passed,
 * compared or stored wherever that integer is expected. The integer is the only state: the channel
 * getters decode it afresh at each call, and nothing derived is cached. Static functions build
 * colours from channels, colour models or text, while the const harmony and shade methods return
 * new colours and leave the source as it was. The conversion at the end of the file carries the
 * same integer to and from dynamic values.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Num.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

// Declared ahead because the colour names these records as return types, while they hold colours
// by value and so can be defined only once the colour is complete.
struct FlxColorHarmony;
struct FlxColorTriadicHarmony;

// The engine's colour: one signed 32-bit 0xAARRGGBB value with channel and colour-model
// accessors (RGB, CMYK, HSB, HSL), parsing, blends, gradients, harmonies and text forms.
// Every channel read shifts and masks, so a channel is a byte whatever the sign of the whole.
struct FlxColor {
    // The default of 0 has every channel at 0, alpha included, so a colour built without arguments
    // equals TRANSPARENT.
    rt::Int value = 0;

    constexpr FlxColor() = default;
    // Deliberately usable as an implicit conversion: fromInt, to24Bit and the dynamic conversion
    // below return a bare integer and rely on it.
    constexpr FlxColor(rt::Int v) : value(v) {}
    // Because of this conversion, a plain + between two colours adds the packed integers, with
    // carries crossing channels: 0x0000FF + 0x000001 gives 0x000100, so a full blue turns into a
    // trace of green.
    constexpr operator rt::Int() const { return value; }

    // The constants are integers because a constexpr static member cannot have the type of the
    // class still being defined.
    static constexpr rt::Int TRANSPARENT = 0x00000000;
    // With alpha 0xFF the literal exceeds the signed 32-bit range, hence the unsigned suffix and
    // the cast; this one becomes -1.
    static constexpr rt::Int WHITE = static_cast<rt::Int>(0xFFFFFFFFu);
    static constexpr rt::Int GRAY = static_cast<rt::Int>(0xFF808080u);
    static constexpr rt::Int BLACK = static_cast<rt::Int>(0xFF000000u);
    // Green is at half strength here (0x80); LIME is the one with the channel at 0xFF.
    static constexpr rt::Int GREEN = static_cast<rt::Int>(0xFF008000u);
    static constexpr rt::Int LIME = static_cast<rt::Int>(0xFF00FF00u);
    static constexpr rt::Int YELLOW = static_cast<rt::Int>(0xFFFFFF00u);
    static constexpr rt::Int ORANGE = static_cast<rt::Int>(0xFFFFA500u);
    static constexpr rt::Int RED = static_cast<rt::Int>(0xFFFF0000u);
    static constexpr rt::Int PURPLE = static_cast<rt::Int>(0xFF800080u);
    static constexpr rt::Int BLUE = static_cast<rt::Int>(0xFF0000FFu);
    static constexpr rt::Int BROWN = static_cast<rt::Int>(0xFF8B4513u);
    static constexpr rt::Int PINK = static_cast<rt::Int>(0xFFFFC0CBu);
    static constexpr rt::Int MAGENTA = static_cast<rt::Int>(0xFFFF00FFu);
    static constexpr rt::Int CYAN = static_cast<rt::Int>(0xFF00FFFFu);

    // The fifteen names above, upper case, in that order.
    static const std::vector<std::pair<std::string, FlxColor>>& colorLookup();
    // Group 1 is the prefix and group 2 the digits, three or four pairs of them: "#FF8000" gives
    // "#" and "FF8000". The pattern itself accepts only upper-case digits and a lower-case "0x",
    // so text in another case has to be normalised before it can match.
    static constexpr const char* COLOR_REGEX = "^(0x|#)(([A-F0-9]{2}){3,4})$";

    using Harmony = FlxColorHarmony;
    using TriadicHarmony = FlxColorTriadicHarmony;
    using Ease = std::function<double(double)>;

    static FlxColor fromInt(rt::Int value) { return value; }
    static FlxColor fromRGB(rt::Int red, rt::Int green, rt::Int blue, rt::Int alpha = 255);
    static FlxColor fromRGBFloat(double red, double green, double blue, double alpha = 1);
    static FlxColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    static FlxColor fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static FlxColor fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    // A hexadecimal form ("#RRGGBB", "0xAARRGGBB", either case) or a colour name; nothing otherwise.
    static std::optional<FlxColor> fromString(const std::string& text);
    static std::vector<FlxColor> getHSBColorWheel(rt::Int alpha = 255);
    static FlxColor interpolate(FlxColor color1, FlxColor color2, double factor = 0.5);
    // An omitted ease arrives as an empty std::function, which throws std::bad_function_call when
    // invoked, so it has to be tested before use.
    static std::vector<FlxColor> gradient(FlxColor color1, FlxColor color2, rt::Int steps, const Ease& ease = {});
    static FlxColor multiply(FlxColor lhs, FlxColor rhs);
    static FlxColor add(FlxColor lhs, FlxColor rhs);
    static FlxColor subtract(FlxColor lhs, FlxColor rhs);

    // Clamps instead of wrapping: 300 gives 255 and -20 gives 0. Without it, an oversized channel
    // shifted into place would spill into its neighbour.
    static rt::Int boundChannel(rt::Int value) { return value > 0xff ? 0xff : value < 0 ? 0 : value; }
    static double maxColor(FlxColor color);
    static double minColor(FlxColor color);

    FlxColor getComplementHarmony() const;
    Harmony getAnalogousHarmony(rt::Int threshold = 30) const;
    Harmony getSplitComplementHarmony(rt::Int threshold = 30) const;
    TriadicHarmony getTriadicHarmony() const;
    // Clears alpha instead of making the colour opaque: 0xFFFF0000 becomes 0x00FF0000, whose
    // get_alpha() is 0. The colour it is called on keeps its alpha.
    FlxColor to24Bit() const { return value & 0xffffff; }
    std::string toHexString(bool alpha = true, bool prefix = true) const;
    std::string toWebString() const;
    std::string getColorInfo() const;
    FlxColor getDarkened(double factor = 0.2) const;
    FlxColor getLightened(double factor = 0.2) const;
    FlxColor getInverted() const;

    FlxColor setRGB(rt::Int red, rt::Int green, rt::Int blue, rt::Int alpha = 255);
    FlxColor setRGBFloat(double red, double green, double blue, double alpha = 1);
    FlxColor setCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    // Alpha has no default here or in setHSL, unlike setRGB and setCMYK, so a caller changing only
    // the hue must pass the present alpha along, for example get_alphaFloat().
    FlxColor setHSB(double hue, double saturation, double brightness, double alpha);
    FlxColor setHSL(double hue, double saturation, double lightness, double alpha);
    // The saturation argument is not used; the hue sector picks the channel order.
    FlxColor setHSChromaMatch(double hue, double saturation, double chroma, double match, double alpha);
    FlxColor getThis() const { return *this; }
    void validate() const {}

    rt::Int get_red() const { return (value >> 16) & 0xff; }
    rt::Int get_green() const { return (value >> 8) & 0xff; }
    rt::Int get_blue() const { return value & 0xff; }
    // The mask matters most here, since shifting a negative value copies the sign bit: 0x80FF0000
    // >> 24 gives 0xFFFFFF80, and the mask leaves 0x80, which is 128.
    rt::Int get_alpha() const { return (value >> 24) & 0xff; }
    // The divisor is a double so that the division keeps its fraction; with an integer 255, every
    // channel below full would read as 0. A channel of 128 gives about 0.502.
    double get_redFloat() const { return get_red() / 255.0; }
    double get_greenFloat() const { return get_green() / 255.0; }
    double get_blueFloat() const { return get_blue() / 255.0; }
    double get_alphaFloat() const { return get_alpha() / 255.0; }
    double get_cyan() const;
    double get_magenta() const;
    double get_yellow() const;
    double get_black() const;
    double get_hue() const;
    double get_saturation() const;
    double get_brightness() const;
    double get_lightness() const;

    rt::Int set_red(rt::Int v);
    rt::Int set_green(rt::Int v);
    rt::Int set_blue(rt::Int v);
    rt::Int set_alpha(rt::Int v);
    double set_redFloat(double v);
    double set_greenFloat(double v);
    double set_blueFloat(double v);
    double set_alphaFloat(double v);
    double set_cyan(double v);
    double set_magenta(double v);
    double set_yellow(double v);
    double set_black(double v);
    double set_hue(double v);
    double set_saturation(double v);
    double set_brightness(double v);
    double set_lightness(double v);

    // A float channel as a byte: floor(v × 255 + 0.5), bounded; not-a-number gives 0.
    static rt::Int floatToChannel(double v);

private:
    // The saturation of the HSL model, which darkening and lightening rebuild with.
    double hslSaturation() const;
};

// The record of the analogous and split-complement harmonies.
struct FlxColorHarmony {
    FlxColor original, warmer, colder;
};
// The record of the triadic harmony.
struct FlxColorTriadicHarmony {
    FlxColor color1, color2, color3;
};

}  // namespace zazovu::util

template <>
struct rt::Convert<zazovu::util::FlxColor> {
    // Scripts see the signed number, so WHITE arrives as -1 and not as 4294967295.
    static Dynamic to(zazovu::util::FlxColor v) { return Dynamic(static_cast<int>(v.value)); }
    static zazovu::util::FlxColor from(const Dynamic& v) { return v.asInt(); }
};
