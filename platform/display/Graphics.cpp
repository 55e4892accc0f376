/*
 * Builds a list of drawing commands without painting: record() appends one and raises version_.
 * Calls that can be expressed by another are passed on, so circles are recorded as ellipses and
 * both round-rectangle calls share one command. Array arguments are copied into arrays that
 * clear() takes back from the old commands and copyOf fills again, so a list rebuilt often reuses
 * its memory. bounds() walks the same list for its extent, which drawIntoBitmap uses to size its
 * layer. The end registers the enums and the class.
 */
#include "platform/display/Graphics.h"

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsGeometry.h"
#include "platform/display/GraphicsShaderSnapshot.h"
#include "platform/geom/Matrix.h"

namespace platform::display {

namespace {
// Copies the six numbers out, so a later change to the Matrix object leaves the recorded command
// alone. Null gives the default Affine, the identity.
Affine affineOf(const rt::Ref<geom::Matrix>& m) { return m ? Affine{m->a, m->b, m->c, m->d, m->tx, m->ty} : Affine{}; }
}  // namespace

void Graphics::construct() {}

// Every change to the list goes through here or through clear(), and both raise version_, so a
// renderer that cached a result can tell from the number that it is stale.
void Graphics::record(GraphicsCommand::Kind kind) {
    commands_.push_back(GraphicsCommand{std::move(kind)});
    ++version_;
}

void Graphics::beginFill(uint32_t color, double alpha) { record(GraphicsCommand::BeginFill{color & 0xFFFFFF, alpha}); }

void Graphics::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                                 const std::vector<double>& ratios, const rt::Ref<geom::Matrix>& matrix, SpreadMethod spreadMethod,
                                 InterpolationMethod interpolationMethod, double focalPointRatio) {
    // Cutting to the shortest list gives the three recorded lists one length, which the replay
    // counts on: it loops over the colours and indexes alphas and ratios without a check. With 3
    // colours, 2 alphas and 3 ratios, 2 stops are kept.
    size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    GraphicsCommand::BeginGradientFill fill{type, {}, {}, {}, affineOf(matrix), spreadMethod, interpolationMethod, focalPointRatio};
    for (size_t i = 0; i < n; ++i) {
        fill.colors.push_back(colors[i] & 0xFFFFFF);
        fill.alphas.push_back(alphas[i]);
        fill.ratios.push_back(ratios[i]);
    }
    record(std::move(fill));
}

void Graphics::beginBitmapFill(const rt::Ref<BitmapData>& bitmap, const rt::Ref<geom::Matrix>& matrix, bool repeat, bool smooth) {
    // Holds a reference, not a copy of the pixels: the software replay reads them when it draws,
    // so later changes to the bitmap show then, while version_ stays as it was.
    record(GraphicsCommand::BeginBitmapFill{bitmap, affineOf(matrix), repeat, smooth});
}

void Graphics::beginShaderFill(const rt::Ref<rt::Object>& shader, const rt::Ref<geom::Matrix>& matrix) {
    GraphicsCommand::BeginShaderFill fill{shader, nullptr, affineOf(matrix)};
    if (auto* snapshot = dynamic_cast<GraphicsShaderSnapshot*>(shader.get())) {
        fill.shader = snapshot->snapshotForFill();
        fill.bitmap = snapshot->fillBitmap();
    }
    record(std::move(fill));
}

void Graphics::endFill() { record(GraphicsCommand::EndFill{}); }

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting, LineScaleMode scaleMode,
                         std::optional<CapsStyle> caps, std::optional<JointStyle> joints, double miterLimit) {
    record(GraphicsCommand::LineStyle{thickness, color & 0xFFFFFF, alpha, pixelHinting, scaleMode, caps.value_or(CapsStyle::ROUND),
                                      joints.value_or(JointStyle::ROUND), miterLimit});
}

void Graphics::moveTo(double x, double y) { record(GraphicsCommand::MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { record(GraphicsCommand::LineTo{x, y}); }

void Graphics::curveTo(double cx, double cy, double ax, double ay) { record(GraphicsCommand::CurveTo{cx, cy, ax, ay}); }

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    record(GraphicsCommand::CubicCurveTo{c1x, c1y, c2x, c2y, ax, ay});
}

void Graphics::drawRect(double x, double y, double width, double height) { record(GraphicsCommand::DrawRect{x, y, width, height}); }

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight) {
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    // One radius per corner is enough for the replay; elliptic corners use their mean.
    double r = (ellipseWidth + ellipseHeight) / 4;
    // The sizes are diameters, hence the division by 4: 20 and 10 are radii of 10 and 5, whose
    // mean is 7.5. If both are NaN, the radius stays NaN and becomes 0 in the next method.
    drawRoundRectComplex(x, y, width, height, r, r, r, r);
}

