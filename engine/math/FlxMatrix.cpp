/*
 * Turns an affine matrix in place and makes those turns callable by name. Quarter and half turns
 * rewrite the six values through setTo, swapping and negating them, while any other angle goes
 * through rotateWithTrigOf with a cosine and sine that the caller supplies. Each turn hands back
 * the same matrix, so the registered wrappers convert that C++ reference into a Ref before
 * returning it.
 */
#include "engine/math/FlxMatrix.h"

namespace zazovu::math {

void FlxMatrix::construct(double a0, double b0, double c0, double d0, double tx0, double ty0) {
    Matrix::construct(a0, b0, c0, d0, tx0, ty0);
}

FlxMatrix& FlxMatrix::rotateWithTrig(double cos, double sin) {
    rotateWithTrigOf(*this, cos, sin);
    return *this;
}

// Equals rotateWithTrig(0, 1), so the direction (1, 0) goes to (0, 1). The translation turns as
// well: tx 10 and ty 5 become -5 and 10.
FlxMatrix& FlxMatrix::rotateByPositive90() {
    setTo(-b, a, -d, c, -ty, tx);
    return *this;
}

// Equals rotateWithTrig(0, -1) and undoes rotateByPositive90.
FlxMatrix& FlxMatrix::rotateByNegative90() {
    setTo(b, -a, d, -c, ty, -tx);
    return *this;
}

FlxMatrix& FlxMatrix::rotateBy180() {
    setTo(-a, -b, -c, -d, -tx, -ty);
    return *this;
}

}  // namespace zazovu::math

using zazovu::math::FlxMatrix;

RT_REGISTER(zazovu::math::FlxMatrix, "zazovu.math.FlxMatrix", platform::geom::Matrix) {
    c.method("rotateBy180",
             std::function<rt::Dynamic(FlxMatrix&, const std::vector<rt::Dynamic>&)>(
                 [](FlxMatrix& m, const std::vector<rt::Dynamic>&) { return rt::Dynamic(m.rotateBy180().self<FlxMatrix>()); }));
    c.method("rotateByNegative90",
             std::function<rt::Dynamic(FlxMatrix&, const std::vector<rt::Dynamic>&)>(
                 [](FlxMatrix& m, const std::vector<rt::Dynamic>&) { return rt::Dynamic(m.rotateByNegative90().self<FlxMatrix>()); }));
    c.method("rotateByPositive90",
             std::function<rt::Dynamic(FlxMatrix&, const std::vector<rt::Dynamic>&)>(
                 [](FlxMatrix& m, const std::vector<rt::Dynamic>&) { return rt::Dynamic(m.rotateByPositive90().self<FlxMatrix>()); }));
    c.method("rotateWithTrig", std::function<rt::Dynamic(FlxMatrix&, const std::vector<rt::Dynamic>&)>(
                                   [](FlxMatrix& m, const std::vector<rt::Dynamic>& args) {
                                       // An argument left out reads as 0.
                                       double cos = args.size() > 0 ? args[0].asFloat() : 0, sin = args.size() > 1 ? args[1].asFloat() : 0;
                                       return rt::Dynamic(m.rotateWithTrig(cos, sin).self<FlxMatrix>());
                                   }));
    RT_METHOD(c, transformX);
    RT_METHOD(c, transformY);
}
