#pragma once
// The affine matrix every drawing path composes in: exact quarter turns, a rotation from a
// cached cosine and sine, and the transform of single coordinates.
#include "platform/geom/Matrix.h"

namespace zazovu::math {

// FlxMatrix::rotateWithTrig on any six values named a, b, c, d, tx, ty (see concatValuesOf).
template <class M>
inline void rotateWithTrigOf(M& m, double cos, double sin) {
    double a1 = m.a * cos - m.b * sin;
    m.b = m.a * sin + m.b * cos;
    m.a = a1;
    double c1 = m.c * cos - m.d * sin;
    m.d = m.c * sin + m.d * cos;
    m.c = c1;
    double tx1 = m.tx * cos - m.ty * sin;
    m.ty = m.tx * sin + m.ty * cos;
    m.tx = tx1;
}

class FlxMatrix : public platform::geom::Matrix {
    RT_CLASS(FlxMatrix)
public:
    void construct(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0);

    // Each rotation acts after the transform already held, translation included, and returns
    // this matrix so calls chain. The quarter turns are sign swaps: no rounding.
    FlxMatrix& rotateWithTrig(double cos, double sin);
    FlxMatrix& rotateByPositive90();
    FlxMatrix& rotateByNegative90();
    FlxMatrix& rotateBy180();

    double transformX(double px, double py) const { return px * a + py * c + tx; }
    double transformY(double px, double py) const { return px * b + py * d + ty; }
};

}  // namespace zazovu::math
