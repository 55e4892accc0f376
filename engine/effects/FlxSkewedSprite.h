#pragma once
// A sprite sheared along x and y by angles in degrees, or drawn through a matrix of the
// caller's in place of rotation and skew. Only the draw matrix differs from a plain sprite's.
#include "engine/FlxSprite.h"

namespace platform::geom {
class Matrix;
}

namespace zazovu::effects {

class FlxSkewedSprite : public FlxSprite {
    RT_CLASS(FlxSkewedSprite)
public:
    using Matrix = platform::geom::Matrix;

    // skew.x shears horizontally (x grows with y), skew.y vertically (y grows with x).
    rt::Ref<math::FlxPoint> skew;
    // Replaces rotation and skew while matrixExposed is set.
    rt::Ref<Matrix> transformMatrix;
    bool matrixExposed = false;
    // Rebuilt for every complex draw, so changes show at the next draw.
    rt::Ref<Matrix> _skewMatrix;

    void construct(rt::Float x = 0, rt::Float y = 0, const rt::Dynamic& simpleGraphic = {});

    void destroy() override;
    // Always with the camera's default shader, whatever `shader` holds.
    void drawComplex(const rt::Ref<FlxCamera>& camera) override;
    bool isSimpleRender(const rt::Ref<FlxCamera>& camera = nullptr) override;

    void updateSkewMatrix();
};

}  // namespace zazovu::effects
