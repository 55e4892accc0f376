// U's list and point readers and its value parsing: colours, hexadecimal numbers, number
// shapes, percentages, points, integer ranges, blend modes and typed comparisons.
#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/ui/U.h"
#include "engine/util/FlxColor.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"
#include "runtime/Regex.h"

namespace zazovu::ui {

namespace {

// Starts with one part, so the result is never empty: an empty text gives one empty part and
// "a,,b" gives three.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char ch : text) {
        if (ch == separator)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

std::string removeAll(std::string text, char ch) {
    std::string out;
    for (char c : text)
        if (c != ch) out += c;
    return out;
}

// The first match starts at 0 and is exactly as long as the text.
bool wholeMatch(const std::string& pattern, const std::string& text) {
    auto regex = rt::make<rt::Regex>(pattern);
    if (!regex->match(text)) return false;
    auto at = regex->matchedPos();
    // The patterns carry no anchors, so a match on part of the text has to be turned down here:
    // "[0-9]+" finds "12" in "12a", but its length 2 is not 3.
    return at.pos == 0 && at.len == static_cast<rt::Int>(text.size());
}

// Does not return, so callers may read the colour straight after their check.
[[noreturn]] void notAColour(const std::string& text) { throw rt::TextFailure("U.parseHex() unable to parse hex String " + text); }

}  // namespace

std::string U::xml_name(const rt::Ref<rt::Xml>& element) {
    std::string name = xml_str(element, "name", true, std::string());
    // The id stands in when the name is missing or empty.
    if (name.empty()) name = xml_str(element, "id", true, std::string());
    return name;
}

std::optional<std::vector<std::string>> U::xml_strArray(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool lowerCase,
                                                        const std::optional<std::vector<std::string>>& defaultValue) {
    // The element must not be null here, nor in the list and point readers below. A missing or
    // empty attribute gives the default, and items keep their spaces: "a, b" gives "a" and " b".
    auto value = element->get(attribute);
    if (!value || value->empty()) return defaultValue;
    return split(lowerCase ? toLower(*value) : *value, ',');
}

std::optional<std::vector<rt::Int>> U::xml_colorArray(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool) {
    auto items = xml_strArray(element, attribute);
    if (!items || items->empty()) return std::nullopt;
    std::vector<rt::Int> colours;
    for (auto& item : *items) {
        auto colour = util::FlxColor::fromString(item);
        // One unreadable colour fails the whole list instead of being left out, which would shift
        // the colours after it.
        if (!colour) notAColour(item);
        colours.push_back(static_cast<rt::Int>(*colour));
    }
    return colours;
}

std::optional<std::vector<rt::Int>> U::xml_iArray(const rt::Ref<rt::Xml>& element, const std::string& attribute) {
    auto items = xml_strArray(element, attribute);
    if (!items || items->empty()) return std::nullopt;
    std::vector<rt::Int> values;
    // An unreadable item becomes 0 and keeps its place: "1,,3" gives 1, 0, 3.
    for (auto& item : *items) values.push_back(rt::num::parseInt(item).value_or(0));
    return values;
}

std::optional<std::vector<rt::Float>> U::xml_fArray(const rt::Ref<rt::Xml>& element, const std::string& attribute) {
    auto items = xml_strArray(element, attribute);
    if (!items || items->empty()) return std::nullopt;
    std::vector<rt::Float> values;
    for (auto& item : *items) values.push_back(rt::num::parseFloat(item));
    return values;
}

rt::Ref<math::FlxPoint> U::xml_pt(const rt::Ref<rt::Xml>& element, const std::string& attribute,
                                  const rt::Ref<math::FlxPoint>& defaultValue) {
    auto value = element->get(attribute);
    // The default covers a missing attribute only. One that is present but does not read as a
    // point gives null.
    return value ? pointify(*value) : defaultValue;
}

rt::Int U::xml_blend(const rt::Ref<rt::Xml>& element, const std::string& attribute) {
    return blendModeFromString(xml_str(element, attribute, true, std::string("normal")));
}

rt::Int U::parseHex(const std::string& text, bool, bool safe, const std::optional<rt::Int>& defaultColor) {
    auto colour = util::FlxColor::fromString(text);
    if (colour) return static_cast<rt::Int>(*colour);
    // With `safe` off an unreadable text throws; with it on, the answer is the default colour, or
    // 0 when none was given.
    if (!safe) notAColour(text);
    return defaultColor.value_or(0);
}

// Takes one digit in either case, so "f" and "F" both give 15. The two characters "10" are let
// through as ten, and other texts throw.
rt::Int U::hexChar2dec(const std::string& text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    if (text == "10") return 10;
    if (text.size() == 1) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    }
    throw rt::TextFailure("U.hexChar2dec() illegal char(" + text + ")");
}

