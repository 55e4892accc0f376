/*
 * Keeps a colour as one packed integer, 0xAARRGGBB, and reads or writes it as RGB, CMYK, HSB or
 * HSL. The packed value is the sole state: hue, saturation, lightness and the ink amounts are
 * worked out from the channels on every read, so the rounding of a channel to 8 bits shows up in
 * later reads. HSB and HSL writes are reduced to a chroma and a smallest channel, turned into red,
 * green and blue fractions by setHSChromaMatch, and stored through the integer channel setters.
 * Harmonies, blends and gradients build new colours on top of these conversions and leave their
 * operands unchanged. The last part publishes the same operations by name, as functions that take
 * the colour as an integer.
 */
#include "engine/util/FlxColor.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/math/FlxMath.h"
#include "runtime/Regex.h"
#include "runtime/Text.h"

namespace zazovu::util {

using math::FlxMath;

namespace {

// Hues of the harmonies wrap over the whole circle, 0 to 359.
rt::Int wrapHue(rt::Int hue) { return FlxMath::wrap(hue, 0, 359); }

// The set of blanks is spelled out, so the result does not depend on the C locale. Text made up of
// blanks alone gives an empty string, because begin then meets end.
std::string trim(const std::string& text) {
    auto isSpace = [](unsigned char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; };
    // The kept part is the half-open range from begin to end; the second loop stops at begin, so
    // it cannot run off the front.
    size_t begin = 0, end = text.size();
    while (begin < end && isSpace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && isSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Two digits even for small values, so channels can be joined without separators: 10 gives "0A".
// Bits above the low eight are ignored.
std::string hexByte(rt::Int byte) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(byte >> 4) & 0xf], digits[byte & 0xf]};
}

}  // namespace

// Built on the first call and shared afterwards. It feeds both fromString and the map given to
// scripts; a colour added here also needs its own variable and staticField entry below to be
// readable as a constant by name.
const std::vector<std::pair<std::string, FlxColor>>& FlxColor::colorLookup() {
    static const std::vector<std::pair<std::string, FlxColor>> lookup = {
        {"TRANSPARENT", TRANSPARENT},
        {"WHITE", WHITE},
        {"GRAY", GRAY},
        {"BLACK", BLACK},
        {"GREEN", GREEN},
        {"LIME", LIME},
        {"YELLOW", YELLOW},
        {"ORANGE", ORANGE},
        {"RED", RED},
        {"PURPLE", PURPLE},
        {"BLUE", BLUE},
        {"BROWN", BROWN},
        {"PINK", PINK},
        {"MAGENTA", MAGENTA},
        {"CYAN", CYAN},
    };
    return lookup;
}

// Rounds to the nearest step of 1/255: 0.5 becomes floor(127.5 + 0.5) = 128. Fractions outside 0
// to 1 are left to boundChannel.
rt::Int FlxColor::floatToChannel(double v) { return boundChannel(rt::num::toInt(std::floor(v * 255 + 0.5))); }

// setRGB writes all four channels, so nothing of the default-constructed colour remains.
FlxColor FlxColor::fromRGB(rt::Int red, rt::Int green, rt::Int blue, rt::Int alpha) {
    FlxColor color;
    color.setRGB(red, green, blue, alpha);
    return color;
}

FlxColor FlxColor::fromRGBFloat(double red, double green, double blue, double alpha) {
    FlxColor color;
    color.setRGBFloat(red, green, blue, alpha);
    return color;
}

FlxColor FlxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    FlxColor color;
    color.setCMYK(cyan, magenta, yellow, black, alpha);
    return color;
}

// A hue that is not a number makes setHSB write nothing, and the result is then the
// default-constructed colour.
FlxColor FlxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    FlxColor color;
    color.setHSB(hue, saturation, brightness, alpha);
    return color;
}

FlxColor FlxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
    FlxColor color;
    color.setHSL(hue, saturation, lightness, alpha);
    return color;
}

