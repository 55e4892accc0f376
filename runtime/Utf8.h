#pragma once
// UTF-8 text and code points. Strings are UTF-8 std::string; these helpers index them by code point.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::utf8 {

// Decodes the code point at byte offset `at`, advancing it; invalid bytes decode as U+FFFD one byte at a time.
char32_t decode(std::string_view text, size_t& at);
void append(std::string& out, char32_t codePoint);
std::string encode(char32_t codePoint);

std::vector<char32_t> codePoints(std::string_view text);
std::string fromCodePoints(const std::vector<char32_t>& points);

// Number of code points.
size_t length(std::string_view text);
// The code point at code-point index `index`, or none past the end.
std::optional<char32_t> codePointAt(std::string_view text, size_t index);
// `count` code points from code-point index `start` (clamped to the text).
std::string substr(std::string_view text, size_t start, size_t count = std::string::npos);
// Byte offset of code-point index `index` (the text's size past the end).
size_t byteOffset(std::string_view text, size_t index);
bool isValid(std::string_view text);

}  // namespace rt::utf8
