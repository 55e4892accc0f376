/*
 * Converts alignments to and from their text forms through one name table.
 */
#include "platform/text/TextFormatAlign.h"

namespace platform::text {

namespace {
// Indexed by enum value, so the order must match TextFormatAlign.
const char* const kNames[] = {"center", "end", "justify", "left", "right", "start"};
}

std::string textFormatAlignText(TextFormatAlign align) {
    int i = static_cast<int>(align);
    return i >= 0 && i < 6 ? kNames[i] : "left";
}

// Matching is exact, so "Left" gives none.
std::optional<TextFormatAlign> parseTextFormatAlign(const std::string& text) {
    for (int i = 0; i < 6; ++i)
        if (text == kNames[i]) return static_cast<TextFormatAlign>(i);
    return std::nullopt;
}

}  // namespace platform::text

RT_REGISTER_ENUM(platform::text::TextFormatAlign)