rt::Int U::hex2dec(const std::string& text) {
    // Adds the digits up from the right, with weights 1, 16, 256 and so on: "1F" gives 15 + 16 =
    // 31. Unsigned arithmetic makes a long text wrap instead of overflowing. From the ninth digit
    // on the weight is 0, so further digits add nothing but must still be valid. An empty text
    // gives 0, and a prefix such as "0x" throws at the x.
    uint32_t sum = 0, weight = 1;
    for (size_t i = text.size(); i-- > 0;) {
        sum += weight * static_cast<uint32_t>(hexChar2dec(std::string(1, text[i])));
        weight *= 16;
    }
    return static_cast<rt::Int>(sum);
}

// 0xFF8000 gives 255, 128, 0. Bits above the lowest 24, where an alpha would sit, are dropped.
std::vector<rt::Int> U::hex2rgb(rt::Int value) { return {(value >> 16) & 255, (value >> 8) & 255, value & 255}; }

// Each part must lie between 0 and 255. Nothing is masked, so a green of 256 would set the lowest
// bit of red.
rt::Int U::rgb2hex(rt::Int red, rt::Int green, rt::Int blue) {
    uint32_t r = static_cast<uint32_t>(red), g = static_cast<uint32_t>(green), b = static_cast<uint32_t>(blue);
    return static_cast<rt::Int>((((r << 8) | g) << 8) | b);
}

bool U::isStrNum(const std::optional<std::string>& text) {
    if (!text || text->empty()) return false;
    // Every piece of the pattern is optional, so "5." and "-.5" pass. An empty text would pass as
    // well, which is why it is turned away first.
    return wholeMatch("-?([0-9]+)?(\\.)?([0-9]*)?", *text);
}

// Digits only: a sign makes the answer false.
bool U::isStrInt(const std::string& text) { return wholeMatch("[0-9]+", text); }

// Needs digits on both sides of the point, so ".5", "5" and "-1.5" are all refused.
bool U::isStrFloat(const std::string& text) { return wholeMatch("[0-9]+\\.[0-9]+", text); }

// "50%" gives 0.5. The answer is NaN when the sign is missing or not last, or when the rest is no
// plain number, as in "-5%". NaN equals nothing, itself included, so callers have to test for it
// with isnan.
rt::Float U::perc_to_float(const std::string& text) {
    const rt::Float nan = std::nan("");
    auto last = text.rfind('%');
    if (last == std::string::npos || last != text.size() - 1) return nan;
    std::string rest = text.substr(0, last);
    if (!wholeMatch("([0-9]+)?(\\.)?([0-9]*)?", rest)) return nan;
    return rt::num::parseFloat(rest) / 100;
}

rt::Ref<math::FlxPoint> U::pointify(const std::optional<std::string>& textArg) {
    if (!textArg) return nullptr;
    std::string text = *textArg;
    // Strips the decoration first, so "(3, 4)" is read as "3,4".
    for (char ch : {'(', ')', ' ', '=', ':'}) text = removeAll(text, ch);
    // An x separates the numbers only when there is no comma: "640x480" becomes "640,480".
    if (text.find(',') == std::string::npos && text.find('x') != std::string::npos)
        for (auto& ch : text)
            if (ch == 'x') ch = ',';
    auto parts = split(text, ',');
    // Anything but exactly two parts is no point and gives null.
    if (parts.size() != 2) return nullptr;
    return rt::make<math::FlxPoint>(rt::num::parseFloat(parts[0]), rt::num::parseFloat(parts[1]));
}

namespace {
// Each number of the list, or null for a single part that is not one.
std::vector<std::optional<rt::Int>> intParts(const std::string& text) {
    // Single numbers and ranges may be mixed, and the order and duplicates are kept: "1,3-5" gives
    // 1, 3, 4, 5.
    std::vector<std::optional<rt::Int>> out;
    for (auto& part : split(text, ',')) {
        if (part.find('-') == std::string::npos) {
            out.push_back(rt::num::parseInt(part));
            continue;
        }
        auto ends = split(part, '-');
        // A part with more than one dash, such as "1-2-3", adds nothing, and neither does a range
        // that runs backwards, such as "5-3".
        if (ends.size() != 2) continue;
        rt::Int start = rt::num::parseInt(ends[0]).value_or(0), end = rt::num::parseInt(ends[1]).value_or(0);
        if (start >= 0 && start <= end)
            for (rt::Int i = start;; ++i) {
                out.push_back(i);
                if (i == end) break;  // the end may be the largest integer
            }
    }
    return out;
}
}  // namespace

// An unreadable single part counts as 0 here, while intStr_to_arrStr writes it as "null": "1,x"
// gives 1 and 0, or "1" and "null".
std::vector<rt::Int> U::intStr_to_arr(const std::string& text) {
    std::vector<rt::Int> out;
    for (auto& value : intParts(text)) out.push_back(value.value_or(0));
    return out;
}

