/*
 * Turns blend modes into lower-case text and back; parsing casts a name's index to the enum, so
 * RT_ENUM must list names in enum order.
 */
#include "platform/display/BlendMode.h"

#include "runtime/Text.h"

namespace platform::display {

std::string blendModeText(BlendMode mode) { return rt::text::lowerCase(rt::enumName(mode)); }

std::optional<BlendMode> parseBlendMode(const std::string& text) {
    int index = rt::EnumTraits<BlendMode>::info().indexOf(rt::text::upperCase(text));
    if (index < 0) return std::nullopt;
    return static_cast<BlendMode>(index);
}

}  // namespace platform::display

RT_REGISTER_ENUM(platform::display::BlendMode)
