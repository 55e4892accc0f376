#pragma once
// A look for a range of a text sprite's characters: colour, bold and italic over the text's
// own format (unset fields leave the text as it is), and the colour of the border under them.
#include <optional>

#include "platform/text/TextFormat.h"
#include "runtime/Reflect.h"

namespace zazovu::text {

class FlxTextFormat : public rt::Object {
    RT_CLASS(FlxTextFormat)
public:
    rt::Int leading = 0;
    rt::Int borderColor = 0;
    rt::Ref<platform::text::TextFormat> format;

    void construct(std::optional<rt::Int> fontColor = std::nullopt, std::optional<bool> bold = std::nullopt,
                   std::optional<bool> italic = std::nullopt, std::optional<rt::Int> borderColor = std::nullopt);

    rt::Int set_leading(rt::Int value);
};

}  // namespace zazovu::text
