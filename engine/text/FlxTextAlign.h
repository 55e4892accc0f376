#pragma once
// The alignments a text sprite is given as text ("left", "center", "right", "justify"), and
// their conversion to and from the text field's own alignment values.
#include <optional>
#include <string>

#include "platform/text/TextFormatAlign.h"
#include "runtime/Reflect.h"

namespace zazovu::text {

class FlxTextAlign : public rt::Object {
    RT_CLASS(FlxTextAlign)
public:
    inline static const std::string LEFT = "left";
    inline static const std::string CENTER = "center";
    inline static const std::string RIGHT = "right";
    inline static const std::string JUSTIFY = "justify";

    // Anything but the three other names, unset included, aligns left.
    static platform::text::TextFormatAlign toOpenFL(const std::optional<std::string>& align);
    // START, END and unset read as "left".
    static std::string fromOpenFL(std::optional<platform::text::TextFormatAlign> align);
};

}  // namespace zazovu::text