std::vector<std::string> U::intStr_to_arrStr(const std::string& text) {
    std::vector<std::string> out;
    for (auto& value : intParts(text)) out.push_back(value ? std::to_string(*value) : "null");
    return out;
}

rt::Int U::blendModeFromString(const std::string& text) {
    // The numbers jump from 12 to 14, so they must stay written out and cannot be taken from the
    // position in the table.
    static const std::pair<const char*, rt::Int> modes[] = {
        {"add", 0},   {"alpha", 1},   {"darken", 2},   {"difference", 3}, {"erase", 4},    {"hardlight", 5}, {"invert", 6},
        {"layer", 7}, {"lighten", 8}, {"multiply", 9}, {"normal", 10},    {"overlay", 11}, {"screen", 12},   {"subtract", 14}};
    std::string lower = toLower(text);
    for (auto& [name, number] : modes)
        if (lower == name) return number;
    // An unknown name falls back to the number of "normal".
    return 10;
}

bool U::compareStringVars(const std::optional<std::string>& first, const std::optional<std::string>& second, const std::string& type,
                          const std::optional<std::string>& opArg) {
    // With no operator given the test is for equality.
    std::string op = opArg.value_or("==");
    bool equal = op == "==" || op == "=", unequal = op == "!==" || op == "!=";
    if (type == "bool") {
        // Truth values know only equal and unequal; an operator such as "<" gives false. A missing
        // side is read as an empty text.
        bool a = boolify(first.value_or("")), b = boolify(second.value_or(""));
        return equal ? a == b : (unequal ? a != b : false);
    }
    // The optionals themselves are compared, so a missing text differs from an empty one, unlike
    // in the other types.
    if (type == "string") return equal ? first == second : (unequal ? first != second : false);
    // Written once for whole and fractional numbers, each side having been parsed by the caller.
    auto ordered = [&](auto a, auto b) {
        if (equal) return a == b;
        if (unequal) return a != b;
        if (op == "<") return a < b;
        if (op == ">") return a > b;
        if (op == "<=") return a <= b;
        if (op == ">=") return a >= b;
        return false;
    };
    // A missing or unreadable whole number counts as 0, so it equals "0".
    if (type == "int")
        return ordered(rt::num::parseInt(first.value_or("")).value_or(0), rt::num::parseInt(second.value_or("")).value_or(0));
    if (type == "float") return ordered(rt::num::parseFloat(first.value_or("")), rt::num::parseFloat(second.value_or("")));
    return false;
}

// Takes only the six spellings below. "=" and "!==", which compareStringVars accepts, give false
// here.
bool U::test_int(rt::Int left, const std::string& op, rt::Int right) {
    if (op == "==") return left == right;
    if (op == "!=") return left != right;
    if (op == "<") return left < right;
    if (op == "<=") return left <= right;
    if (op == ">") return left > right;
    if (op == ">=") return left >= right;
    return false;
}

bool U::test_float(rt::Float left, const std::string& op, rt::Int right) {
    // The whole number is widened, so 1.5 > 1 holds. Equality is exact, with no tolerance for
    // rounding.
    rt::Float r = right;
    if (op == "==") return left == r;
    if (op == "!=") return left != r;
    if (op == "<") return left < r;
    if (op == "<=") return left <= r;
    if (op == ">") return left > r;
    if (op == ">=") return left >= r;
    return false;
}

bool U::checkMarrowdef(const std::string& word) {
    std::string lower = toLower(word);
    // A fixed list of names answers the question, in any case of letters: "Windows" passes.
    for (const char* set : {"cpp", "desktop", "lime_next", "next", "sys", "windows"})
        if (lower == set) return true;
    return false;
}

std::string U::strCase(const std::string& text, const std::optional<std::string>& code) {
    if (!code) return text;
    if (*code == "fu") return FU(text);
    if (*code == "fu_") return FU_(text);
    if (*code == "l") return toLower(text);
    if (*code == "u") return toUpper(text);
    // An unknown code leaves the text unchanged, just as no code does.
    return text;
}

std::string U::FUL(const std::string& text) {
    if (text.empty()) return text;
    // The rest is put in lower case, so capitals after the first letter are lost.
    return FU(text.substr(0, 1)) + toLower(text.substr(1));
}

std::string U::padDigits(rt::Int number, rt::Int digits, const std::string& pad) {
    rt::Int count = 0;
    if (number == 0) {
        // Zero is written with one digit, but the loop below would count none.
        count = 1;
    } else {
        // Counts the digits by dividing until the value drops below 1: 100, 10, 1 makes three.
        for (double v = number; v >= 1; v /= 10) ++count;
    }
    std::string out;
    // Adds one whole `pad` for each missing digit: 7 at 3 digits with "0" gives "007". A number
    // that is already long enough is not cut.
    for (rt::Int i = count; i < digits; ++i) out += pad;
    return out + std::to_string(number);
}

}  // namespace zazovu::ui
