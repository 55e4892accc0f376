/*
 * Handles number cases where plain C++ operators and casts would be undefined. The rounding
 * functions all finish in toInt, so its result for NaN and out-of-range values is theirs too. Both
 * parsers scan by hand: they skip white space, take at most one sign and stop at the first
 * character that does not fit, so trailing text is ignored. Nothing here keeps state between
 * calls.
 */
#include "runtime/Num.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "runtime/Failure.h"

namespace rt::num {

Int mod(Int a, Int b) {
    if (b == 0) throw TextFailure("Mod by 0 Error.");
    // INT_MIN % -1 overflows in C++, and a remainder by -1 is 0 anyway.
    if (b == -1) return 0;
    return a % b;
}

Int div(Int a, Int b) {
    if (b == 0) throw TextFailure("Mod by 0 Error.");
    if (b == -1) return neg(a);
    return a / b;
}

Int toInt(Float x) {
    if (std::isnan(x)) return std::numeric_limits<Int>::min();
    Float t = std::trunc(x);
    // Truncating first lets 2147483647.9 through as 2147483647; casting a value beyond these
    // bounds would be undefined.
    if (t < -2147483648.0 || t > 2147483647.0) return std::numeric_limits<Int>::min();
    return static_cast<Int>(t);
}

// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
Int round(Float x) { return toInt(std::floor(x + 0.5)); }
Int floor(Float x) { return toInt(std::floor(x)); }
Int ceil(Float x) { return toInt(std::ceil(x)); }

bool isLooseInt(Float x) { return x >= -1.0 && x <= 255.0 && x == std::trunc(x); }

std::string format(Float x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    if (x == 0) return "0";  // negative zero too
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

std::string format(Int x) { return std::to_string(x); }

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Int> parseInt(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Unsigned, so long input wraps instead of overflowing: "4294967295" ends as -1.
    std::uint32_t value = 0;
    bool any = false;
    if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        for (i += 2; i < n && hexDigit(text[i]) >= 0; ++i, any = true) value = value * 16u + static_cast<std::uint32_t>(hexDigit(text[i]));
    } else {
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, any = true) value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    // A bare "0x" lands here too, since the 0 of the prefix does not count as a digit.
    if (!any) return std::nullopt;
    Int result = static_cast<Int>(value);
    return negative ? neg(result) : result;
}

Float parseFloat(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    size_t start = i;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // Digits on either side of the point count, so ".5" and "5." are numbers while "." and "-" are
    // not.
    if (digits == 0) return std::numeric_limits<Float>::quiet_NaN();
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead without moving i, so an exponent mark with no digits is left out: "2em"
        // reads as 2.
        size_t e = i + 1;
        if (e < n && (text[e] == '-' || text[e] == '+')) ++e;
        if (e < n && text[e] >= '0' && text[e] <= '9') {
            while (e < n && text[e] >= '0' && text[e] <= '9') ++e;
            i = e;
        }
    }
    std::string_view number = text.substr(start, i - start);
    // from_chars accepts a leading minus but not a plus.
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    Float value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; the text means an infinity or a zero.
        bool negative = number[0] == '-';
        size_t ePos = number.find_first_of("eE");
        // The search starts at the exponent so that the number's own sign is not taken for it:
        // "-1e999" gives minus infinity, "1e-999" gives 0.
        bool tiny = ePos != std::string_view::npos && number.find('-', ePos) != std::string_view::npos;
        value = tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return value;
}

}  // namespace rt::num
