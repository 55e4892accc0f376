#pragma once
// Operations on colour transforms shared by the drawing paths: set all multipliers or offsets
// at once, and ask whether a transform changes any channel (a NaN channel counts as changed).
// The transform must not be null.
#include "platform/geom/ColorTransform.h"
#include "runtime/Failure.h"

namespace zazovu::util {

class FlxColorTransformUtil : public rt::Object {
    RT_CLASS(FlxColorTransformUtil)
public:
    using ColorTransform = platform::geom::ColorTransform;

    static rt::Ref<ColorTransform> setMultipliers(const rt::Ref<ColorTransform>& transform, double red, double green, double blue,
                                                  double alpha);
    static rt::Ref<ColorTransform> setOffsets(const rt::Ref<ColorTransform>& transform, rt::Int red, rt::Int green, rt::Int blue,
                                              rt::Int alpha);

    static bool hasRGBMultipliers(const ColorTransform& t) {
        return t.redMultiplier != 1 || t.greenMultiplier != 1 || t.blueMultiplier != 1;
    }
    static bool hasRGBAMultipliers(const ColorTransform& t) { return hasRGBMultipliers(t) || t.alphaMultiplier != 1; }
    static bool hasRGBOffsets(const ColorTransform& t) { return t.redOffset != 0 || t.greenOffset != 0 || t.blueOffset != 0; }
    static bool hasRGBAOffsets(const ColorTransform& t) { return hasRGBOffsets(t) || t.alphaOffset != 0; }

    // The by-name forms: a null transform (from a script) fails with a clear message.
    static bool hasRGBMultipliers(const rt::Ref<ColorTransform>& t) { return hasRGBMultipliers(required(t)); }
    static bool hasRGBAMultipliers(const rt::Ref<ColorTransform>& t) { return hasRGBAMultipliers(required(t)); }
    static bool hasRGBOffsets(const rt::Ref<ColorTransform>& t) { return hasRGBOffsets(required(t)); }
    static bool hasRGBAOffsets(const rt::Ref<ColorTransform>& t) { return hasRGBAOffsets(required(t)); }

private:
    static const ColorTransform& required(const rt::Ref<ColorTransform>& t) {
        if (!t) rt::fail("FlxColorTransformUtil: the colour transform is null");
        return *t;
    }
};

}  // namespace zazovu::util
