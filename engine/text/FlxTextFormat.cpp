/*
 * Builds a character format around a platform TextFormat and registers it so that it can also be
 * made from a list of dynamic values. The leading is kept twice, here and in the wrapped format,
 * and set_leading() writes both.
 */
#include "engine/text/FlxTextFormat.h"

namespace zazovu::text {

void FlxTextFormat::construct(std::optional<rt::Int> fontColor, std::optional<bool> bold, std::optional<bool> italic,
                              std::optional<rt::Int> borderColor_) {
    format = rt::make<platform::text::TextFormat>(std::nullopt, std::nullopt, fontColor, bold, italic);
    borderColor = borderColor_.value_or(0);
    leading = 0;
}

rt::Int FlxTextFormat::set_leading(rt::Int value) {
    leading = value;
    // The wrapped format is what gets applied to the text, so the value has to reach it too;
    // before construct() there is none to update.
    if (format) format->leading = value;
    return value;
}

}  // namespace zazovu::text

using zazovu::text::FlxTextFormat;
RT_REGISTER(zazovu::text::FlxTextFormat, "zazovu.text.FlxTextFormat", rt::Object) {
    RT_PROPERTY_SET(c, leading);
    RT_FIELD(c, borderColor);
    RT_FIELD(c, format);
    RT_METHOD(c, set_leading);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < v.size() ? v[i] : rt::Dynamic(); };
        return rt::make<FlxTextFormat>(rt::fromDynamic<std::optional<rt::Int>>(arg(0)), rt::fromDynamic<std::optional<bool>>(arg(1)),
                                       rt::fromDynamic<std::optional<bool>>(arg(2)), rt::fromDynamic<std::optional<rt::Int>>(arg(3)));
    });
}
