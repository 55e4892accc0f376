/*
 * Draws a sheared sprite by composing one matrix per draw: flips, origin shift, scale, then either
 * the caller's matrix or rotation followed by skew, and last the move to the screen position.
 * isSimpleRender rules out the plain path when that matrix matters, and drawComplex refreshes the
 * skew matrix itself, so setting skew is enough.
 */
#include "engine/effects/FlxSkewedSprite.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/geom/Matrix.h"

namespace zazovu::effects {

namespace {
constexpr double PI = 3.14159265358979323846;
}

void FlxSkewedSprite::construct(rt::Float x, rt::Float y, const rt::Dynamic& simpleGraphic) {
    _skewMatrix = rt::make<Matrix>();
    matrixExposed = false;
    transformMatrix = rt::make<Matrix>();
    skew = math::FlxPoint::get();
    FlxSprite::construct(x, y, simpleGraphic);
}

void FlxSkewedSprite::destroy() {
    skew = util::FlxDestroyUtil::put(skew);
    _skewMatrix = nullptr;
    transformMatrix = nullptr;
    FlxSprite::destroy();
}

void FlxSkewedSprite::updateSkewMatrix() {
    _skewMatrix->identity();
    if (skew->x != 0 || skew->y != 0) {
        _skewMatrix->b = std::tan(PI / 180 * skew->y);
        // The tangent is the shift per pixel: a skew.x of 45 gives c = 1, so a point 10 below the
        // origin moves 10 to the right.
        _skewMatrix->c = std::tan(PI / 180 * skew->x);
    }
}

bool FlxSkewedSprite::isSimpleRender(const rt::Ref<FlxCamera>& camera) {
    if (!FlxG::renderBlit) return false;
    return FlxSprite::isSimpleRender(camera) && skew && skew->x == 0 && skew->y == 0 && !matrixExposed;
}

void FlxSkewedSprite::drawComplex(const rt::Ref<FlxCamera>& camera) {
    // A destroyed sprite has dropped its matrices: nothing to draw with.
    if (!_skewMatrix || !transformMatrix) return;
    _shown->placeMatrix(*_matrix, 0, checkFlipX(), checkFlipY());
    // Brings the origin to 0, 0 so that scale, rotation and skew pivot on it; it is added back
    // through _point below.
    _matrix->translate(-origin.x(), -origin.y());
    _matrix->scale(scale.x(), scale.y());
    if (matrixExposed) {
        _matrix->concat(transformMatrix);
    } else {
        // A positive baked angle means the frames already contain the rotation, so turning here
        // would apply it twice.
        if (bakedRotationAngle <= 0) {
            updateTrig();
            if (angle != 0) _matrix->rotateWithTrig(_cosAngle, _sinAngle);
        }
        updateSkewMatrix();
        _matrix->concat(_skewMatrix);
    }
    _point.assign(_point.x() + origin.x(), _point.y() + origin.y());
    // Floored after the origin is added, so the final translation is whole: 10.2 with an origin of
    // 2.5 gives 12.
    if (isPixelPerfectRender(camera)) _point.assign(std::floor(_point.x()), std::floor(_point.y()));
    _matrix->translate(_point.x(), _point.y());
    camera->drawPixels(_shown, framePixels, _matrix, colorTransform, blend, antialiasing, nullptr);
}

}  // namespace zazovu::effects

RT_REGISTER(zazovu::effects::FlxSkewedSprite, "zazovu.effects.FlxSkewedSprite", zazovu::FlxSprite) {
    RT_FIELD(c, skew);
    RT_FIELD(c, transformMatrix);
    RT_FIELD(c, matrixExposed);
    RT_FIELD(c, _skewMatrix);
    RT_METHOD(c, destroy);
    RT_METHOD(c, drawComplex);
    RT_METHOD(c, isSimpleRender);
    RT_METHOD(c, updateSkewMatrix);
}
