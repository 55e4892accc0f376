#pragma once
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::util {

// Length, substring, comparison and character codes counted in code points, not bytes.
class FlxUnicodeUtil : public rt::Object {
    RT_CLASS(FlxUnicodeUtil)
public:
    static rt::Int uLength(const std::string& text);
    static bool uEquals(const std::optional<std::string>& a, const std::optional<std::string>& b);
    // A negative position counts from the end; a negative length is taken from the text's length.
    static std::string uSub(const std::string& text, rt::Int position, rt::Int length);
    static std::optional<rt::Int> uCharCodeAt(const std::string& text, rt::Int index);
};

}  // namespace zazovu::util
