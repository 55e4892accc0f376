/*
 * Holds two values of one type plus an active flag, and exposes them to by-name callers.
 * Construction and set() share one rule for a left-out end, while describe() builds the factory
 * and a guarded equals for callers that pass loose argument lists.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "runtime/Failure.h"
#include "runtime/Reflect.h"
#include "runtime/TemplateClass.h"

namespace zazovu::util {

// A start/end pair (the text sprite's format ranges); not pooled.
template <class T>
class FlxRange : public rt::Object {
    RT_TEMPLATE_CLASS(FlxRange, rt::Object, "zazovu.util.FlxRange")
public:
    T start{};
    T end{};
    bool active = true;

    // Without an end the range is the single value start.
    void construct(T start_, std::optional<T> end_ = std::nullopt) {
        // construct(5) gives 5 to 5, construct(2, 9) gives 2 to 9.
        start = start_;
        end = end_ ? *end_ : start_;
        active = true;
    }

    // Leaves active as it was, unlike construct(). The old end is not kept: set(5) on 2 to 9 gives
    // 5 to 5.
    rt::Ref<FlxRange> set(T start_, std::optional<T> end_ = std::nullopt) {
        start = start_;
        end = end_ ? *end_ : start_;
        return self<FlxRange>();
    }

    // Ignores active. range is dereferenced unchecked, so it must not be null.
    bool equals(const rt::Ref<FlxRange>& range) const { return start == range->start && end == range->end; }

    std::string toString() override {
        return FlxStringUtil::getDebugString(
            {LabelValuePair::weak("start", rt::toDynamic(start)), LabelValuePair::weak("end", rt::toDynamic(end))});
    }

    static void describe(rt::ClassBuilder<FlxRange>& c) {
        using rt::Dynamic;
        // A missing argument reads as an empty Dynamic, so short lists never index past their end.
        auto arg = [](const std::vector<Dynamic>& args, size_t i) { return i < args.size() ? args[i] : Dynamic(); };
        c.factory([arg](const std::vector<Dynamic>& args) -> rt::Ref<rt::Object> {
            return rt::make<FlxRange>(rt::fromDynamic<T>(arg(args, 0)), rt::fromDynamic<std::optional<T>>(arg(args, 1)));
        });
        RT_FIELD(c, start);
        RT_FIELD(c, end);
        RT_FIELD(c, active);
        RT_METHOD(c, set);
        c.method("equals", [arg](FlxRange& r, const std::vector<Dynamic>& args) {
            auto other = rt::fromDynamic<rt::Ref<FlxRange>>(arg(args, 0));
            if (!other) rt::fail("FlxRange.equals: a required argument is null");
            return Dynamic(r.equals(other));
        });
        RT_METHOD(c, toString);
    }
};

}  // namespace zazovu::util
