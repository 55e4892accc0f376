// The by-name tables of FlxGradient and FlxSort, whose members take or make sprites and objects
// by name: they sit above engine/util/, which stays below the sprites.
#include <optional>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/GradientSprites.h"
#include "engine/util/FlxGradient.h"
#include "engine/util/FlxSort.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "runtime/Reflect.h"

namespace {

// ---- FlxGradient ----
using zazovu::util::FlxGradient;
using Colors = FlxGradient::Colors;
using OptInt = std::optional<rt::Int>;
using OptBool = std::optional<bool>;

// By name the optional arguments take the same defaults as in C++.
rt::Dynamic matrixByName(rt::Int w, rt::Int h, Colors colors, OptInt chunk, OptInt rotation) {
    auto d = FlxGradient::createGradientMatrix(w, h, colors, chunk.value_or(1), rotation.value_or(90));
    auto record = std::make_shared<rt::Record>();
    record->set("matrix", rt::toDynamic(d.matrix));
    record->set("ratio", rt::toDynamic(d.ratio));
    record->set("alpha", rt::toDynamic(d.alpha));
    return rt::Dynamic(record);
}
rt::Ref<platform::display::BitmapData> bitmapByName(rt::Int w, rt::Int h, Colors colors, OptInt chunk, OptInt rotation, OptBool interpolate) {
    return FlxGradient::createGradientBitmapData(w, h, colors, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}
std::vector<rt::Int> arrayByName(rt::Int w, rt::Int h, Colors colors, OptInt chunk, OptInt rotation, OptBool interpolate) {
    return FlxGradient::createGradientArray(w, h, colors, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}
rt::Ref<zazovu::FlxSprite> spriteByName(rt::Int w, rt::Int h, Colors colors, OptInt chunk, OptInt rotation, OptBool interpolate) {
    return zazovu::GradientSprites::createGradientFlxSprite(w, h, colors, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}
rt::Ref<platform::display::BitmapData> overlayBitmapByName(rt::Ref<platform::display::BitmapData> dest, rt::Int w, rt::Int h, Colors colors,
                                                           rt::Int x, rt::Int y, OptInt chunk, OptInt rotation, OptBool interpolate) {
    return FlxGradient::overlayGradientOnBitmapData(dest, w, h, colors, x, y, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}
rt::Ref<zazovu::FlxSprite> overlaySpriteByName(rt::Ref<zazovu::FlxSprite> dest, rt::Int w, rt::Int h, Colors colors, rt::Int x, rt::Int y,
                                               OptInt chunk, OptInt rotation, OptBool interpolate) {
    return zazovu::GradientSprites::overlayGradientOnFlxSprite(dest, w, h, colors, x, y, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}

// ---- FlxSort ----
using zazovu::util::FlxSort;
rt::Int ascending = FlxSort::ASCENDING;
rt::Int descending = FlxSort::DESCENDING;

// The by-name form of byY, handed to sorts as a function value; a missing object ties.
rt::Int byYObjects(rt::Int order, rt::Ref<zazovu::FlxObject> obj1, rt::Ref<zazovu::FlxObject> obj2) {
    if (!obj1 || !obj2) return 0;
    return FlxSort::byY(order, obj1, obj2);
}

}  // namespace

RT_REGISTER(zazovu::util::FlxGradient, "zazovu.util.FlxGradient", rt::Object) {
    c.staticMethod("createGradientMatrix", &matrixByName);
    c.staticMethod("createGradientBitmapData", &bitmapByName);
    c.staticMethod("createGradientArray", &arrayByName);
    c.staticMethod("createGradientFlxSprite", &spriteByName);
    c.staticMethod("overlayGradientOnBitmapData", &overlayBitmapByName);
    c.staticMethod("overlayGradientOnFlxSprite", &overlaySpriteByName);
}

RT_REGISTER(zazovu::util::FlxSort, "zazovu.util.FlxSort", rt::Object) {
    c.staticField("ASCENDING", &ascending);
    c.staticField("DESCENDING", &descending);
    RT_STATIC_METHOD(c, byValues);
    c.staticMethod("byY", &byYObjects);
}