std::optional<FlxColor> FlxColor::fromString(const std::string& text) {
    static const std::regex pattern(COLOR_REGEX, std::regex::ECMAScript | std::regex::icase);
    std::string str = trim(text);
    std::smatch match;
    // regex_match has to cover the whole string, which is why the surrounding blanks are removed
    // beforehand.
    if (std::regex_match(str, match, pattern)) {
        std::string hex = "0x" + match[2].str();
        FlxColor color = rt::num::parseInt(hex).value_or(0);
        // Length 8 is "0x" plus six digits, that is, a colour written without alpha, which is made
        // opaque: digits FF8000 become 0xFFFF8000. With eight digits the alpha in the text stands.
        if (hex.size() == 8) color.set_alpha(0xff);
        return color;
    }
    // Both sides are upper-cased, so "red", "Red" and "RED" find the same entry.
    std::string name = rt::text::upperCase(str);
    for (auto& [key, color] : colorLookup())
        if (rt::text::upperCase(key) == name) return color;
    return std::nullopt;
}

// The index of an entry is its hue in whole degrees, so entry 120 is pure green.
std::vector<FlxColor> FlxColor::getHSBColorWheel(rt::Int alpha) {
    std::vector<FlxColor> wheel;
    wheel.reserve(360);
    for (rt::Int hue = 0; hue < 360; ++hue) {
        FlxColor color = fromHSB(hue, 1.0, 1.0);
        // Set afterwards because alpha arrives here as an integer channel, while fromHSB takes it
        // as a fraction.
        color.set_alpha(alpha);
        wheel.push_back(color);
    }
    return wheel;
}

// Mixes the four channels separately, alpha included: 100 and 200 at factor 0.25 give 125. The
// factor is not limited here, so an easing that overshoots 0 to 1 carries on past the end colours
// until the channel setters bound the result.
FlxColor FlxColor::interpolate(FlxColor color1, FlxColor color2, double factor) {
    auto mix = [factor](rt::Int a, rt::Int b) { return rt::num::toInt((b - a) * factor + a); };
    return fromRGB(mix(color1.get_red(), color2.get_red()), mix(color1.get_green(), color2.get_green()),
                   mix(color1.get_blue(), color2.get_blue()), mix(color1.get_alpha(), color2.get_alpha()));
}

// Both end colours are included, since the divisor is steps - 1: five steps use the factors 0,
// 0.25, 0.5, 0.75 and 1. Zero or negative steps give an empty list.
std::vector<FlxColor> FlxColor::gradient(FlxColor color1, FlxColor color2, rt::Int steps, const Ease& ease) {
    std::vector<FlxColor> output;
    for (rt::Int step = 0; step < steps; ++step) {
        // A one-entry gradient holds the first colour rather than the 0 / 0 factor's transparent black.
        double t = steps == 1 ? 0 : static_cast<double>(step) / static_cast<double>(steps - 1);
        // An empty ease means a linear gradient; testing it first matters because calling an empty
        // std::function throws.
        output.push_back(interpolate(color1, color2, ease ? ease(t) : t));
    }
    return output;
}

// Works on fractions, so the product can only keep or darken a channel: 0.5 times 0.5 is 0.25,
// stored as 64. The alphas of both operands are dropped in favour of fromRGBFloat's default.
FlxColor FlxColor::multiply(FlxColor lhs, FlxColor rhs) {
    return fromRGBFloat(lhs.get_redFloat() * rhs.get_redFloat(), lhs.get_greenFloat() * rhs.get_greenFloat(),
                        lhs.get_blueFloat() * rhs.get_blueFloat());
}

// Saturates instead of wrapping: 200 + 100 gives 255. Neither operand's alpha is used.
FlxColor FlxColor::add(FlxColor lhs, FlxColor rhs) {
    return fromRGB(std::min(lhs.get_red() + rhs.get_red(), 255), std::min(lhs.get_green() + rhs.get_green(), 255),
                   std::min(lhs.get_blue() + rhs.get_blue(), 255));
}

// Stops at zero: 50 - 80 gives 0. As in add, the operands' alphas play no part.
FlxColor FlxColor::subtract(FlxColor lhs, FlxColor rhs) {
    return fromRGB(std::max(lhs.get_red() - rhs.get_red(), 0), std::max(lhs.get_green() - rhs.get_green(), 0),
                   std::max(lhs.get_blue() - rhs.get_blue(), 0));
}

