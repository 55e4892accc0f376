#pragma once
// A markup rule: text between two occurrences of `marker` takes `format`.
#include <string>

#include "engine/text/FlxTextFormat.h"

namespace zazovu::text {

class FlxTextFormatMarkerPair : public rt::Object {
    RT_CLASS(FlxTextFormatMarkerPair)
public:
    rt::Ref<FlxTextFormat> format;
    std::string marker;

    void construct(const rt::Ref<FlxTextFormat>& format = nullptr, const std::string& marker = "");
};

}  // namespace zazovu::text
