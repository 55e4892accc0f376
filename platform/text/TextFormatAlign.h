#pragma once
// Where a paragraph's lines sit between the field's margins. The values are the framework's
// (CENTER 0 … START 5); the text forms are "center", "end", "justify", "left", "right", "start".
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace platform::text {

enum class TextFormatAlign { CENTER = 0, END = 1, JUSTIFY = 2, LEFT = 3, RIGHT = 4, START = 5 };

std::string textFormatAlignText(TextFormatAlign align);
// The alignment of that text form, or none.
std::optional<TextFormatAlign> parseTextFormatAlign(const std::string& text);

}  // namespace platform::text

RT_ENUM(platform::text::TextFormatAlign, "platform.text.TextFormatAlign", "CENTER", "END", "JUSTIFY", "LEFT", "RIGHT", "START")

// Scripts and layouts write alignments as their text forms ("left") as well as by name ("LEFT").
template <>
struct rt::Convert<platform::text::TextFormatAlign> {
    static Dynamic to(platform::text::TextFormatAlign v) {
        return EnumTraits<platform::text::TextFormatAlign>::info().createByIndex(static_cast<int>(v));
    }
    static platform::text::TextFormatAlign from(const Dynamic& v) {
        if (auto e = v.enumValue()) return static_cast<platform::text::TextFormatAlign>(e->index);
        if (v.isString()) {
            if (auto a = platform::text::parseTextFormatAlign(v.str())) return *a;
            int i = EnumTraits<platform::text::TextFormatAlign>::info().indexOf(v.str());
            return i >= 0 ? static_cast<platform::text::TextFormatAlign>(i) : platform::text::TextFormatAlign::LEFT;
        }
        int i = v.asInt();
        return i >= 0 && i <= 5 ? static_cast<platform::text::TextFormatAlign>(i) : platform::text::TextFormatAlign::LEFT;
    }
};
