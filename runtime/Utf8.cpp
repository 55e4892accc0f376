/*
 * Converts between UTF-8 bytes and code points. One decoder does the reading: it takes an offset,
 * returns the code point there and moves the offset on, and the counting, indexing and slicing
 * functions step it from the start of the text, so reaching an index takes time in proportion to
 * that index. Writing goes through append, which encode and fromCodePoints build on. No state is
 * kept between calls.
 */
#include "runtime/Utf8.h"

namespace rt::utf8 {

// The caller must ensure that at is below text.size(), as the first byte is read unchecked. Every
// path advances at by one or more, which is what ends the loops below.
char32_t decode(std::string_view text, size_t& at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(at);
    if (first < 0x80) {
        ++at;
        return first;
    }
    // Bytes 0x80 to 0xC1 give -1: they are continuation bytes or could only start an overlong
    // two-byte form.
    int extra = first >= 0xF0 && first < 0xF8 ? 3 : first >= 0xE0 ? 2 : first >= 0xC2 && first < 0xE0 ? 1 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return 0xFFFD;
    }
    char32_t cp = first & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char c = byte(at + static_cast<size_t>(i));
        if ((c & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past the Unicode range. E0 80 80, for example,
    // gives 0, below the 0x800 minimum for two extra bytes.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return 0xFFFD;
    }
    at += static_cast<size_t>(extra) + 1;
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC here.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encode(char32_t cp) {
    std::string s;
    append(s, cp);
    return s;
}

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t at = 0; at < text.size();) out.push_back(decode(text, at));
    return out;
}

std::string fromCodePoints(const std::vector<char32_t>& points) {
    std::string out;
    for (auto cp : points) append(out, cp);
    return out;
}

size_t length(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); ++n) decode(text, at);
    return n;
}

size_t byteOffset(std::string_view text, size_t index) {
    size_t at = 0;
    for (size_t i = 0; i < index && at < text.size(); ++i) decode(text, at);
    return at;
}

std::optional<char32_t> codePointAt(std::string_view text, size_t index) {
    size_t at = byteOffset(text, index);
    if (at >= text.size()) return std::nullopt;
    return decode(text, at);
}

std::string substr(std::string_view text, size_t start, size_t count) {
    size_t from = byteOffset(text, start);
    // A start past the end gives from equal to the text's size, so the result is empty.
    if (count == std::string::npos) return std::string(text.substr(from));
    size_t to = from;
    for (size_t i = 0; i < count && to < text.size(); ++i) decode(text, to);
    return std::string(text.substr(from, to - from));
}

bool isValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t before = at;
        char32_t cp = decode(text, at);
        // A genuine U+FFFD takes three bytes, while a decoding error advances by just one, so the
        // width tells them apart.
        if (cp == 0xFFFD && !(at - before == 3 && text.substr(before, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

}  // namespace rt::utf8