// Largest of red, green and blue as a fraction, without alpha. Brightness is this value, and
// saturation and lightness combine it with minColor.
double FlxColor::maxColor(FlxColor color) {
    return std::max(color.get_redFloat(), std::max(color.get_greenFloat(), color.get_blueFloat()));
}

double FlxColor::minColor(FlxColor color) {
    return std::min(color.get_redFloat(), std::min(color.get_greenFloat(), color.get_blueFloat()));
}

// The hue is cut to whole degrees and may pass 359 before it is wrapped: 300 + 180 = 480 becomes
// 120.
FlxColor FlxColor::getComplementHarmony() const {
    return fromHSB(wrapHue(rt::num::toInt(get_hue()) + 180), get_saturation(), get_brightness(), get_alphaFloat());
}

// Steps the same angle to either side of the hue: hue 20 with a threshold of 30 gives 350 and 50.
// The receiver itself comes back unchanged as the first colour.
FlxColor::Harmony FlxColor::getAnalogousHarmony(rt::Int threshold) const {
    rt::Int hue = rt::num::toInt(get_hue());
    double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
    return {*this, fromHSB(wrapHue(rt::num::sub(hue, threshold)), s, b, a), fromHSB(wrapHue(rt::num::add(hue, threshold)), s, b, a)};
}

// The threshold is measured from the opposite hue, not from the colour's own: hue 0 with a
// threshold of 30 gives 150 and 210.
FlxColor::Harmony FlxColor::getSplitComplementHarmony(rt::Int threshold) const {
    rt::Int opposite = wrapHue(rt::num::toInt(get_hue()) + 180);
    double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
    return {*this, fromHSB(wrapHue(rt::num::sub(opposite, threshold)), s, b, a),
            fromHSB(wrapHue(rt::num::add(opposite, threshold)), s, b, a)};
}

FlxColor::TriadicHarmony FlxColor::getTriadicHarmony() const {
    double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
    FlxColor triadic1 = fromHSB(wrapHue(rt::num::toInt(get_hue()) + 120), s, b, a);
    // The third hue is read back from the finished second colour, so the rounding of that colour's
    // channels carries over into this one.
    FlxColor triadic2 = fromHSB(wrapHue(rt::num::toInt(triadic1.get_hue()) + 120), s, b, a);
    return {*this, triadic1, triadic2};
}

// Digits follow the packed order, alpha first. Opaque red gives "0xFFFF0000" with both flags set
// and "FF0000" with neither.
std::string FlxColor::toHexString(bool alpha, bool prefix) const {
    return std::string(prefix ? "0x" : "") + (alpha ? hexByte(get_alpha()) : "") + hexByte(get_red()) + hexByte(get_green()) +
           hexByte(get_blue());
}

// Alpha is left out, so colours that differ in transparency alone give the same text.
std::string FlxColor::toWebString() const { return "#" + toHexString(false, false); }

// Three lines of text: the packed value, the integer channels, then the derived values rounded to
// two decimals.
std::string FlxColor::getColorInfo() const {
    using rt::num::format;
    auto rounded = [](double v) { return format(FlxMath::roundDecimal(v, 2)); };
    return toHexString(true, true) + "\n" + "Alpha: " + format(get_alpha()) + " Red: " + format(get_red()) +
           " Green: " + format(get_green()) + " Blue: " + format(get_blue()) + "\n" + "Hue: " + rounded(get_hue()) +
           " Saturation: " + rounded(get_saturation()) + " Brightness: " + rounded(get_brightness()) +
           " Lightness: " + rounded(get_lightness());
}

// Scales lightness towards zero: 0.8 with factor 0.25 becomes 0.6, and factor 1 gives black. Hue
// and alpha are passed through.
FlxColor FlxColor::getDarkened(double factor) const {
    factor = FlxMath::bound(factor, 0.0, 1.0);
    FlxColor output = *this;
    // setHSL needs the saturation of the HSL model. With the HSB one from get_saturation, even a
    // factor of 0 could change the colour.
    output.setHSL(get_hue(), hslSaturation(), get_lightness() * (1 - factor), get_alphaFloat());
    return output;
}

