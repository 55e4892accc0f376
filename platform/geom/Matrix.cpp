/*
 * Builds, combines and undoes 2D affine transforms held as six doubles. Methods that change the
 * matrix work in place, mostly through setTo or concatValues, while clone and the point methods
 * return new objects. A null matrix argument is ignored, and equals answers false for it.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

#include "platform/geom/Point.h"
#include "runtime/Num.h"

namespace platform::geom {

void Matrix::construct(double a_, double b_, double c_, double d_, double tx_, double ty_) { setTo(a_, b_, c_, d_, tx_, ty_); }

rt::Ref<Matrix> Matrix::clone() const { return rt::make<Matrix>(a, b, c, d, tx, ty); }

void Matrix::concat(const rt::Ref<Matrix>& m) {
    // The six values are passed as copies, so a matrix can be joined to itself.
    if (m) concatValues(m->a, m->b, m->c, m->d, m->tx, m->ty);
}

void Matrix::copyFrom(const rt::Ref<Matrix>& m) {
    if (m) setTo(m->a, m->b, m->c, m->d, m->tx, m->ty);
}

// The same result as rotating an identity matrix first and scaling it afterwards, then setting the
// translation.
void Matrix::createBox(double sx, double sy, double rotation, double tx_, double ty_) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    setTo(cs * sx, sn * sy, -sn * sx, cs * sy, tx_, ty_);
}

void Matrix::createGradientBox(double width, double height, double rotation, double tx_, double ty_) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    // The unit span is 1638.4 wide, centred on 0. For width 200 and no rotation, −819.2 maps to
    // −100 and the added width / 2 moves it to tx.
    double sx = width / 1638.4, sy = height / 1638.4;
    setTo(cs * sx, sn * sy, -sn * sx, cs * sy, tx_ + width / 2, ty_ + height / 2);
}

// Leaves the translation out, as suits a distance or direction; a null point gives (0, 0).
rt::Ref<Point> Matrix::deltaTransformPoint(const rt::Ref<Point>& p) const {
    if (!p) return rt::make<Point>();
    return rt::make<Point>(a * p->x + c * p->y, b * p->x + d * p->y);
}

// Exact comparison, so two matrices that differ by rounding alone are unequal.
bool Matrix::equals(const rt::Ref<Matrix>& m) const {
    return m && m->a == a && m->b == b && m->c == c && m->d == d && m->tx == tx && m->ty == ty;
}

void Matrix::identity() { setTo(1, 0, 0, 1, 0, 0); }

void Matrix::invert() {
    double det = determinant();
    if (det == 0) {
        setTo(0, 0, 0, 0, -tx, -ty);
        return;
    }
    double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
    // The new translation is the old one sent through the inverted linear part and negated. A
    // scale of 2 with tx 10 becomes a scale of 0.5 with tx −5, so 30 goes back to 10.
    double ntx = -(na * tx + nc * ty), nty = -(nb * tx + nd * ty);
    setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    concatValues(cs, sn, -sn, cs, 0, 0);
}

rt::Ref<Point> Matrix::transformPoint(const rt::Ref<Point>& p) const {
    // A null point counts as the origin, which lands on the translation.
    if (!p) return rt::make<Point>(tx, ty);
    return rt::make<Point>(mapX(p->x, p->y), mapY(p->x, p->y));
}

std::string Matrix::toString() {
    using rt::num::format;
    return "(a=" + format(a) + ", b=" + format(b) + ", c=" + format(c) + ", d=" + format(d) + ", tx=" + format(tx) + ", ty=" + format(ty) +
           ")";
}

}  // namespace platform::geom

using platform::geom::Matrix;
RT_REGISTER(platform::geom::Matrix, "platform.geom.Matrix", rt::Object) {
    RT_FIELD(c, a);
    RT_FIELD(c, b);
    RT_FIELD(c, c);
    RT_FIELD(c, d);
    RT_FIELD(c, tx);
    RT_FIELD(c, ty);
    RT_METHOD(c, clone);
    RT_METHOD(c, concat);
    RT_METHOD(c, copyFrom);
    RT_METHOD(c, createBox);
    RT_METHOD(c, createGradientBox);
    RT_METHOD(c, deltaTransformPoint);
    RT_METHOD(c, equals);
    RT_METHOD(c, identity);
    RT_METHOD(c, invert);
    RT_METHOD(c, rotate);
    RT_METHOD(c, scale);
    RT_METHOD(c, setTo);
    RT_METHOD(c, transformPoint);
    RT_METHOD(c, translate);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        // Missing or null arguments fall back to the identity matrix's values.
        auto arg = [&](size_t i, double def) { return i < v.size() && !v[i].isNull() ? v[i].asFloat() : def; };
        return rt::make<Matrix>(arg(0, 1), arg(1, 0), arg(2, 0), arg(3, 1), arg(4, 0), arg(5, 0));
    });
}
