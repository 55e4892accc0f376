// The by-name tables of FlxGradient and FlxSort, whose members take or make sprites and objects
// by name: they sit above engine/util/, which stays below the sprites.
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

// The matrix, ratios and alphas as one record.
rt::Dynamic matrixByName(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize = 1, rt::Int rotation = 90) {
    auto d = FlxGradient::createGradientMatrix(width, height, colors, chunkSize, rotation);
    auto record = std::make_shared<rt::Record>();
    record->set("matrix", rt::toDynamic(d.matrix));
    record->set("ratio", rt::toDynamic(d.ratio));
    record->set("alpha", rt::toDynamic(d.alpha));
    return rt::Dynamic(record);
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
    RT_STATIC_METHOD_AS(c, "createGradientMatrix", matrixByName);
    RT_STATIC_METHOD(c, createGradientBitmapData);
    RT_STATIC_METHOD(c, createGradientArray);
    RT_STATIC_METHOD_AS(c, "createGradientFlxSprite", zazovu::GradientSprites::createGradientFlxSprite);
    RT_STATIC_METHOD(c, overlayGradientOnBitmapData);
    RT_STATIC_METHOD_AS(c, "overlayGradientOnFlxSprite", zazovu::GradientSprites::overlayGradientOnFlxSprite);
}

RT_REGISTER(zazovu::util::FlxSort, "zazovu.util.FlxSort", rt::Object) {
    c.staticField("ASCENDING", &ascending);
    c.staticField("DESCENDING", &descending);
    RT_STATIC_METHOD(c, byValues);
    c.staticMethod("byY", &byYObjects);
}