FlxColor FlxColor::getLightened(double factor) const {
    factor = FlxMath::bound(factor, 0.0, 1.0);
    double lightness = get_lightness();
    FlxColor output = *this;
    output.setHSL(get_hue(), hslSaturation(), lightness + (1 - lightness) * factor, get_alphaFloat());
    return output;
}

FlxColor FlxColor::getInverted() const {
    rt::Int alpha = get_alpha();
    // The exclusive or turns each colour channel c into 255 - c, so 0x20 becomes 0xDF; the mask
    // does not reach the alpha bits.
    FlxColor output = value ^ 0xffffff;
    output.set_alpha(alpha);
    return output;
}

// Changes this colour in place and also returns a copy of it, so a caller can use the result in
// the same expression.
FlxColor FlxColor::setRGB(rt::Int red, rt::Int green, rt::Int blue, rt::Int alpha) {
    set_red(red);
    set_green(green);
    set_blue(blue);
    set_alpha(alpha);
    return *this;
}

FlxColor FlxColor::setRGBFloat(double red, double green, double blue, double alpha) {
    set_redFloat(red);
    set_greenFloat(green);
    set_blueFloat(blue);
    set_alphaFloat(alpha);
    return *this;
}

// Black scales what the other inks leave over: cyan 0.5 with black 0.2 gives red 0.5 * 0.8 = 0.4,
// stored as 102. With black at 1 the other three amounts no longer matter.
FlxColor FlxColor::setCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    set_redFloat((1 - cyan) * (1 - black));
    set_greenFloat((1 - magenta) * (1 - black));
    set_blueFloat((1 - yellow) * (1 - black));
    set_alphaFloat(alpha);
    return *this;
}

// Chroma is the distance between the largest and the smallest channel, and match is the smallest.
// Brightness 0.8 with saturation 0.5 gives 0.4 for both, so the channels lie between 0.4 and 0.8.
FlxColor FlxColor::setHSB(double hue, double saturation, double brightness, double alpha) {
    double chroma = brightness * saturation;
    double match = brightness - chroma;
    return setHSChromaMatch(hue, saturation, chroma, match, alpha);
}

// Lightness is the midpoint of the largest and smallest channels, so the room for chroma shrinks
// towards black and white. Lightness 0.75 with saturation 1 gives chroma 0.5 and match 0.5, hence
// channels between 0.5 and 1.
FlxColor FlxColor::setHSL(double hue, double saturation, double lightness, double alpha) {
    double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
    double match = lightness - chroma / 2;
    return setHSChromaMatch(hue, saturation, chroma, match, alpha);
}

// Shared last step of setHSB and setHSL. The circle is cut into six sectors of 60 degrees; within
// each, one channel is the largest, one the smallest and the third lies between. Hue -30 becomes
// 330, so q is 5.5 and the sector 5; with chroma 1 and match 0 the middle value is 0.5, giving red
// 255, green 0, blue 128. Saturation goes unread, as chroma already contains it.
FlxColor FlxColor::setHSChromaMatch(double hue, double /*saturation*/, double chroma, double match, double alpha) {
    // A negative hue is brought onto the circle first, so that it picks its own sector.
    double circle = std::fmod(hue, 360);
    if (circle < 0) circle += 360;
    // A tiny negative hue plus 360 can round to exactly 360, which would select a sector 6 that
    // has no case.
    if (circle >= 360) circle = 0;
    double q = circle / 60;
    rt::Int sector = rt::num::toInt(q);
    // The middle channel rises through even sectors and falls through odd ones, so neighbouring
    // sectors meet without a jump.
    double mid = chroma * (1 - std::fabs(std::fmod(q, 2) - 1)) + match;
    // From here on chroma holds the largest channel. This has to follow the line for mid, which
    // needs the bare distance.
    chroma += match;
    switch (sector) {
        case 0:
            setRGBFloat(chroma, mid, match, alpha);
            break;
        case 1:
            setRGBFloat(mid, chroma, match, alpha);
            break;
        case 2:
            setRGBFloat(match, chroma, mid, alpha);
            break;
        case 3:
            setRGBFloat(match, mid, chroma, alpha);
            break;
        case 4:
            setRGBFloat(mid, match, chroma, alpha);
            break;
        case 5:
            setRGBFloat(chroma, match, mid, alpha);
            break;
        default:
            break;  // not a number: the colour stays as it was
    }
    return *this;
}

