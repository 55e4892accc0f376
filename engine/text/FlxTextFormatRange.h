#pragma once
// A text format placed over the characters [range.start, range.end) of a text sprite; -1 at
// either end stands for a missing index and reaches the text field unchanged.
#include "engine/text/FlxTextFormat.h"
#include "engine/util/FlxRange.h"

namespace zazovu::text {

class FlxTextFormatRange : public rt::Object {
    RT_CLASS(FlxTextFormatRange)
public:
    rt::Ref<util::FlxRange<rt::Int>> range;
    rt::Ref<FlxTextFormat> format;

    void construct(const rt::Ref<FlxTextFormat>& format = nullptr, rt::Int start = 0, rt::Int end = 0);
};

}  // namespace zazovu::text
