#pragma once
// The number rules every layer shares: 32-bit wrapping integers, truncating conversions,
// half-up rounding and the text forms of numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

using Int = std::int32_t;
using Float = double;

namespace num {

// Wrap-around arithmetic on 32-bit integers (no undefined overflow).
constexpr Int add(Int a, Int b) { return static_cast<Int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
constexpr Int sub(Int a, Int b) { return static_cast<Int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
constexpr Int mul(Int a, Int b) { return static_cast<Int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
constexpr Int neg(Int a) { return static_cast<Int>(0u - static_cast<std::uint32_t>(a)); }
constexpr Int shl(Int a, int bits) { return static_cast<Int>(static_cast<std::uint32_t>(a) << (bits & 31)); }
// Arithmetic shift right and logical shift right (">>" and ">>>").
constexpr Int shr(Int a, int bits) { return a >> (bits & 31); }
constexpr Int ushr(Int a, int bits) { return static_cast<Int>(static_cast<std::uint32_t>(a) >> (bits & 31)); }
// Wraps any 64-bit integer into 32 bits.
constexpr Int wrap(std::int64_t v) { return static_cast<Int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

// Integer remainder with the sign of the dividend; a remainder by 0 fails with "Mod by 0 Error.".
Int mod(Int a, Int b);
// Integer division truncating toward zero; INT_MIN / -1 wraps. Division by 0 fails like mod.
Int div(Int a, Int b);

// Float to integer, truncating toward zero; NaN and values outside the 32-bit range give INT32_MIN.
Int toInt(Float x);
// Rounding to the nearest integer as floor(x + 0.5), then toInt.
Int round(Float x);
// floor and ceil passed through a 32-bit integer (toInt of the result).
Int floor(Float x);
Int ceil(Float x);

// A whole number from -1 to 255 (negative zero included): what a loose value holds as an integer.
bool isLooseInt(Float x);

// "%.15g": at most 15 significant digits, shortest form, integers without a point.
// NaN is "NaN", infinities are "Infinity" and "-Infinity".
std::string format(Float x);
std::string format(Int x);

// Text to integer: leading white space and a sign, then "0x"/"0X" and hexadecimal digits or
// decimal digits, stopping at the first character that does not fit. No digits: no value.
// The result wraps to 32 bits.
std::optional<Int> parseInt(std::string_view text);
// Text to float: leading white space, a sign, decimal digits with an optional fraction and
// exponent, the longest prefix that reads as a number. No number: NaN.
Float parseFloat(std::string_view text);

}  // namespace num
}  // namespace rt