double FlxColor::get_cyan() const { return (1 - get_redFloat() - get_black()) / get_brightness(); }
double FlxColor::get_magenta() const { return (1 - get_greenFloat() - get_black()) / get_brightness(); }
double FlxColor::get_yellow() const { return (1 - get_blueFloat() - get_black()) / get_brightness(); }
double FlxColor::get_black() const { return 1 - get_brightness(); }

// Takes the angle of the colour around the grey axis. Pure blue gives atan2(-1.73, -1), which is
// -120 degrees, returned as 240.
double FlxColor::get_hue() const {
    double r = get_redFloat(), g = get_greenFloat(), b = get_blueFloat();
    double hueRad = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b);
    double hue = 0;
    // Greys have both arguments of atan2 at zero, which yields 0, so they report hue 0, the same
    // as red.
    if (hueRad != 0) hue = 180 / M_PI * hueRad;
    return hue < 0 ? hue + 360 : hue;
}

// Saturation in the HSB sense, the counterpart of chroma = brightness * saturation in setHSB:
// largest 0.8 and smallest 0.4 give 0.5.
double FlxColor::get_saturation() const { return (maxColor(*this) - minColor(*this)) / get_brightness(); }
double FlxColor::get_brightness() const { return maxColor(*this); }
double FlxColor::get_lightness() const { return (maxColor(*this) + minColor(*this)) / 2; }

// Undoes the chroma formula of setHSL, with max + min standing for twice the lightness. Largest 1
// and smallest 0.5 give 0.5 / 0.5 = 1, where get_saturation gives 0.5.
double FlxColor::hslSaturation() const {
    double max = maxColor(*this), min = minColor(*this);
    double denominator = 1 - std::fabs(max + min - 1);
    // Black and white would divide by zero; they and the other greys have no saturation to report.
    if (max == min || denominator <= 0) return 0;
    return (max - min) / denominator;
}

// The mask clears bits 16 to 23 alone, so the value joined in must fit 0 to 255 or it would spill
// into alpha; boundChannel comes before the shift for that reason. The return value is the
// argument as passed, not the bounded channel.
rt::Int FlxColor::set_red(rt::Int v) {
    value = (value & static_cast<rt::Int>(0xff00ffffu)) | (boundChannel(v) << 16);
    return v;
}

rt::Int FlxColor::set_green(rt::Int v) {
    value = (value & static_cast<rt::Int>(0xffff00ffu)) | (boundChannel(v) << 8);
    return v;
}

rt::Int FlxColor::set_blue(rt::Int v) {
    value = (value & static_cast<rt::Int>(0xffffff00u)) | boundChannel(v);
    return v;
}

rt::Int FlxColor::set_alpha(rt::Int v) {
    // An alpha of 128 or more reaches the sign bit, so the packed integer of a mostly opaque
    // colour is negative.
    value = (value & 0x00ffffff) | rt::num::shl(boundChannel(v), 24);
    return v;
}

double FlxColor::set_redFloat(double v) {
    set_red(floatToChannel(v));
    return v;
}

double FlxColor::set_greenFloat(double v) {
    set_green(floatToChannel(v));
    return v;
}

double FlxColor::set_blueFloat(double v) {
    set_blue(floatToChannel(v));
    return v;
}

double FlxColor::set_alphaFloat(double v) {
    set_alpha(floatToChannel(v));
    return v;
}

// The other inks are read as arguments, before setCMYK writes its first channel, so they all
// describe the old colour. The three setters below depend on the same order.
double FlxColor::set_cyan(double v) {
    setCMYK(v, get_magenta(), get_yellow(), get_black(), get_alphaFloat());
    return v;
}

