/*
 * Ties a shared format to a start and end index and registers the pair for reflection.
 */
#include "engine/text/FlxTextFormatRange.h"

namespace zazovu::text {

void FlxTextFormatRange::construct(const rt::Ref<FlxTextFormat>& format_, rt::Int start, rt::Int end) {
    // The indexes are passed on as given, with no ordering or bounds check here; applyFormats()
    // caps the end at the text length when it uses them.
    range = rt::make<util::FlxRange<rt::Int>>(start, end);
    format = format_;
}

}  // namespace zazovu::text

using zazovu::text::FlxTextFormatRange;
RT_REGISTER(zazovu::text::FlxTextFormatRange, "zazovu.text.FlxTextFormatRange", rt::Object) {
    RT_FIELD(c, range);
    RT_FIELD(c, format);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < v.size() ? v[i] : rt::Dynamic(); };
        return rt::make<FlxTextFormatRange>(rt::fromDynamic<rt::Ref<zazovu::text::FlxTextFormat>>(arg(0)), rt::fromDynamic<rt::Int>(arg(1)),
                                            rt::fromDynamic<rt::Int>(arg(2)));
    });
}
