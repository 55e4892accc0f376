#include "platform/display/BlendMode.h"

#include <cctype>

namespace platform::display {

std::string blendModeText(BlendMode mode) {
    std::string text = rt::enumName(mode);
    for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::optional<BlendMode> parseBlendMode(const std::string& text) {
    std::string upper = text;
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    int index = rt::EnumTraits<BlendMode>::info().indexOf(upper);
    if (index < 0) return std::nullopt;
    return static_cast<BlendMode>(index);
}

}  // namespace platform::display

RT_REGISTER_ENUM(platform::display::BlendMode)