double FlxColor::set_magenta(double v) {
    setCMYK(get_cyan(), v, get_yellow(), get_black(), get_alphaFloat());
    return v;
}

double FlxColor::set_yellow(double v) {
    setCMYK(get_cyan(), get_magenta(), v, get_black(), get_alphaFloat());
    return v;
}

double FlxColor::set_black(double v) {
    setCMYK(get_cyan(), get_magenta(), get_yellow(), v, get_alphaFloat());
    return v;
}

// A grey such as 0x808080 has saturation 0, so its channels stay equal and the new hue is not
// remembered.
double FlxColor::set_hue(double v) {
    setHSB(v, get_saturation(), get_brightness(), get_alphaFloat());
    return v;
}

// A grey reports hue 0, so raising its saturation turns it towards red.
double FlxColor::set_saturation(double v) {
    setHSB(get_hue(), v, get_brightness(), get_alphaFloat());
    return v;
}

double FlxColor::set_brightness(double v) {
    setHSB(get_hue(), get_saturation(), v, get_alphaFloat());
    return v;
}

double FlxColor::set_lightness(double v) {
    setHSL(get_hue(), get_saturation(), v, get_alphaFloat());
    return v;
}

}  // namespace zazovu::util

namespace zazovu::util {
namespace {

// The colour's class-level members by name (a colour itself is a plain integer, not an object).
class FlxColorStatics : public rt::Object {
    RT_CLASS(FlxColorStatics)
};

// Variables rather than the constants themselves, because staticField is given an address. Writing
// to one would alter neither the C++ constants nor the entries of colorLookup.
rt::Int transparent = FlxColor::TRANSPARENT, white = FlxColor::WHITE, gray = FlxColor::GRAY, black = FlxColor::BLACK,
        green = FlxColor::GREEN, lime = FlxColor::LIME, yellow = FlxColor::YELLOW, orange = FlxColor::ORANGE, red = FlxColor::RED,
        purple = FlxColor::PURPLE, blue = FlxColor::BLUE, brown = FlxColor::BROWN, pink = FlxColor::PINK, magenta = FlxColor::MAGENTA,
        cyan = FlxColor::CYAN;

rt::Int fromIntByName(rt::Int value) { return value; }
// Hands out the plain integer by name, and keeps unreadable text apart from transparent black,
// whose integer is 0.
std::optional<rt::Int> fromStringByName(const std::string& text) {
    auto color = FlxColor::fromString(text);
    if (!color) return std::nullopt;
    return color->value;
}
// Integers convert to colours on the way in and back on the way out, so the signature seen by name
// holds integers alone.
rt::Int multiplyByName(rt::Int l, rt::Int r) { return FlxColor::multiply(l, r); }
rt::Int addByName(rt::Int l, rt::Int r) { return FlxColor::add(l, r); }
rt::Int subtractByName(rt::Int l, rt::Int r) { return FlxColor::subtract(l, r); }
rt::Int boundChannelByName(rt::Int v) { return FlxColor::boundChannel(v); }

// A colour is an integer, so by name its operations and accessors are class-level functions
// whose first argument is that integer; a setter works on a copy and answers what the C++ setter
// answers. The signature by name: the colour, then the operation's own parameters.
template <class R, class... A>
auto colorSignature(R (FlxColor::*)(A...) const) -> R (*)(FlxColor, A...);
// Overload for operations that change the colour. Both overloads are declarations without a body,
// as they are used only inside decltype to work out a signature.
template <class R, class... A>
auto colorSignature(R (FlxColor::*)(A...)) -> R (*)(FlxColor, A...);

// Stores the packed integers, since by name a colour is a number and not an object.
rt::Dynamic harmonyRecord(const FlxColorHarmony& h) {
    return rt::Dynamic::record({{"original", h.original.value}, {"warmer", h.warmer.value}, {"colder", h.colder.value}});
}
rt::Dynamic triadicRecord(const FlxColorTriadicHarmony& h) {
    return rt::Dynamic::record({{"color1", h.color1.value}, {"color2", h.color2.value}, {"color3", h.color3.value}});
}
// The name table and the text pattern as the values scripts read: one map and one compiled
// expression for the whole run.
rt::Ref<rt::StringMap> colorLookupByName() {
    static const rt::Ref<rt::StringMap> map = [] {
        auto m = std::make_shared<rt::StringMap>();
        for (auto& [name, color] : FlxColor::colorLookup()) m->set(name, color.value);
        return m;
    }();
    // Every caller receives the same map, so an entry changed through one reference shows for all.
    // fromString does not read this map and is unaffected.
    return map;
}
rt::Ref<rt::Regex> colorRegexByName() {
    // The "i" flag mirrors the icase option in fromString, so both patterns accept the same letter
    // case; change them together.
    static const rt::Ref<rt::Regex> regex = rt::make<rt::Regex>(FlxColor::COLOR_REGEX, "i");
    return regex;
}

double maxColorByName(rt::Int color) { return FlxColor::maxColor(color); }
double minColorByName(rt::Int color) { return FlxColor::minColor(color); }

}  // namespace
}  // namespace zazovu::util

