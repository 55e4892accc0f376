/*
 * Writes the four multipliers or the four offsets of a colour transform in one call, and registers
 * these operations and the channel queries for use by name. Both setters modify the object they
 * are given and return the same reference, so calls can be nested.
 */
#include "engine/util/FlxColorTransformUtil.h"

namespace zazovu::util {

rt::Ref<platform::geom::ColorTransform> FlxColorTransformUtil::setMultipliers(const rt::Ref<ColorTransform>& transform, double red,
                                                                              double green, double blue, double alpha) {
    if (!transform) rt::fail("FlxColorTransformUtil: the colour transform is null");
    // Values are stored as given, without clamping; the offsets are left untouched.
    transform->redMultiplier = red;
    transform->greenMultiplier = green;
    transform->blueMultiplier = blue;
    transform->alphaMultiplier = alpha;
    return transform;
}

rt::Ref<platform::geom::ColorTransform> FlxColorTransformUtil::setOffsets(const rt::Ref<ColorTransform>& transform, rt::Int red,
                                                                          rt::Int green, rt::Int blue, rt::Int alpha) {
    if (!transform) rt::fail("FlxColorTransformUtil: the colour transform is null");
    transform->redOffset = red;
    transform->greenOffset = green;
    transform->blueOffset = blue;
    transform->alphaOffset = alpha;
    return transform;
}

}  // namespace zazovu::util

using zazovu::util::FlxColorTransformUtil;
using CT = rt::Ref<platform::geom::ColorTransform>;

RT_REGISTER(zazovu::util::FlxColorTransformUtil, "zazovu.util.FlxColorTransformUtil", rt::Object) {
    RT_STATIC_METHOD(c, setMultipliers);
    RT_STATIC_METHOD(c, setOffsets);
    // Each query is overloaded for a plain reference and for a counted one, so its bare address
    // would be ambiguous. The cast selects the counted form, which checks for null before reading.
    c.staticMethod("hasRGBMultipliers", static_cast<bool (*)(const CT&)>(&FlxColorTransformUtil::hasRGBMultipliers));
    c.staticMethod("hasRGBAMultipliers", static_cast<bool (*)(const CT&)>(&FlxColorTransformUtil::hasRGBAMultipliers));
    c.staticMethod("hasRGBOffsets", static_cast<bool (*)(const CT&)>(&FlxColorTransformUtil::hasRGBOffsets));
    c.staticMethod("hasRGBAOffsets", static_cast<bool (*)(const CT&)>(&FlxColorTransformUtil::hasRGBAOffsets));
}
