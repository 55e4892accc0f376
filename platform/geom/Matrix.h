#pragma once
// A mutable 2D affine transform (x' = a·x + c·y + tx, y' = b·x + d·y + ty), shared by
// reference between the engine and the drawing calls; translate, scale, rotate and concat
// apply after the transform already held.
#include <string>

#include "runtime/Reflect.h"

namespace platform::geom {

class Point;

// The arithmetic of Matrix::concatValues on any six values named a, b, c, d, tx, ty: a draw
// composes its placement in locals with it and stores the result once, with the very same
// rounding as the matrix's own steps.
template <class M>
inline void concatValuesOf(M& m, double ma, double mb, double mc, double md, double mtx, double mty) {
    double na = m.a * ma + m.b * mc;
    double nb = m.a * mb + m.b * md;
    double nc = m.c * ma + m.d * mc;
    double nd = m.c * mb + m.d * md;
    double ntx = m.tx * ma + m.ty * mc + mtx;
    double nty = m.tx * mb + m.ty * md + mty;
    m.a = na, m.b = nb, m.c = nc, m.d = nd, m.tx = ntx, m.ty = nty;
}

class Matrix : public rt::Object {
    RT_CLASS(Matrix)
public:
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    void construct(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0);

    rt::Ref<Matrix> clone() const;
    // This transform followed by `other`.
    void concat(const rt::Ref<Matrix>& other);
    void concatValues(double ma, double mb, double mc, double md, double mtx, double mty) {
        concatValuesOf(*this, ma, mb, mc, md, mtx, mty);
    }
    void copyFrom(const rt::Ref<Matrix>& other);
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);
    // The box a gradient's unit span (−819.2 … 819.2) is mapped onto.
    void createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);
    rt::Ref<Point> deltaTransformPoint(const rt::Ref<Point>& point) const;
    bool equals(const rt::Ref<Matrix>& other) const;
    void identity();
    // A singular matrix cannot be undone: it becomes a zero scale with its translation negated.
    void invert();
    double determinant() const { return a * d - b * c; }
    void rotate(double radians);
    // Inline: every sprite's draw places its matrix with these.
    void scale(double sx, double sy) { concatValues(sx, 0, 0, sy, 0, 0); }
    void setTo(double a_, double b_, double c_, double d_, double tx_, double ty_) { a = a_, b = b_, c = c_, d = d_, tx = tx_, ty = ty_; }
    rt::Ref<Point> transformPoint(const rt::Ref<Point>& point) const;
    void translate(double dx, double dy) { tx += dx, ty += dy; }
    std::string toString() override;

    double mapX(double x, double y) const { return a * x + c * y + tx; }
    double mapY(double x, double y) const { return b * x + d * y + ty; }
};

}  // namespace platform::geom
