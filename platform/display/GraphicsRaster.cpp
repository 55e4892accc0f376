// Software replay of a Graphics command list with Cairo, into a premultiplied layer that is
// then blended onto the straight target bitmap.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/GraphicsGeometry.h"
#include "platform/display/PixelBlendRows.h"

namespace platform::display {

namespace {

using C = GraphicsCommand;

// One path step in the shape's own space. MOVE and LINE use p[0] and p[1], CUBIC uses all six as
// two control points and the end point, and CLOSE uses none.
struct PathOp {
    enum Kind { MOVE, LINE, CUBIC, CLOSE } kind;
    double p[6];
};

struct Stroke {
    C::LineStyle style;
    std::vector<PathOp> ops;
};

cairo_matrix_t cairoMatrix(const Affine& m) {
    cairo_matrix_t out;
    cairo_matrix_init(&out, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return out;
}

// The standard sRGB curve and its inverse, for channels in 0 … 1. They serve to blend gradients in
// linear light: 0.5 becomes about 0.214.
double srgbToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double linearToSrgb(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// A Cairo surface over a bitmap's pixels, premultiplied; lives as long as the replay.
struct BitmapSurface {
    // Cairo draws from this memory without copying it, so it must not be resized while `surface`
    // exists. The destructor body releases the surface before the vector is freed.
    std::vector<uint32_t> pixels;
    cairo_surface_t* surface = nullptr;
    ~BitmapSurface() {
        if (surface) cairo_surface_destroy(surface);
    }
};

// Turns commands into painted output. Path steps pile up in fillOps_ and strokes_ until flush()
// paints them, fill first and lines over it; a new fill, endFill, a blend change and the end of
// the list each cause a flush. Triangles and quads skip this and are painted as they come. The
// context is borrowed, and `device` maps shape space to its pixels.
class Replay {
public:
    Replay(cairo_t* cr, const Affine& device) : cr_(cr), device_(device) {}

    void run(const std::vector<GraphicsCommand>& commands, const std::function<void(std::optional<BlendMode>)>& onBlendChange) {
        for (const auto& command : commands) std::visit([&](const auto& c) { handle(c, onBlendChange); }, command.kind);
        flush();
    }

    // Paints what was collected and starts afresh. The fill, the line style and the pen carry
    // over, so drawing can go on after a blend change without setting them again.
    void flush() {
        if (fill_ && !fillOps_.empty()) paintFill();
        for (auto& stroke : strokes_) paintStroke(stroke);
        fillOps_.clear();
        strokes_.clear();
        // A stroke must be waiting for an active line, because add() and shape() append to the
        // last one and drop the step when there is none.
        if (lineActive_) strokes_.push_back(Stroke{line_, {}});
        startedFill_ = false;
    }

private:
    using Fill = std::variant<C::BeginFill, C::BeginGradientFill, C::BeginBitmapFill, C::BeginShaderFill>;

    // The branch is chosen by type at compile time. A path or shape command with a coordinate or
    // size that is not finite is ignored as a whole, so the pen stays where it was.
    template <class T>
    void handle(const T& c, const std::function<void(std::optional<BlendMode>)>& onBlendChange) {
        if constexpr (std::is_same_v<T, C::BeginFill> || std::is_same_v<T, C::BeginGradientFill> || std::is_same_v<T, C::BeginBitmapFill> ||
                      std::is_same_v<T, C::BeginShaderFill>) {
            // The path collected so far belongs to the previous fill and has to be painted with it
            // before fill_ changes.
            flush();
            fill_ = Fill{c};
        } else if constexpr (std::is_same_v<T, C::EndFill>) {
            flush();
            fill_.reset();
        } else if constexpr (std::is_same_v<T, C::LineStyle>) {
            // No flush here: a line style may change in the middle of a fill, and flushing would
            // split its outline into separately filled pieces.
            lineActive_ = !std::isnan(c.thickness);
            line_ = c;
            if (lineActive_) {
                strokes_.push_back(Stroke{c, {}});
                // The new line starts at the pen, so a lineTo right after lineStyle joins on to
                // what was drawn before.
                strokes_.back().ops.push_back({PathOp::MOVE, {penX_, penY_}});
            } else {
                strokes_.push_back(Stroke{c, {}});  // ends the previous line's path
            }
        } else if constexpr (std::is_same_v<T, C::MoveTo>) {
            if (!allFinite({c.x, c.y})) return;
            penX_ = c.x;
            penY_ = c.y;
            add({PathOp::MOVE, {c.x, c.y}});
        } else if constexpr (std::is_same_v<T, C::LineTo>) {
            if (!allFinite({c.x, c.y})) return;
            // Must run before the pen is updated, as it starts the fill's path at the old
            // position.
            begin();
            penX_ = c.x;
            penY_ = c.y;
            add({PathOp::LINE, {c.x, c.y}});
        } else if constexpr (std::is_same_v<T, C::CurveTo>) {
            if (!allFinite({c.controlX, c.controlY, c.anchorX, c.anchorY})) return;
            begin();
            // The quadratic as a cubic with its control points two thirds of the way out.
            double c1x = penX_ + 2.0 / 3 * (c.controlX - penX_), c1y = penY_ + 2.0 / 3 * (c.controlY - penY_);
            // On one axis, a pen at 0, a control point at 30 and an anchor at 60 give the cubic
            // control points 20 and 40.
            double c2x = c.anchorX + 2.0 / 3 * (c.controlX - c.anchorX), c2y = c.anchorY + 2.0 / 3 * (c.controlY - c.anchorY);
            add({PathOp::CUBIC, {c1x, c1y, c2x, c2y, c.anchorX, c.anchorY}});
            penX_ = c.anchorX;
            penY_ = c.anchorY;
        } else if constexpr (std::is_same_v<T, C::CubicCurveTo>) {
            if (!allFinite({c.control1X, c.control1Y, c.control2X, c.control2Y, c.anchorX, c.anchorY})) return;
            begin();
            add({PathOp::CUBIC, {c.control1X, c.control1Y, c.control2X, c.control2Y, c.anchorX, c.anchorY}});
            penX_ = c.anchorX;
            penY_ = c.anchorY;
        } else if constexpr (std::is_same_v<T, C::DrawRect>) {
            if (!allFinite({c.x, c.y, c.width, c.height})) return;
            shape({{PathOp::MOVE, {c.x, c.y}},
                   {PathOp::LINE, {c.x + c.width, c.y}},
                   {PathOp::LINE, {c.x + c.width, c.y + c.height}},
                   {PathOp::LINE, {c.x, c.y + c.height}},
                   {PathOp::CLOSE, {}}},
                  c.x, c.y);
        } else if constexpr (std::is_same_v<T, C::DrawEllipse>) {
            if (!allFinite({c.x, c.y, c.width, c.height})) return;
            shape(ellipse(c.x, c.y, c.width, c.height), c.x + c.width, c.y + c.height / 2);
        } else if constexpr (std::is_same_v<T, C::DrawRoundRect>) {
            if (!allFinite({c.x, c.y, c.width, c.height})) return;
            shape(roundRect(c), c.x + c.width, c.y + c.height - c.bottomRight);
        } else if constexpr (std::is_same_v<T, C::DrawTriangles>) {
            paintTriangles(c);
        } else if constexpr (std::is_same_v<T, C::DrawQuads>) {
            paintQuads(c);
        } else if constexpr (std::is_same_v<T, C::OverrideBlendMode>) {
            // Flushed first, so that everything collected under the old mode is in the layer when
            // the callback composites it.
            flush();
            onBlendChange(c.blend);
        }
    }

    // A fill's first segment starts at the pen.
    void begin() {
        if (fill_ && !startedFill_) {
            fillOps_.push_back({PathOp::MOVE, {penX_, penY_}});
            startedFill_ = true;
        }
    }

    void add(const PathOp& op) {
        // The same step goes to the fill and to the current line, each only if it is active. A
        // MOVE is itself a starting point, so begin() has nothing to add after it.
        if (fill_) {
            if (op.kind == PathOp::MOVE) startedFill_ = true;
            fillOps_.push_back(op);
        }
        if (lineActive_ && !strokes_.empty()) strokes_.back().ops.push_back(op);
    }

    void shape(const std::vector<PathOp>& ops, double endX, double endY) {
        // A whole shape brings its own MOVE, so begin() is not called for it.
        for (const auto& op : ops) {
            if (fill_) fillOps_.push_back(op);
            if (lineActive_ && !strokes_.empty()) strokes_.back().ops.push_back(op);
        }
        startedFill_ = true;
        penX_ = endX;
        penY_ = endY;
    }

    static std::vector<PathOp> ellipse(double x, double y, double w, double h) {
        // Four cubic arcs; k places the control points of a quarter circle.
        const double k = 0.5522847498307936;
        // The path starts at the right-hand middle and goes round through the bottom, left and
        // top. With a width of 200, rx is 100 and the control points lie about 55.2 from the
        // centre line.
        double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
        return {{PathOp::MOVE, {cx + rx, cy}},
                {PathOp::CUBIC, {cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry}},
                {PathOp::CUBIC, {cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy}},
                {PathOp::CUBIC, {cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry}},
                {PathOp::CUBIC, {cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy}},
                {PathOp::CLOSE, {}}};
    }

    static std::vector<PathOp> roundRect(const C::DrawRoundRect& r) {
        // Measured from the corner instead of the arc's centre: for a radius of 10 the control
        // points are about 4.5 from the corner. A radius of 0 collapses the curve onto the corner,
        // leaving it square.
        const double k = 1 - 0.5522847498307936;
        double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
        return {{PathOp::MOVE, {x0 + r.topLeft, y0}},
                {PathOp::LINE, {x1 - r.topRight, y0}},
                {PathOp::CUBIC, {x1 - k * r.topRight, y0, x1, y0 + k * r.topRight, x1, y0 + r.topRight}},
                {PathOp::LINE, {x1, y1 - r.bottomRight}},
                {PathOp::CUBIC, {x1, y1 - k * r.bottomRight, x1 - k * r.bottomRight, y1, x1 - r.bottomRight, y1}},
                {PathOp::LINE, {x0 + r.bottomLeft, y1}},
                {PathOp::CUBIC, {x0 + k * r.bottomLeft, y1, x0, y1 - k * r.bottomLeft, x0, y1 - r.bottomLeft}},
                {PathOp::LINE, {x0, y0 + r.topLeft}},
                {PathOp::CUBIC, {x0, y0 + k * r.topLeft, x0 + k * r.topLeft, y0, x0 + r.topLeft, y0}},
                {PathOp::CLOSE, {}}};
    }

    void tracePath(const std::vector<PathOp>& ops, bool closeSubpaths) {
        cairo_new_path(cr_);
        bool open = false;
        for (const auto& op : ops) {
            switch (op.kind) {
                case PathOp::MOVE:
                    if (open && closeSubpaths) cairo_close_path(cr_);
                    cairo_move_to(cr_, op.p[0], op.p[1]);
                    open = true;
                    break;
                case PathOp::LINE:
                    cairo_line_to(cr_, op.p[0], op.p[1]);
                    break;
                case PathOp::CUBIC:
                    cairo_curve_to(cr_, op.p[0], op.p[1], op.p[2], op.p[3], op.p[4], op.p[5]);
                    break;
                case PathOp::CLOSE:
                    cairo_close_path(cr_);
                    open = false;
                    break;
            }
        }
        if (open && closeSubpaths) cairo_close_path(cr_);
    }

    cairo_surface_t* surfaceOf(const rt::Ref<BitmapData>& bitmap) {
        if (!bitmap || bitmap->disposed() || bitmap->get_width() == 0 || bitmap->get_height() == 0) return nullptr;
        // Converted once per replay, however many quads or triangles use the bitmap. The raw
        // pointer works as a key because the commands hold references to their bitmaps meanwhile.
        auto& cached = surfaces_[bitmap.get()];
        if (cached.surface) return cached.surface;
        int w = bitmap->get_width(), h = bitmap->get_height();
        cached.pixels.assign(bitmap->pixels(), bitmap->pixels() + static_cast<size_t>(w) * h);
        for (auto& p : cached.pixels) {
            // Bitmaps store straight colour and Cairo expects premultiplied. Adding 127 rounds to
            // nearest: alpha 128 turns a channel of 200 into (25600 + 127) / 255 = 100. Opaque
            // pixels are the same either way and are skipped.
            uint32_t a = p >> 24;
            if (a == 255) continue;
            auto pm = [&](int shift) { return ((((p >> shift) & 0xFF) * a) + 127) / 255; };
            p = (a << 24) | (pm(16) << 16) | (pm(8) << 8) | pm(0);
        }
        cached.surface =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(cached.pixels.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
        return cached.surface;
    }

    // Sets the fill's paint as Cairo's source, in the shape's space; false when it paints nothing.
    bool setFillSource(const Fill& fill, const Affine* bitmapToShape = nullptr) {
        // Cairo ties a source to the matrix in force when it is set, so callers set the context's
        // matrix before calling this.
        return std::visit(
            [&](const auto& f) -> bool {
                using T = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<T, C::BeginFill>) {
                    cairo_set_source_rgba(cr_, ((f.rgb >> 16) & 0xFF) / 255.0, ((f.rgb >> 8) & 0xFF) / 255.0, (f.rgb & 0xFF) / 255.0,
                                          std::clamp(std::isnan(f.alpha) ? 0.0 : f.alpha, 0.0, 1.0));
                    return true;
                } else if constexpr (std::is_same_v<T, C::BeginGradientFill>) {
                    return setGradient(f);
                } else {
                    rt::Ref<BitmapData> bitmap;
                    Affine matrix = f.matrix;
                    bool repeat = true, smooth = false;
                    if constexpr (std::is_same_v<T, C::BeginBitmapFill>) {
                        bitmap = f.bitmap;
                        repeat = f.repeat;
                        smooth = f.smooth;
                    } else {
                        bitmap = f.bitmap;
                    }
                    if (bitmapToShape) matrix = *bitmapToShape;
                    cairo_surface_t* surface = surfaceOf(bitmap);
                    if (!surface) return false;
                    // A zero determinant means the matrix squashes the bitmap to a line or a point
                    // and has no inverse for the next step.
                    if (matrix.a * matrix.d - matrix.b * matrix.c == 0) return false;
                    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
                    // A pattern matrix runs from user space to the pattern, the opposite of the
                    // recorded bitmap-to-shape matrix, hence the inverse.
                    cairo_matrix_t m = cairoMatrix(matrix.inverted());
                    cairo_pattern_set_matrix(pattern, &m);
                    cairo_pattern_set_extend(pattern, repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
                    cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
                    cairo_set_source(cr_, pattern);
                    cairo_pattern_destroy(pattern);
                    return true;
                }
            },
            fill);
    }

    bool setGradient(const C::BeginGradientFill& g) {
        if (g.colors.empty()) return false;
        const Affine& gm = g.matrix;
        if (g.colors.size() == 1 || gm.a * gm.d - gm.b * gm.c == 0) {
            // No span to spread over: the last colour covers the shape.
            uint32_t rgb = g.colors.back();
            cairo_set_source_rgba(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                                  std::clamp(g.alphas.back(), 0.0, 1.0));
            return true;
        }
        // Defined in gradient-box units and placed by the matrix below. A radial gradient runs
        // from a point at the focus to the full circle: a focal ratio of 0.5 puts the focus at x =
        // 409.6.
        cairo_pattern_t* pattern = g.type == GradientType::LINEAR
                                       ? cairo_pattern_create_linear(-819.2, 0, 819.2, 0)
                                       : cairo_pattern_create_radial(std::clamp(g.focalPointRatio, -1.0, 1.0) * 819.2, 0, 0, 0, 0, 819.2);
        struct Stop {
            double offset, r, g, b, a;
        };
        std::vector<Stop> stops;
        double last = 0;
        for (size_t i = 0; i < g.colors.size(); ++i) {
            // Ratios must not go backwards; a smaller one is raised to its predecessor.
            double offset = std::clamp(std::isnan(g.ratios[i]) ? 0.0 : g.ratios[i] / 255.0, last, 1.0);
            // Ratios of 0, 204 and 102 give the offsets 0, 0.8 and 0.8.
            last = offset;
            uint32_t rgb = g.colors[i];
            stops.push_back({offset, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                             std::clamp(std::isnan(g.alphas[i]) ? 0.0 : g.alphas[i], 0.0, 1.0)});
        }
        for (size_t i = 0; i < stops.size(); ++i) {
            const Stop& s = stops[i];
            cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.r, s.g, s.b, s.a);
            if (g.interpolation != InterpolationMethod::LINEAR_RGB || i + 1 == stops.size()) continue;
            // Cairo blends stops in sRGB; intermediate stops make the blend follow linear light.
            const Stop& n = stops[i + 1];
            const int steps = 16;
            // k skips 0 and 16, which are the two stops themselves. Half way from black to white
            // the added stop gets about 0.735 instead of 0.5; alpha is blended evenly.
            for (int k = 1; k < steps; ++k) {
                double t = static_cast<double>(k) / steps;
                auto mix = [&](double a, double b) { return linearToSrgb(srgbToLinear(a) + (srgbToLinear(b) - srgbToLinear(a)) * t); };
                cairo_pattern_add_color_stop_rgba(pattern, s.offset + (n.offset - s.offset) * t, mix(s.r, n.r), mix(s.g, n.g),
                                                  mix(s.b, n.b), s.a + (n.a - s.a) * t);
            }
        }
        cairo_matrix_t m = cairoMatrix(gm.inverted());
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, g.spread == SpreadMethod::PAD       ? CAIRO_EXTEND_PAD
                                          : g.spread == SpreadMethod::REFLECT ? CAIRO_EXTEND_REFLECT
                                                                              : CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr_, pattern);
        cairo_pattern_destroy(pattern);
        return true;
    }

    void paintFill() {
        cairo_save(cr_);
        cairo_matrix_t m = cairoMatrix(device_);
        cairo_set_matrix(cr_, &m);
        // Under this rule a rectangle drawn inside another in the same fill leaves a hole.
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        if (setFillSource(*fill_)) {
            tracePath(fillOps_, true);
            cairo_fill(cr_);
        }
        cairo_restore(cr_);
    }

    void paintStroke(const Stroke& stroke) {
        const C::LineStyle& s = stroke.style;
        // A lone MOVE has no segment to draw, and a NaN style only marks where lines were turned
        // off.
        if (std::isnan(s.thickness) || stroke.ops.size() < 2) return;
        // The square root of the determinant is one mean scale for both axes: a transform of 2 by
        // 8 gives 4, so thickness 3 becomes 12 pixels.
        double scale = std::sqrt(std::fabs(device_.a * device_.d - device_.b * device_.c));
        double width = s.scaleMode == LineScaleMode::NONE ? s.thickness : s.thickness * scale;
        if (!(width >= 1)) width = 1;  // thickness 0 and thin scaled lines show as one pixel
        // Hinted and one-pixel lines sit on pixel centres (odd widths) or pixel edges (even).
        bool hint = s.pixelHinting || width <= 1;
        // A width of 1 or 3 is odd: a hinted x of 10.3 then moves to 10.5, so the line covers
        // whole pixels. For a width of 2 it moves to 10.
        bool odd = static_cast<long>(std::lround(width)) % 2 == 1;
        auto place = [&](double x, double y, double& ox, double& oy) {
            ox = device_.mapX(x, y);
            oy = device_.mapY(x, y);
            if (hint) {
                ox = odd ? std::floor(ox) + 0.5 : std::round(ox);
                oy = odd ? std::floor(oy) + 0.5 : std::round(oy);
            }
        };
        cairo_save(cr_);
        // Points are mapped by place() and the path is built in device pixels. A stretched or
        // skewed matrix here would distort the line's width.
        cairo_identity_matrix(cr_);
        cairo_new_path(cr_);
        for (const auto& op : stroke.ops) {
            double x0, y0, x1, y1, x2, y2;
            switch (op.kind) {
                case PathOp::MOVE:
                    place(op.p[0], op.p[1], x0, y0);
                    cairo_move_to(cr_, x0, y0);
                    break;
                case PathOp::LINE:
                    place(op.p[0], op.p[1], x0, y0);
                    cairo_line_to(cr_, x0, y0);
                    break;
                case PathOp::CUBIC:
                    place(op.p[0], op.p[1], x0, y0);
                    place(op.p[2], op.p[3], x1, y1);
                    place(op.p[4], op.p[5], x2, y2);
                    cairo_curve_to(cr_, x0, y0, x1, y1, x2, y2);
                    break;
                case PathOp::CLOSE:
                    cairo_close_path(cr_);
                    break;
            }
        }
        cairo_set_line_width(cr_, width);
        cairo_set_line_cap(cr_, s.caps == CapsStyle::NONE     ? CAIRO_LINE_CAP_BUTT
                                : s.caps == CapsStyle::SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                              : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, s.joints == JointStyle::MITER   ? CAIRO_LINE_JOIN_MITER
                                 : s.joints == JointStyle::BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                                 : CAIRO_LINE_JOIN_ROUND);
        cairo_set_miter_limit(cr_, std::max(1.0, std::isnan(s.miterLimit) ? 3.0 : s.miterLimit));
        cairo_set_source_rgba(cr_, ((s.rgb >> 16) & 0xFF) / 255.0, ((s.rgb >> 8) & 0xFF) / 255.0, (s.rgb & 0xFF) / 255.0,
                              std::clamp(std::isnan(s.alpha) ? 0.0 : s.alpha, 0.0, 1.0));
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    void paintTriangles(const C::DrawTriangles& t) {
        // Without a fill there is nothing to paint; triangles are not outlined, so an active line
        // style has no effect on them.
        if (!fill_) return;
        TriangleUv uv(t);
        const BitmapData* bitmap = nullptr;
        if (auto* f = std::get_if<C::BeginBitmapFill>(&*fill_)) bitmap = f->bitmap.get();
        if (auto* f = std::get_if<C::BeginShaderFill>(&*fill_)) bitmap = f->bitmap.get();
        cairo_save(cr_);
        cairo_matrix_t m = cairoMatrix(device_);
        cairo_set_matrix(cr_, &m);
        // Meshes share edges; without antialiasing they tile with neither seams nor overlaps.
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        forEachTriangle(t, [&](const size_t(&idx)[3]) {
            double x[3], y[3];
            for (int j = 0; j < 3; ++j) {
                x[j] = t.vertices[idx[j] * 2];
                y[j] = t.vertices[idx[j] * 2 + 1];
            }
            if (!allFinite({x[0], y[0], x[1], y[1], x[2], y[2]})) return;
            if (t.culling != TriangleCulling::NONE) {
                // Measured after the device transform, so a mirroring transform swaps which side
                // is culled. A positive cross product is clockwise on screen, where y points down.
                double dx1 = device_.mapX(x[1], y[1]) - device_.mapX(x[0], y[0]), dy1 = device_.mapY(x[1], y[1]) - device_.mapY(x[0], y[0]);
                double dx2 = device_.mapX(x[2], y[2]) - device_.mapX(x[0], y[0]), dy2 = device_.mapY(x[2], y[2]) - device_.mapY(x[0], y[0]);
                double cross = dx1 * dy2 - dy1 * dx2;
                if ((t.culling == TriangleCulling::POSITIVE && cross > 0) || (t.culling == TriangleCulling::NEGATIVE && cross < 0)) return;
            }
            bool painted;
            if (bitmap && uv.present) {
                // The affine map taking the triangle's texture pixels onto its vertices.
                double bw = bitmap->get_width(), bh = bitmap->get_height();
                double u[3], v[3];
                for (int j = 0; j < 3; ++j) {
                    u[j] = uv.u(t, idx[j]) * bw;
                    v[j] = uv.v(t, idx[j]) * bh;
                }
                double du1 = u[1] - u[0], dv1 = v[1] - v[0], du2 = u[2] - u[0], dv2 = v[2] - v[0];
                double det = du1 * dv2 - du2 * dv1;
                // Three texture points on one line fix no map, and the divisions below would give
                // infinities or NaN.
                if (det == 0 || !std::isfinite(det)) return;
                double dx1 = x[1] - x[0], dy1 = y[1] - y[0], dx2 = x[2] - x[0], dy2 = y[2] - y[0];
                Affine map;
                // Solves for the map that sends the three texture points to the three vertices.
                // For texture (0, 0), (64, 0), (0, 64) onto (10, 20), (138, 20), (10, 148), det is
                // 4096, a and d are 128 · 64 / 4096 = 2, b and c are 0, and tx and ty are 10 and
                // 20.
                map.a = (dx1 * dv2 - dx2 * dv1) / det;
                map.c = (dx2 * du1 - dx1 * du2) / det;
                map.b = (dy1 * dv2 - dy2 * dv1) / det;
                map.d = (dy2 * du1 - dy1 * du2) / det;
                map.tx = x[0] - map.a * u[0] - map.c * v[0];
                map.ty = y[0] - map.b * u[0] - map.d * v[0];
                painted = setFillSource(*fill_, &map);
            } else {
                painted = setFillSource(*fill_);
            }
            if (!painted) return;
            cairo_new_path(cr_);
            cairo_move_to(cr_, x[0], y[0]);
            cairo_line_to(cr_, x[1], y[1]);
            cairo_line_to(cr_, x[2], y[2]);
            cairo_close_path(cr_);
            cairo_fill(cr_);
        });
        cairo_restore(cr_);
    }

    void paintQuads(const C::DrawQuads& q) {
        if (!fill_) return;
        bool bitmapFill = std::holds_alternative<C::BeginBitmapFill>(*fill_) || std::holds_alternative<C::BeginShaderFill>(*fill_);
        forEachQuad(q, [&](const QuadEntry& quad) {
            cairo_save(cr_);
            // The quad's transform applies first, then the device's. The rectangle is drawn from
            // (0, 0) in the quad's own space, so its position comes from the transform alone.
            Affine toDevice = device_ * quad.transform;
            cairo_matrix_t m = cairoMatrix(toDevice);
            cairo_set_matrix(cr_, &m);
            // Texture pixel (x + u, y + v) shows at quad corner (u, v).
            Affine texture{1, 0, 0, 1, -quad.x, -quad.y};
            // For a rectangle at x = 32 in the texture, this shift shows texture column 32 at the
            // quad's left edge. Solid and gradient fills have no such shift, and a gradient's
            // matrix is taken in the quad's space.
            if (bitmapFill ? setFillSource(*fill_, &texture) : setFillSource(*fill_)) {
                cairo_rectangle(cr_, 0, 0, quad.width, quad.height);
                cairo_fill(cr_);
            }
            cairo_restore(cr_);
        });
    }

    cairo_t* cr_;
    Affine device_;
    // Empty means that no fill is active and shapes only feed the line.
    std::optional<Fill> fill_;
    std::vector<PathOp> fillOps_;
    bool startedFill_ = false;
    std::vector<Stroke> strokes_;
    C::LineStyle line_{};
    bool lineActive_ = false;
    // The pen in shape space. It starts at the origin and survives flushes.
    double penX_ = 0, penY_ = 0;
    // A map keeps its entries in place, so surfaces and their pixel memory stay valid as more
    // bitmaps are added.
    std::map<const BitmapData*, BitmapSurface> surfaces_;
};

}  // namespace

// Paints into a transparent layer just large enough for the visible part, then hands the layer to
// the target. Nothing happens for an empty list, a disposed target, no finite extent, or an extent
// outside the clip.
void Graphics::drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) {
    if (commands_.empty() || target.disposed()) return;
    double bx0, by0, bx1, by1;
    if (!bounds(bx0, by0, bx1, by1)) return;
    const Affine& m = state.matrix;
    double xs[4] = {m.mapX(bx0, by0), m.mapX(bx1, by0), m.mapX(bx0, by1), m.mapX(bx1, by1)};
    double ys[4] = {m.mapY(bx0, by0), m.mapY(bx1, by0), m.mapY(bx0, by1), m.mapY(bx1, by1)};
    double scale = std::max(1.0, std::sqrt(std::fabs(m.a * m.d - m.b * m.c)));
    double pad = 2 * scale;  // lines measured in shape units grow with the transform
    double minX = *std::min_element(xs, xs + 4) - pad, maxX = *std::max_element(xs, xs + 4) + pad;
    double minY = *std::min_element(ys, ys + 4) - pad, maxY = *std::max_element(ys, ys + 4) + pad;
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) {
        // An extent that is not finite cannot size a layer, so the whole clip area is used.
        minX = state.clipX0;
        minY = state.clipY0;
        maxX = state.clipX1;
        maxY = state.clipY1;
    }
    // Clipped while still double, since converting a huge value to int is undefined. The edges
    // round outwards: within the clip, 3.7 … 41.2 becomes 3 … 42.
    int x0 = static_cast<int>(std::max<double>(state.clipX0, std::floor(minX)));
    int y0 = static_cast<int>(std::max<double>(state.clipY0, std::floor(minY)));
    int x1 = static_cast<int>(std::min<double>(state.clipX1, std::ceil(maxX)));
    int y1 = static_cast<int>(std::min<double>(state.clipY1, std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;
    int w = x1 - x0, h = y1 - y0;

    // Zero is transparent black. Cairo draws straight into this memory, so the vector has to
    // outlive the surface.
    std::vector<uint32_t> layer(static_cast<size_t>(w) * h, 0);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(layer.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(surface);
    BitmapDrawState layerState = state;
    // Hands the layer painted so far to the target, in the blend mode it was painted under.
    auto composite = [&] {
        // Cairo may hold drawing back, so it is flushed before the memory is read; the mark_dirty
        // call below tells it that the memory was then changed directly.
        cairo_surface_flush(surface);
        std::vector<uint32_t> straight(layer);
        pixel::unpremultiplyRow(straight.data(), straight.size());
        target.compositeStraight(straight.data(), w, x0, y0, w, h, layerState);
        // Cleared so that the next blend mode does not put the same pixels on the target again.
        std::fill(layer.begin(), layer.end(), 0);
        cairo_surface_mark_dirty(surface);
    };
    {
        // The added translation puts target pixel (x0, y0) at the layer's (0, 0). The block ends
        // the replay, and with it the bitmap surfaces, before the context is destroyed.
        Replay replay(cr, Affine{1, 0, 0, 1, -static_cast<double>(x0), -static_cast<double>(y0)} * m);
        replay.run(commands_, [&](std::optional<BlendMode> blend) {
            // The layer is handed over under the old mode before the new one is stored. No mode
            // means going back to the caller's.
            composite();
            layerState.blend = blend.value_or(state.blend);
        });
    }
    composite();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace platform::display
