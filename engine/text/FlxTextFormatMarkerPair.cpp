/*
 * Stores one markup rule, a format with its marker, and registers it for reflection and for
 * creation from dynamic values.
 */
#include "engine/text/FlxTextFormatMarkerPair.h"

namespace zazovu::text {

void FlxTextFormatMarkerPair::construct(const rt::Ref<FlxTextFormat>& format_, const std::string& marker_) {
    format = format_;
    marker = marker_;
}

}  // namespace zazovu::text

using zazovu::text::FlxTextFormatMarkerPair;
RT_REGISTER(zazovu::text::FlxTextFormatMarkerPair, "zazovu.text.FlxTextFormatMarkerPair", rt::Object) {
    RT_FIELD(c, format);
    RT_FIELD(c, marker);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        // An argument left out becomes an empty rt::Dynamic, so a short list is not read past its
        // end.
        auto arg = [&](size_t i) { return i < v.size() ? v[i] : rt::Dynamic(); };
        return rt::make<FlxTextFormatMarkerPair>(rt::fromDynamic<rt::Ref<zazovu::text::FlxTextFormat>>(arg(0)),
                                                 rt::fromDynamic<std::string>(arg(1)));
    });
}
