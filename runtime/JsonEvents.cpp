#include "runtime/JsonEvents.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace rt {

namespace {

// Powers of ten a double holds exactly.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common token of a chart, digits with at most one point and no exponent, read in one pass.
// Answers false for any other token. A fractional value is read only when its digits, taken as
// one integer, and the power of ten that scales them are both exact doubles: one correctly
// rounded division then gives exactly the correctly rounded value of the decimal.
bool readPlainDecimal(const char* p, const char* end, JsonNumber& n) {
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
    if (fraction == 0 || digits > (uint64_t(1) << 53) || fraction > 22) return false;
    double value = static_cast<double>(digits) / exactPowersOfTen[fraction];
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
