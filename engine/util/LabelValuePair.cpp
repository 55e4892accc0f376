/*
 * Lends label and value pairs from one shared pool: weak takes a pair out and fills it, put hands
 * it back.
 */
#include "engine/util/LabelValuePair.h"

namespace zazovu::util {

// The pool is made on the first call and then shared by weak, put and the "_pool" property.
const rt::Ref<FlxPool<LabelValuePair>>& LabelValuePair::get_pool() {
    static const rt::Ref<FlxPool<LabelValuePair>> pool = rt::make<FlxPool<LabelValuePair>>();
    return pool;
}

rt::Ref<LabelValuePair> LabelValuePair::weak(const std::string& label, const rt::Dynamic& value) {
    return get_pool()->get()->create(label, value);
}

// Overwrites both members, so nothing from a pair's earlier use shows through.
rt::Ref<LabelValuePair> LabelValuePair::create(const std::string& label_, const rt::Dynamic& value_) {
    label = label_;
    value = value_;
    return self<LabelValuePair>();
}

void LabelValuePair::put() { get_pool()->put(self<LabelValuePair>()); }

// Empties both members, so an idle pair holds on to no value.
void LabelValuePair::destroy() {
    label.reset();
    value = rt::Dynamic();
}

}  // namespace zazovu::util

using zazovu::util::LabelValuePair;

RT_REGISTER(zazovu::util::LabelValuePair, "zazovu.util.LabelValuePair", rt::Object) {
    RT_FIELD(c, label);
    RT_FIELD(c, value);
    c.staticProperty("_pool", static_cast<rt::Ref<zazovu::util::FlxPool<LabelValuePair>>*>(nullptr), &LabelValuePair::get_pool, nullptr);
    RT_STATIC_METHOD(c, weak);
    RT_METHOD(c, create);
    RT_METHOD(c, put);
    RT_METHOD(c, destroy);
}
