#pragma once
#include <optional>
#include <string>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

// A pooled label and value, one per member shown in an engine object's debug string.
class LabelValuePair : public rt::Object, public IFlxDestroyable {
    RT_CLASS(LabelValuePair)
public:
    std::optional<std::string> label;
    rt::Dynamic value;

    static const rt::Ref<FlxPool<LabelValuePair>>& get_pool();
    // A pair from the pool holding label and value; the debug-string builder puts it back.
    static rt::Ref<LabelValuePair> weak(const std::string& label, const rt::Dynamic& value);

    rt::Ref<LabelValuePair> create(const std::string& label, const rt::Dynamic& value);
    // The pool's duplicate search keeps a pair from being stored twice.
    void put();
    void destroy() override;
};

}  // namespace zazovu::util
