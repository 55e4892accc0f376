/*
 * Converts text alignment names to the text field's alignment values and back, and registers both
 * conversions and the four names for reflection. The two directions are not exact mirrors: values
 * without a name of their own come back as LEFT.
 */
#include "engine/text/FlxTextAlign.h"

namespace zazovu::text {

using platform::text::TextFormatAlign;

TextFormatAlign FlxTextAlign::toOpenFL(const std::optional<std::string>& align) {
    // An unset optional compares unequal to each name, so it falls through to LEFT without a check
    // of its own. The match is exact: "Center" with a capital also gives LEFT.
    if (align == CENTER) return TextFormatAlign::CENTER;
    if (align == JUSTIFY) return TextFormatAlign::JUSTIFY;
    if (align == RIGHT) return TextFormatAlign::RIGHT;
    return TextFormatAlign::LEFT;
}

std::string FlxTextAlign::fromOpenFL(std::optional<TextFormatAlign> align) {
    if (!align) return LEFT;
    switch (*align) {
        case TextFormatAlign::CENTER:
            return CENTER;
        case TextFormatAlign::JUSTIFY:
            return JUSTIFY;
        case TextFormatAlign::RIGHT:
            return RIGHT;
        default:
            return LEFT;
    }
}

}  // namespace zazovu::text

using zazovu::text::FlxTextAlign;
namespace {
// The constants are read-only: the statics table gets copies to hand out.
std::string alignLeft = FlxTextAlign::LEFT, alignCenter = FlxTextAlign::CENTER, alignRight = FlxTextAlign::RIGHT,
            alignJustify = FlxTextAlign::JUSTIFY;
}  // namespace
RT_REGISTER(zazovu::text::FlxTextAlign, "zazovu.text.FlxTextAlign", rt::Object) {
    c.staticField("LEFT", &alignLeft);
    c.staticField("CENTER", &alignCenter);
    c.staticField("RIGHT", &alignRight);
    c.staticField("JUSTIFY", &alignJustify);
    RT_STATIC_METHOD(c, fromOpenFL);
    RT_STATIC_METHOD(c, toOpenFL);
}
