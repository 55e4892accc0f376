/*
 * Wraps the runtime's UTF-8 helpers as static text functions, and registers them for lookup by
 * name.
 */
#include "engine/util/FlxUnicodeUtil.h"

#include "runtime/Utf8.h"

namespace zazovu::util {

rt::Int FlxUnicodeUtil::uLength(const std::string& text) { return static_cast<rt::Int>(rt::utf8::length(text)); }

bool FlxUnicodeUtil::uEquals(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; }

// For "hello", position -3 and length 2 give 5 - 3 = 2 and so "ll"; position -9 is raised to 0. A
// length of -1 becomes 5 - 1 = 4 wherever the position is, so position 1 then yields "ello".
std::string FlxUnicodeUtil::uSub(const std::string& text, rt::Int position, rt::Int length) {
    rt::Int total = uLength(text);
    if (position < 0) position = std::max<rt::Int>(total + position, 0);
    if (length < 0) length = total + length;
    if (length <= 0 || position >= total) return "";
    return rt::utf8::substr(text, static_cast<size_t>(position), static_cast<size_t>(length));
}

std::optional<rt::Int> FlxUnicodeUtil::uCharCodeAt(const std::string& text, rt::Int index) {
    // A negative index would become a huge size_t in the cast below.
    if (index < 0) return std::nullopt;
    auto code = rt::utf8::codePointAt(text, static_cast<size_t>(index));
    if (!code) return std::nullopt;
    return static_cast<rt::Int>(*code);
}

}  // namespace zazovu::util

using zazovu::util::FlxUnicodeUtil;

RT_REGISTER(zazovu::util::FlxUnicodeUtil, "zazovu.util.FlxUnicodeUtil", rt::Object) {
    RT_STATIC_METHOD(c, uLength);
    RT_STATIC_METHOD(c, uEquals);
    RT_STATIC_METHOD(c, uSub);
    RT_STATIC_METHOD(c, uCharCodeAt);
}