void Graphics::drawRoundRectComplex(double x, double y, double width, double height, double tl, double tr, double bl, double br) {
    // Taking the maximum with 0 keeps the limit a valid upper bound for std::clamp even when a
    // size is NaN. A 100 by 30 rectangle has the limit 15, so a radius of 40 is recorded as 15.
    double limit = std::max(0.0, std::min(std::fabs(width), std::fabs(height)) / 2);
    auto clampRadius = [&](double r) { return std::isnan(r) ? 0.0 : std::clamp(r, 0.0, limit); };
    record(GraphicsCommand::DrawRoundRect{x, y, width, height, clampRadius(tl), clampRadius(tr), clampRadius(bl), clampRadius(br)});
}

void Graphics::drawCircle(double x, double y, double radius) { drawEllipse(x - radius, y - radius, radius * 2, radius * 2); }

void Graphics::drawEllipse(double x, double y, double width, double height) { record(GraphicsCommand::DrawEllipse{x, y, width, height}); }

void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<rt::Int>& indices, const std::vector<double>& uvtData,
                             TriangleCulling culling) {
    record(GraphicsCommand::DrawTriangles{copyOf(vertices), copyOf(indices), copyOf(uvtData), culling});
}

void Graphics::drawTriangles(RecordedValues<double> vertices, RecordedValues<rt::Int> indices, RecordedValues<double> uvtData,
                             TriangleCulling culling) {
    record(GraphicsCommand::DrawTriangles{std::move(vertices), std::move(indices), std::move(uvtData), culling});
}

void Graphics::drawQuads(const std::vector<double>& rects, const std::vector<rt::Int>& indices, const std::vector<double>& transforms) {
    record(GraphicsCommand::DrawQuads{copyOf(rects), copyOf(indices), copyOf(transforms)});
}

void Graphics::drawQuads(RecordedValues<double> rects, RecordedValues<rt::Int> indices, RecordedValues<double> transforms) {
    record(GraphicsCommand::DrawQuads{std::move(rects), std::move(indices), std::move(transforms)});
}

template <class T>
RecordedValues<T> Graphics::copyOf(const std::vector<T>& values) {
    // An empty list needs no array: a RecordedValues without one reads as size 0, and the spare
    // arrays are left for lists with numbers.
    if (values.empty()) return {};
    auto& spare = [this]() -> auto& {
        if constexpr (std::is_same_v<T, double>)
            return spareNumbers_;
        else
            return spareIndices_;
    }
    ();
    std::shared_ptr<std::vector<T>> array;
    if (spare.empty()) {
        array = std::make_shared<std::vector<T>>(values);
    } else {
        array = std::move(spare.back());
        spare.pop_back();
        array->assign(values.begin(), values.end());
    }
    return RecordedValues<T>(std::move(array), true);
}

void Graphics::keepSpareArrays() {
    auto keep = [](auto& values, auto& spare) {
        // An array still referenced elsewhere, such as by a copied command, must not be refilled,
        // so only the sole reference to an own array qualifies.
        if (!values.own_ || values.values_.use_count() != 1) return;
        using Array = typename std::decay_t<decltype(*values.values_)>;
        // Casting away const is allowed because own arrays are created non-const in copyOf. The
        // move leaves the command reading as empty until clear() drops it.
        spare.push_back(std::const_pointer_cast<Array>(std::move(values.values_)));
    };
    for (auto& command : commands_) {
        if (auto* q = std::get_if<GraphicsCommand::DrawQuads>(&command.kind)) {
            keep(q->rects, spareNumbers_);
            keep(q->indices, spareIndices_);
            keep(q->transforms, spareNumbers_);
        } else if (auto* t = std::get_if<GraphicsCommand::DrawTriangles>(&command.kind)) {
            keep(t->vertices, spareNumbers_);
            keep(t->indices, spareIndices_);
            keep(t->uvtData, spareNumbers_);
        }
    }
}

void Graphics::overrideBlendMode(std::optional<BlendMode> blendMode) { record(GraphicsCommand::OverrideBlendMode{blendMode}); }

void Graphics::clear() {
    // Must come before commands_.clear(), which would destroy the arrays. version_ goes on
    // counting instead of restarting, so an emptied list does not pass for an earlier state.
    keepSpareArrays();
    commands_.clear();
    ++version_;
}