// An operation called on the colour of its first argument, its result passed through `answer`; the
// operation's own defaults fill in the arguments left out.
#define RT_COLOR_OPERATION_WITH(c, name, answer)                                                                           \
    (c).staticMethod(#name, decltype(::zazovu::util::colorSignature(&::zazovu::util::FlxColor::name))(nullptr),            \
                     [](::zazovu::util::FlxColor color, auto&&... a) -> std::decay_t<decltype(answer(color.name(a...)))> { \
                         return answer(color.name(a...));                                                                  \
                     })
// An empty answer leaves just parentheses around the call, so the result passes through unchanged.
#define RT_COLOR_OPERATION(c, name) RT_COLOR_OPERATION_WITH(c, name, )

namespace u = zazovu::util;

// Registered under the colour's own name, not that of the class holding the statics. The strings,
// and the member names turned into strings by the operation macros, are what callers by name use,
// so renaming a member renames it for them too.
RT_REGISTER(zazovu::util::FlxColorStatics, "zazovu.util.FlxColor", rt::Object) {
    c.staticField("TRANSPARENT", &u::transparent);
    c.staticField("WHITE", &u::white);
    c.staticField("GRAY", &u::gray);
    c.staticField("BLACK", &u::black);
    c.staticField("GREEN", &u::green);
    c.staticField("LIME", &u::lime);
    c.staticField("YELLOW", &u::yellow);
    c.staticField("ORANGE", &u::orange);
    c.staticField("RED", &u::red);
    c.staticField("PURPLE", &u::purple);
    c.staticField("BLUE", &u::blue);
    c.staticField("BROWN", &u::brown);
    c.staticField("PINK", &u::pink);
    c.staticField("MAGENTA", &u::magenta);
    c.staticField("CYAN", &u::cyan);
    // No variable backs this property or the next; the typed null pointer carries the type, and
    // the value comes from the function.
    c.staticProperty("colorLookup", static_cast<rt::Ref<rt::StringMap>*>(nullptr), &u::colorLookupByName, nullptr);
    c.staticProperty("COLOR_REGEX", static_cast<rt::Ref<rt::Regex>*>(nullptr), &u::colorRegexByName, nullptr);
    c.staticMethod("fromInt", &u::fromIntByName);
    RT_STATIC_METHOD_AS(c, "fromRGB", u::FlxColor::fromRGB);
    RT_STATIC_METHOD_AS(c, "fromRGBFloat", u::FlxColor::fromRGBFloat);
    RT_STATIC_METHOD_AS(c, "fromCMYK", u::FlxColor::fromCMYK);
    RT_STATIC_METHOD_AS(c, "fromHSB", u::FlxColor::fromHSB);
    RT_STATIC_METHOD_AS(c, "fromHSL", u::FlxColor::fromHSL);
    c.staticMethod("fromString", &u::fromStringByName);
    RT_STATIC_METHOD_AS(c, "interpolate", u::FlxColor::interpolate);
    c.staticMethod("multiply", &u::multiplyByName);
    c.staticMethod("add", &u::addByName);
    c.staticMethod("subtract", &u::subtractByName);
    c.staticMethod("boundChannel", &u::boundChannelByName);
    RT_STATIC_METHOD_AS(c, "getHSBColorWheel", u::FlxColor::getHSBColorWheel);
    RT_STATIC_METHOD_AS(c, "gradient", u::FlxColor::gradient);
    c.staticMethod("maxColor", &u::maxColorByName);
    c.staticMethod("minColor", &u::minColorByName);
    RT_COLOR_OPERATION(c, getComplementHarmony);
    // The harmonies return C++ structs, so their results are turned into records of integers
    // first.
    RT_COLOR_OPERATION_WITH(c, getAnalogousHarmony, ::zazovu::util::harmonyRecord);
    RT_COLOR_OPERATION_WITH(c, getSplitComplementHarmony, ::zazovu::util::harmonyRecord);
    RT_COLOR_OPERATION_WITH(c, getTriadicHarmony, ::zazovu::util::triadicRecord);
    RT_COLOR_OPERATION(c, to24Bit);
    RT_COLOR_OPERATION(c, toHexString);
    RT_COLOR_OPERATION(c, toWebString);
    RT_COLOR_OPERATION(c, getColorInfo);
    RT_COLOR_OPERATION(c, getDarkened);
    RT_COLOR_OPERATION(c, getLightened);
    RT_COLOR_OPERATION(c, getInverted);
    // The operations from here to setHSChromaMatch answer the changed copy, so by name their
    // result is the new colour and the integer passed in stays as it was.
    RT_COLOR_OPERATION(c, setRGB);
    RT_COLOR_OPERATION(c, setRGBFloat);
    RT_COLOR_OPERATION(c, setCMYK);
    RT_COLOR_OPERATION(c, setHSB);
    RT_COLOR_OPERATION(c, setHSL);
    RT_COLOR_OPERATION(c, setHSChromaMatch);
    RT_COLOR_OPERATION(c, getThis);
    RT_COLOR_OPERATION(c, validate);
    RT_COLOR_OPERATION(c, get_red);
    RT_COLOR_OPERATION(c, get_green);
    RT_COLOR_OPERATION(c, get_blue);
    RT_COLOR_OPERATION(c, get_alpha);
    RT_COLOR_OPERATION(c, get_redFloat);
    RT_COLOR_OPERATION(c, get_greenFloat);
    RT_COLOR_OPERATION(c, get_blueFloat);
    RT_COLOR_OPERATION(c, get_alphaFloat);
    RT_COLOR_OPERATION(c, get_cyan);
    RT_COLOR_OPERATION(c, get_magenta);
    RT_COLOR_OPERATION(c, get_yellow);
    RT_COLOR_OPERATION(c, get_black);
    RT_COLOR_OPERATION(c, get_hue);
    RT_COLOR_OPERATION(c, get_saturation);
    RT_COLOR_OPERATION(c, get_brightness);
    RT_COLOR_OPERATION(c, get_lightness);
    // Unlike setRGB and its kin, these answer the value that was passed: set_red with 300 answers
    // 300, not a colour.
    RT_COLOR_OPERATION(c, set_red);
    RT_COLOR_OPERATION(c, set_green);
    RT_COLOR_OPERATION(c, set_blue);
    RT_COLOR_OPERATION(c, set_alpha);
    RT_COLOR_OPERATION(c, set_redFloat);
    RT_COLOR_OPERATION(c, set_greenFloat);
    RT_COLOR_OPERATION(c, set_blueFloat);
    RT_COLOR_OPERATION(c, set_alphaFloat);
    RT_COLOR_OPERATION(c, set_cyan);
    RT_COLOR_OPERATION(c, set_magenta);
    RT_COLOR_OPERATION(c, set_yellow);
    RT_COLOR_OPERATION(c, set_black);
    RT_COLOR_OPERATION(c, set_hue);
    RT_COLOR_OPERATION(c, set_saturation);
    RT_COLOR_OPERATION(c, set_brightness);
    RT_COLOR_OPERATION(c, set_lightness);
}
