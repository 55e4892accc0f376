#include "runtime/JsonEvents.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rt {

namespace {

// Powers of ten a double holds exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// digits / 10^fraction correctly rounded to a double, for digits past 2^53 (a written double
// often has 17 digits), or false. The x87 quotient is exact to 64 bits; rounding it once more
// to 53 gives the correctly rounded double unless it fell exactly on a point halfway between
// two doubles, which is left to the general reading.
#if defined(__x86_64__) && __LDBL_MANT_DIG__ == 64
// Whether the x87 unit really keeps 64 bits: an emulator (a memory checker) may keep only 53.
const bool extendedDivisionIsExact = [] {
    volatile long double big = 9007199254740993.0L, below = 9007199254740992.0L;  // 2^53 + 1, 2^53
    return big - below == 1.0L;
}();
#endif

bool divideExtended(uint64_t digits, int fraction, double& value) {
#if defined(__x86_64__) && __LDBL_MANT_DIG__ == 64
    if (!extendedDivisionIsExact) return false;
    static constexpr long double powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                             1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                             1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
    if (fraction > 27) return false;
    long double quotient = static_cast<long double>(digits) / powers[fraction];
    uint64_t significand;  // the 64 explicit significand bits come first in the 80-bit format
    std::memcpy(&significand, &quotient, sizeof significand);
    if ((significand & 0x7FF) == 0x400) return false;
    value = static_cast<double>(quotient);
    return true;
#else
    (void)digits, (void)fraction, (void)value;
    return false;
#endif
}

// The common token of a chart, digits with at most one point and no exponent, read in one pass.
// Answers false for any other token. A fraction whose digits, taken as one integer, and the power
// of ten that scales them are both exact doubles is read by one correctly rounded division, which
// is exactly the correctly rounded value of the decimal.
bool readPlainDecimal(const char* start, const char* end, JsonNumber& n) {
    const char* p = start;
    bool negative = p < end && *p == '-';
    p += negative;
    uint64_t digits = 0;
    int count = 0, fraction = -1;  // digits read; those after the point, -1 while none was met
    for (; p < end; ++p) {
        unsigned digit = static_cast<unsigned char>(*p) - '0';
        if (digit <= 9) {
            if (++count > 19) return false;
            digits = digits * 10 + digit;
            if (fraction >= 0) ++fraction;
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    if (fraction < 0) {
        if (count > 10) return false;
        auto whole = negative ? -static_cast<int64_t>(digits) : static_cast<int64_t>(digits);
        if (whole < INT32_MIN || whole > INT32_MAX) return false;
        n.isInt = true;
        n.whole = static_cast<Int>(whole);
        return true;
    }
    if (fraction == 0) return false;
    double value;
    if (digits <= (uint64_t(1) << 53) && fraction <= 22)
        value = static_cast<double>(digits) / exactPowersOfTen[fraction];
    else if (!divideExtended(digits, fraction, value)) {
        // At most 19 digits: never out of range.
        std::from_chars(start, end, n.value);
        return true;
    }
    n.value = negative ? -value : value;
    return true;
}

}  // namespace

JsonNumber readJsonNumber(std::string_view token) {
    const char* text = token.data();
    const char* end = text + token.size();
    JsonNumber n;
    if (readPlainDecimal(text, end, n)) return n;
    if (token.find_first_of(".eE") == std::string_view::npos) {
        long long whole = 0;
        auto [ptr, ec] = std::from_chars(text, end, whole);
        if (ec == std::errc() && ptr == end && whole >= INT32_MIN && whole <= INT32_MAX) {
            n.isInt = true;
            n.whole = static_cast<Int>(whole);
            return n;
        }
    }
    auto [ptr, ec] = std::from_chars(text, end, n.value);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives an infinity and too small a zero, as a decimal reader rounds them.
        bool negative = !token.empty() && token[0] == '-';
        size_t e = token.find_first_of("eE");
        bool tiny;
        if (e != std::string_view::npos) {
            tiny = e + 1 < token.size() && token[e + 1] == '-';
        } else {
            size_t first = token.find_first_not_of("-0");
            tiny = first == std::string_view::npos || token[first] == '.';
        }
        n.value = tiny ? (negative ? -0.0 : 0.0) : (negative ? -INFINITY : INFINITY);
    }
    return n;
}

namespace {

class Adapter {
public:
    explicit Adapter(JsonEventHandler& handler) : handler_(handler) {}
    bool Null() { return handler_.null(); }
    bool Bool(bool b) { return handler_.boolean(b); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) { return handler_.number(std::string_view(text, length)); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return handler_.string(std::string_view(text, length)); }
    bool Key(const char* text, rapidjson::SizeType length, bool) { return handler_.key(std::string_view(text, length)); }
    bool StartObject() { return handler_.startObject(); }
    bool EndObject(rapidjson::SizeType) { return handler_.endObject(); }
    bool StartArray() { return handler_.startArray(); }
    bool EndArray(rapidjson::SizeType) { return handler_.endArray(); }
    // Never called with the numbers-as-text option; present for the handler concept.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }

private:
    JsonEventHandler& handler_;
};

}  // namespace

bool readJsonEvents(std::string_view text, JsonEventHandler& handler) {
    Adapter adapter(handler);
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    // The same options as Json::parse, so both accept the same texts.
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result = reader.Parse<flags>(stream, adapter);
    // The reader takes a NUL byte for the end of the text; anything after one is not JSON.
    return !result.IsError() && stream.Tell() >= text.size();
}

}  // namespace rt