bool Graphics::bounds(double& x0, double& y0, double& x1, double& y1) const {
    // Starts inside out, so the first finite point sets all four sides. If none comes, x0 stays
    // above x1 and the result is false.
    x0 = y0 = std::numeric_limits<double>::infinity();
    x1 = y1 = -std::numeric_limits<double>::infinity();
    double lineWidth = 0;
    bool lines = false;
    // Widens by the line in force at this point of the list, so a style set later does not affect
    // shapes recorded before it.
    auto add = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        double p = lines ? lineWidth : 0;
        x0 = std::min(x0, x - p);
        y0 = std::min(y0, y - p);
        x1 = std::max(x1, x + p);
        y1 = std::max(y1, y + p);
    };
    for (const auto& command : commands_) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, GraphicsCommand::LineStyle>) {
                    // The padding is the full thickness, at least 1, times the miter limit, at
                    // least 1. Thickness 4 with limit 3 pads each side by 12, and thickness 0 by
                    // 3.
                    lines = !std::isnan(c.thickness);
                    // Miter joints can reach further than half the width.
                    lineWidth = lines ? std::max(1.0, c.thickness) * std::max(1.0, c.miterLimit) : 0;
                } else if constexpr (std::is_same_v<T, GraphicsCommand::MoveTo> || std::is_same_v<T, GraphicsCommand::LineTo>) {
                    add(c.x, c.y);
                } else if constexpr (std::is_same_v<T, GraphicsCommand::CurveTo>) {
                    // Control points are included because a Bézier curve stays within the hull of
                    // its points; the box may be larger than the curve but not smaller.
                    add(c.controlX, c.controlY);
                    add(c.anchorX, c.anchorY);
                } else if constexpr (std::is_same_v<T, GraphicsCommand::CubicCurveTo>) {
                    add(c.control1X, c.control1Y);
                    add(c.control2X, c.control2Y);
                    add(c.anchorX, c.anchorY);
                } else if constexpr (std::is_same_v<T, GraphicsCommand::DrawRect> || std::is_same_v<T, GraphicsCommand::DrawEllipse> ||
                                     std::is_same_v<T, GraphicsCommand::DrawRoundRect>) {
                    add(c.x, c.y);
                    add(c.x + c.width, c.y + c.height);
                } else if constexpr (std::is_same_v<T, GraphicsCommand::DrawTriangles>) {
                    for (size_t i = 0; i + 1 < c.vertices.size(); i += 2) add(c.vertices[i], c.vertices[i + 1]);
                } else if constexpr (std::is_same_v<T, GraphicsCommand::DrawQuads>) {
                    // Only the quads the back ends draw.
                    forEachQuad(c, [&](const QuadEntry& quad) {
                        const Affine& m = quad.transform;
                        double w = quad.width, h = quad.height;
                        for (auto [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) add(m.mapX(u, v), m.mapY(u, v));
                    });
                }
            },
            command.kind);
    }
    return x0 <= x1 && y0 <= y1;
}

}  // namespace platform::display

RT_REGISTER_ENUM(platform::display::GradientType)
RT_REGISTER_ENUM(platform::display::SpreadMethod)
RT_REGISTER_ENUM(platform::display::InterpolationMethod)
RT_REGISTER_ENUM(platform::display::LineScaleMode)
RT_REGISTER_ENUM(platform::display::CapsStyle)
RT_REGISTER_ENUM(platform::display::JointStyle)
RT_REGISTER_ENUM(platform::display::TriangleCulling)

using platform::display::Graphics;
// Of the drawing calls, beginShaderFill, drawTriangles, drawQuads and overrideBlendMode are not
// registered here.
RT_REGISTER(platform::display::Graphics, "platform.display.Graphics", rt::Object) {
    RT_METHOD(c, beginFill);
    RT_METHOD(c, beginGradientFill);
    RT_METHOD(c, lineStyle);
    RT_METHOD(c, beginBitmapFill);
    RT_METHOD(c, endFill);
    RT_METHOD(c, moveTo);
    RT_METHOD(c, lineTo);
    RT_METHOD(c, curveTo);
    RT_METHOD(c, cubicCurveTo);
    RT_METHOD(c, drawRect);
    RT_METHOD(c, drawRoundRect);
    RT_METHOD(c, drawRoundRectComplex);
    RT_METHOD(c, drawCircle);
    RT_METHOD(c, drawEllipse);
    RT_METHOD(c, clear);
}
