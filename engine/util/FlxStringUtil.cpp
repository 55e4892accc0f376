/*
 * Turns numbers, lists, names, URLs and bitmaps into text, and some text back into numbers,
 * through static functions that keep no state between calls beyond a few compiled patterns. Most
 * work on their arguments alone, but a colour map, a list being sorted and the pairs of a debug
 * string are changed or handed on. The name lookups all end in formatPackage, getDomain builds on
 * getHost, and imageToCSV only finds a bitmap for bitmapToCSV. The registration at the end exposes
 * the functions to reflection, with a wrapper where the native parameter type does not suit a
 * loose array.
 */
#include "engine/util/FlxStringUtil.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <regex>

#include "engine/math/FlxMath.h"
#include "engine/util/LabelValuePair.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Text.h"
#include "runtime/Utf8.h"

namespace zazovu::util {

using math::FlxMath;
using rt::num::format;

namespace {

std::string twoDigits(rt::Int value) { return (value < 10 ? "0" : "") + format(value); }

// Gives -1 for a character that is not a hex digit, which percentDecode uses to reject the escape.
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// %XX escapes become their bytes; a malformed escape is kept as written.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%" or "%4" at the end is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // Together with the loop's own step this passes all three characters. Decoded
                // output is not read again, so "%2541" becomes "%41" and not "A".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// The separator must not be empty, since the search would then find it at the same place for ever.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Compiled once, on the first call. Scheme, user part, host and port are all optional, and group 1
// is the host: three or more name characters, or an address in square brackets.
const std::regex& hostPattern() {
    static const std::regex pattern(
        R"(^(?:[a-z][a-z0-9+\-.]*://)?(?:[a-z0-9\-._~%!$&'()*+,;=]+@)?([a-z0-9\-._~%]{3,}|\[[a-f0-9:.]+\])?(?::[0-9]+)?)",
        std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

}  // namespace

std::string FlxStringUtil::formatTicks(rt::Int startTicks, rt::Int endTicks) {
    // Widening to double before subtracting keeps distant ticks from overflowing, and the absolute
    // value makes their order irrelevant: 1500 and 4000 give "2.5s".
    return format(std::fabs(static_cast<double>(endTicks) - startTicks) / 1000) + "s";
}

// 125.5 seconds give "2:" for the minutes, then 125 mod 60 as "05", and with showMS ".50", so
// "2:05.50".
std::string FlxStringUtil::formatTime(double seconds, bool showMS) {
    std::string text = format(rt::num::toInt(seconds / 60)) + ":";
    rt::Int whole = rt::num::toInt(seconds);
    text += twoDigits(rt::num::mod(whole, 60));
    // Two digits hold hundredths of a second, not milliseconds.
    if (showMS) text += "." + twoDigits(rt::num::toInt((seconds - whole) * 100));
    return text;
}

std::string FlxStringUtil::formatArray(const rt::Ref<rt::Array>& list) {
    std::string text;
    if (!list) return text;
    for (size_t i = 0; i < list->size(); ++i) text += (i ? ", " : "") + (*list)[i].toString();
    return text;
}

std::string FlxStringUtil::formatStringMap(const rt::Ref<rt::StringMap>& map) {
    std::string text;
    if (!map) return text;
    for (auto& entry : map->entries()) text += entry.first + ", ";
    return text.size() >= 2 ? text.substr(0, text.size() - 2) : text;
}

// Builds the whole part from the right in groups of three: 1234567.5 yields 567, then 234, then 1,
// joined as "1,234,567", and the decimals add ".50". The other style swaps the two marks, giving
// "1.234.567,50".
std::string FlxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    bool negative = amount < 0;
    amount = std::fabs(amount);
    std::string text, separator;
    double rest = std::floor(amount);
    while (rest > 0) {
        // Set from the second group on, so the rightmost group has no separator after it.
        if (!text.empty() && separator.empty()) separator = englishStyle ? "," : ".";
        std::string zeros;
        double group = rest - std::floor(rest / 1000) * 1000;
        rest = std::floor(rest / 1000);
        // Only a group with more digits to its left is padded: 1005 splits into 5 and 1 and must
        // read "1,005", while the leading 1 stays bare.
        if (rest > 0) {
            if (group < 100) zeros += "0";
            if (group < 10) zeros += "0";
        }
        text = zeros + format(group) + separator + text;
    }
    // An amount below 1 never enters the loop and still needs its zero.
    if (text.empty()) text = "0";
    if (showDecimal) {
        // Further decimals are cut off, not rounded: 2.999 gives 299 - 200 = 99, so "2.99".
        double cents = std::floor(amount * 100) - std::floor(amount) * 100;
        text += englishStyle ? "." : ",";
        text += (cents < 10 ? "0" : "") + format(cents);
    }
    return negative ? "-" + text : text;
}

std::string FlxStringUtil::formatBytes(double bytes, rt::Int precision) {
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    size_t unit = 0;
    // Stopping at index 5 keeps the unit inside the table, so larger amounts stay in PB with a
    // growing number. 1536 is divided once and gives "1.5kB".
    while (bytes >= 1024 && unit < 5) {
        bytes *= 1.0 / 1024;
        ++unit;
    }
    return format(FlxMath::roundDecimal(bytes, precision)) + units[unit];
}

// Signs and decimal points go too, so "-1.5" becomes "15".
std::string FlxStringUtil::filterDigits(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits += ch;
    return digits;
}

// Each style wraps what is already there, so the tags nest properly, with underline outermost and
// font innermost. The colour is given without "#", and a missing one becomes white.
std::string FlxStringUtil::htmlFormat(const std::string& text, rt::Int size, std::optional<std::string> color, bool bold, bool italic,
                                      bool underlined) {
    std::string prefix = "<font size='" + format(size) + "' color='#" + color.value_or("FFFFFF") + "'>";
    std::string suffix = "</font>";
    if (bold) {
        prefix = "<b>" + prefix;
        suffix += "</b>";
    }
    if (italic) {
        prefix = "<i>" + prefix;
        suffix += "</i>";
    }
    if (underlined) {
        prefix = "<u>" + prefix;
        suffix += "</u>";
    }
    return prefix + text + suffix;
}

// Accepts a class or an instance of one; any other value gives no name.
std::optional<std::string> FlxStringUtil::getClassName(const rt::Dynamic& objectOrClass, bool simple) {
    if (auto type = objectOrClass.classValue()) return formatPackage(type->fullName(), simple);
    if (auto object = objectOrClass.object()) return formatPackage(object->classInfo().fullName(), simple);
    return std::nullopt;
}

std::optional<std::string> FlxStringUtil::getEnumName(const rt::Dynamic& enumValueOrEnum, bool simple) {
    if (auto type = enumValueOrEnum.enumType()) return formatPackage(type->fullName(), simple);
    if (auto value = enumValueOrEnum.enumValue()) {
        // The value's type supplies the name when it is set, otherwise the name stored in the
        // value itself.
        if (value->type) return formatPackage(value->type->fullName(), simple);
        return formatPackage(value->enumName, simple);
    }
    return std::nullopt;
}

// "a::b::C" becomes "a.b.C", or just "C" when simple. The cut comes after the conversion, so it
// works for names written with either separator.
std::optional<std::string> FlxStringUtil::formatPackage(const std::optional<std::string>& name, bool simple) {
    if (!name) return std::nullopt;
    std::string text;
    for (size_t i = 0; i < name->size(); ++i) {
        if (name->compare(i, 2, "::") == 0) {
            text += '.';
            ++i;
        } else {
            text += (*name)[i];
        }
    }
    if (simple) {
        auto dot = text.rfind('.');
        if (dot != std::string::npos) text = text.substr(dot + 1);
    }
    return text;
}

std::string FlxStringUtil::getHost(const std::string& url) {
    std::smatch match;
    // The match must begin at the first character. A URL without a usable host yields an empty
    // text.
    if (!std::regex_search(url, match, hostPattern(), std::regex_constants::match_continuous) || !match[1].matched) return "";
    // Decoding follows matching, so an escaped "/" or "@" cannot move the bounds of the host.
    return rt::text::lowerCase(percentDecode(match[1].str()));
}

std::string FlxStringUtil::getDomain(const std::string& url) {
    static const std::regex local(R"(^(localhost|[0-9.]+|\[[a-f0-9:.]+\])$)", std::regex::ECMAScript | std::regex::icase);
    static const std::regex domain(R"(^(?:[a-z0-9\-]+\.)*([a-z0-9\-]+\.[a-z0-9\-]+)$)", std::regex::ECMAScript | std::regex::icase);
    std::string host = getHost(url);
    if (std::regex_match(host, local)) return "";
    std::smatch match;
    if (std::regex_match(host, match, domain)) return rt::text::lowerCase(match[1].str());
    return "";
}

// With simple set, classes of the same name in different packages count as equal. Two values that
// both lack a class name also compare equal.
bool FlxStringUtil::sameClassName(const rt::Dynamic& object1, const rt::Dynamic& object2, bool simple) {
    return getClassName(object1, simple) == getClassName(object2, simple);
}

std::optional<std::vector<rt::Int>> FlxStringUtil::toIntArray(const std::optional<std::string>& data) {
    if (!data || data->empty()) return std::nullopt;
    std::vector<rt::Int> values;
    // A piece that parses to nothing becomes 0 instead of being skipped, so later values keep
    // their positions.
    for (auto& piece : split(*data, ",")) values.push_back(rt::num::parseInt(piece).value_or(0));
    return values;
}

std::optional<std::vector<double>> FlxStringUtil::toFloatArray(const std::optional<std::string>& data) {
    if (!data || data->empty()) return std::nullopt;
    std::vector<double> values;
    for (auto& piece : split(*data, ",")) values.push_back(rt::num::parseFloat(piece));
    return values;
}

std::string FlxStringUtil::arrayToCSV(const std::vector<rt::Int>& data, rt::Int width, bool invert) {
    // Also protects the division below from zero, and the cast from turning a negative width into
    // a huge one.
    if (width <= 0) return "";
    // Only full rows are written: 7 values at width 3 give 2 rows, and the seventh is left out.
    size_t rows = data.size() / static_cast<size_t>(width);
    std::string csv;
    for (size_t row = 0; row < rows; ++row) {
        if (row) csv += "\n";
        for (size_t column = 0; column < static_cast<size_t>(width); ++column) {
            size_t index = row * static_cast<size_t>(width) + column;
            rt::Int value = index < data.size() ? data[index] : 0;
            // Only 0 and 1 trade places; other values pass unchanged.
            if (invert) {
                if (value == 0)
                    value = 1;
                else if (value == 1)
                    value = 0;
            }
            csv += (column ? ", " : "") + format(value);
        }
    }
    return csv;
}

std::string FlxStringUtil::bitmapToCSV(const rt::Ref<platform::display::BitmapData>& source, bool invert, rt::Int scale,
                                       const rt::Ref<rt::Array>& colorMap) {
    using platform::display::BitmapData;
    if (!source) rt::fail("FlxStringUtil.bitmapToCSV: the bitmap is null");
    rt::Ref<BitmapData> bitmap = source;
    if (scale >= 2) {
        // Multiplied in 64 bits so that the size check sees the true product.
        int64_t width = int64_t{source->get_width()} * scale, height = int64_t{source->get_height()} * scale;
        // A wrapped size would give an empty bitmap and an empty text that looks like success.
        if (width > INT32_MAX || height > INT32_MAX) rt::fail("FlxStringUtil.bitmapToCSV: the scaled bitmap is too large");
        bitmap = rt::make<BitmapData>(static_cast<rt::Int>(width), static_cast<rt::Int>(height));
        // Integer division repeats source pixels: at scale 2, columns 0 to 3 read source columns
        // 0, 0, 1, 1.
        for (rt::Int y = 0; y < bitmap->get_height(); ++y)
            for (rt::Int x = 0; x < bitmap->get_width(); ++x) bitmap->setPixel32(x, y, source->getPixel32(x / scale, y / scale));
    }
    // A plain copy of the masked colours, so the search for each pixel needs no conversion from
    // loose values.
    std::vector<rt::Int> map;
    if (colorMap) {
        for (auto& entry : *colorMap) {
            entry = rt::Dynamic(entry.asInt() & 0xFFFFFF);
            map.push_back(entry.asInt());
        }
    }
    std::string csv;
    for (rt::Int y = 0; y < bitmap->get_height(); ++y) {
        if (y) csv += "\n";
        for (rt::Int x = 0; x < bitmap->get_width(); ++x) {
            // Alpha is dropped to match the masked map entries, so a transparent black pixel
            // counts as black.
            rt::Int colour = static_cast<rt::Int>(bitmap->getPixel32(x, y) & 0xFFFFFFu);
            rt::Int value;
            // Tests the map's presence, not its size: an empty map gives -1 for every pixel. With
            // a map, invert has no effect, and a colour listed twice gives its first index.
            if (colorMap) {
                auto found = std::find(map.begin(), map.end(), colour);
                value = found == map.end() ? -1 : static_cast<rt::Int>(found - map.begin());
            } else {
                value = (colour == 0) != invert ? 1 : 0;
            }
            csv += (x ? ", " : "") + format(value);
        }
    }
    // Only the enlarged copy made here is disposed; the caller's bitmap stays usable.
    if (bitmap != source) bitmap->dispose();
    return csv;
}

std::string FlxStringUtil::imageToCSV(const rt::Dynamic& image, bool invert, rt::Int scale, const rt::Ref<rt::Array>& colorMap) {
    using platform::display::BitmapData;
    rt::Ref<BitmapData> bitmap;
    if (image.isString()) {
        const std::string& id = image.str();
        if (!platform::assets::Assets::exists(id)) rt::fail("FlxStringUtil.imageToCSV: no image asset \"" + id + "\"");
        bitmap = platform::assets::Assets::getBitmapData(id, false);
    } else if (auto imageClass = image.classValue()) {
        // The instance is created just to reach its bitmap, which the reference keeps after the
        // instance is let go.
        if (auto instance = imageClass->create()) bitmap = instance->getFieldByName("bitmapData", false).as<BitmapData>();
    }
    if (!bitmap) rt::fail("FlxStringUtil.imageToCSV: the image gives no bitmap");
    return bitmapToCSV(bitmap, invert, scale, colorMap);
}

std::string FlxStringUtil::getDebugString(const std::vector<rt::Ref<LabelValuePair>>& labelValuePairs) {
    rt::Int precision = debugPrecision ? debugPrecision() : 3;
    std::string output = "(";
    for (auto& pair : labelValuePairs) {
        output += pair->label.value_or("null") + ": ";
        rt::Dynamic value = pair->value;
        // Rounding replaces the local value only, leaving the pair's own field alone.
        if (value.isNumber()) value = rt::Dynamic(FlxMath::roundDecimal(value.asFloat(), precision));
        output += value.toString() + " | ";
        // Must follow the last read of the pair, since the pool may hand it out again.
        pair->put();
    }
    // Takes off the last "| ", and the trimming below removes the space before it: "(x: 1.5 | "
    // ends as "(x: 1.5)".
    output = output.size() >= 2 ? output.substr(0, output.size() - 2) : std::string();
    auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    size_t begin = 0, end = output.size();
    while (begin < end && isSpace(output[begin])) ++begin;
    while (end > begin && isSpace(output[end - 1])) --end;
    return output.substr(begin, end - begin) + ")";
}

bool FlxStringUtil::contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string FlxStringUtil::remove(const std::string& text, const std::string& part) {
    // An empty part would keep split from ever advancing.
    if (part.empty()) return text;
    std::string out;
    // One pass only: removing "ab" from "aabb" leaves "ab", which is not searched again.
    for (auto& piece : split(text, part)) out += piece;
    return out;
}

// Positions count characters as rt::utf8 does, not bytes, so a multi-byte character is not cut.
std::string FlxStringUtil::insert(const std::string& text, rt::Int position, const std::string& insertion) {
    size_t length = rt::utf8::length(text);
    std::string before = position <= 0 ? std::string() : rt::utf8::substr(text, 0, static_cast<size_t>(position));
    std::string after;
    if (position >= 0) {
        after = rt::utf8::substr(text, static_cast<size_t>(position));
    } else {
        // A negative position counts the rest from the end.
        size_t back = std::min(length, static_cast<size_t>(-static_cast<std::int64_t>(position)));
        after = rt::utf8::substr(text, length - back);
    }
    return before + insertion + after;
}

// Sorts in place, ignoring case. The sort is not stable, so texts that differ only in case may
// come out in either order.
std::vector<std::string>& FlxStringUtil::sortAlphabetically(std::vector<std::string>& list) {
    std::sort(list.begin(), list.end(),
              [](const std::string& a, const std::string& b) { return rt::text::lowerCase(a) < rt::text::lowerCase(b); });
    return list;
}

bool FlxStringUtil::isNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

}  // namespace zazovu::util

using zazovu::util::FlxStringUtil;

namespace {
// Sorts the loose list itself, so the caller's array is the one returned.
rt::Ref<rt::Array> sortAlphabeticallyByName(rt::Ref<rt::Array> list) {
    if (!list) return list;
    std::vector<std::string> texts;
    texts.reserve(list->size());
    for (auto& item : *list) texts.push_back(rt::fromDynamic<std::string>(item));
    FlxStringUtil::sortAlphabetically(texts);
    for (size_t i = 0; i < texts.size(); ++i) (*list)[i] = texts[i];
    return list;
}
}  // namespace

RT_REGISTER(zazovu::util::FlxStringUtil, "zazovu.util.FlxStringUtil", rt::Object) {
    RT_STATIC_METHOD(c, formatTicks);
    // Bound to the wrapper above, because the member sorts a vector of strings and not the loose
    // array a reflective caller holds.
    c.staticMethod("sortAlphabetically", &sortAlphabeticallyByName);
    RT_STATIC_METHOD(c, formatTime);
    RT_STATIC_METHOD(c, formatArray);
    RT_STATIC_METHOD(c, formatStringMap);
    RT_STATIC_METHOD(c, formatMoney);
    RT_STATIC_METHOD(c, formatBytes);
    RT_STATIC_METHOD(c, filterDigits);
    RT_STATIC_METHOD(c, htmlFormat);
    RT_STATIC_METHOD(c, getClassName);
    RT_STATIC_METHOD(c, getEnumName);
    RT_STATIC_METHOD(c, formatPackage);
    RT_STATIC_METHOD(c, getHost);
    RT_STATIC_METHOD(c, getDomain);
    RT_STATIC_METHOD(c, sameClassName);
    RT_STATIC_METHOD(c, toIntArray);
    RT_STATIC_METHOD(c, toFloatArray);
    RT_STATIC_METHOD(c, arrayToCSV);
    RT_STATIC_METHOD(c, bitmapToCSV);
    RT_STATIC_METHOD(c, imageToCSV);
    RT_STATIC_METHOD(c, getDebugString);
    RT_STATIC_METHOD(c, contains);
    RT_STATIC_METHOD(c, remove);
    RT_STATIC_METHOD(c, insert);
    RT_STATIC_METHOD(c, isNullOrEmpty);
}
