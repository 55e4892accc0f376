#pragma once
#include <optional>
#include <string>

#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

// A start/end pair (the text sprite's format ranges); not pooled.
template <class T>
class FlxRange : public rt::Object {
public:
    T start{};
    T end{};
    bool active = true;

    // Without an end the range is the single value start.
    void construct(T start_, std::optional<T> end_ = std::nullopt) {
        start = start_;
        end = end_ ? *end_ : start_;
        active = true;
    }

    rt::Ref<FlxRange> set(T start_, std::optional<T> end_ = std::nullopt) {
        start = start_;
        end = end_ ? *end_ : start_;
        return self<FlxRange>();
    }

    bool equals(const rt::Ref<FlxRange>& range) const { return start == range->start && end == range->end; }

    std::string toString() override {
        return FlxStringUtil::getDebugString({LabelValuePair::weak("start", rt::toDynamic(start)), LabelValuePair::weak("end", rt::toDynamic(end))});
    }
};

}  // namespace zazovu::util
