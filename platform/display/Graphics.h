#pragma once
// The vector drawing of a shape or sprite, kept as a list of recorded commands that is
// replayed whenever the content is drawn: in software into a bitmap, or by the GPU renderer.
// Fills are closed and painted with the even-odd rule when the next fill starts, at endFill,
// or at the end of the list; lines are painted over their fill.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/GraphicsCommand.h"
#include "platform/display/IBitmapDrawable.h"
#include "runtime/Reflect.h"

namespace platform::geom {
class Matrix;
}

namespace platform::display {

class Graphics : public rt::Object, public IBitmapDrawable {
    RT_CLASS(Graphics)
public:
    void construct();

    void beginFill(uint32_t color = 0, double alpha = 1);
    // Colours, alphas and ratios are used up to the shortest of the three lists.
    void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                           const std::vector<double>& ratios, const rt::Ref<geom::Matrix>& matrix = nullptr,
                           SpreadMethod spreadMethod = SpreadMethod::PAD,
                           InterpolationMethod interpolationMethod = InterpolationMethod::RGB, double focalPointRatio = 0);
    void beginBitmapFill(const rt::Ref<BitmapData>& bitmap, const rt::Ref<geom::Matrix>& matrix = nullptr, bool repeat = true,
                         bool smooth = false);
    // A shader that can snapshot itself (GraphicsShaderSnapshot) is copied now; any other
    // object is kept as it is.
    void beginShaderFill(const rt::Ref<rt::Object>& shader, const rt::Ref<geom::Matrix>& matrix = nullptr);
    void endFill();
    // No thickness (NaN) turns lines off.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0, double alpha = 1,
                   bool pixelHinting = false, LineScaleMode scaleMode = LineScaleMode::NORMAL, std::optional<CapsStyle> caps = std::nullopt,
                   std::optional<JointStyle> joints = std::nullopt, double miterLimit = 3);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double control1X, double control1Y, double control2X, double control2Y, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // ellipseHeight NaN: the same as ellipseWidth. The sizes are corner diameters.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    // Corner radii, each clamped to half the shorter side.
    void drawRoundRectComplex(double x, double y, double width, double height, double topLeftRadius, double topRightRadius,
                              double bottomLeftRadius, double bottomRightRadius);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawTriangles(const std::vector<double>& vertices, const std::vector<rt::Int>& indices = {},
                       const std::vector<double>& uvtData = {}, TriangleCulling culling = TriangleCulling::NONE);
    void drawQuads(const std::vector<double>& rects, const std::vector<rt::Int>& indices = {}, const std::vector<double>& transforms = {});
    // The same, recording the arrays by reference instead of copying them: their owner leaves
    // them unchanged until this list is cleared (RecordedValues::sharedWith).
    void drawQuads(RecordedValues<double> rects, RecordedValues<rt::Int> indices, RecordedValues<double> transforms);
    void drawTriangles(RecordedValues<double> vertices, RecordedValues<rt::Int> indices, RecordedValues<double> uvtData,
                       TriangleCulling culling = TriangleCulling::NONE);
    void overrideBlendMode(std::optional<BlendMode> blendMode);
    void clear();

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    // Room for `count` commands: a canvas redrawn every frame keeps it across its clears.
    void reserveCommands(size_t count) { commands_.reserve(count); }
    // Bumped by every recorded change, for renderers that cache the drawn result.
    uint64_t version() const { return version_; }
    // The extent of everything drawn, in the shape's own space, lines included; false when empty.
    bool bounds(double& x0, double& y0, double& x1, double& y1) const;

    void drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) override;

private:
    void record(GraphicsCommand::Kind kind);
    // A copy of `values` in an array of this list's own, reusing one a cleared command let go.
    template <class T>
    RecordedValues<T> copyOf(const std::vector<T>& values);
    // Keeps the arrays of the commands being cleared that nothing else holds, for copyOf.
    void keepSpareArrays();
    std::vector<GraphicsCommand> commands_;
    std::vector<std::shared_ptr<std::vector<double>>> spareNumbers_;
    std::vector<std::shared_ptr<std::vector<rt::Int>>> spareIndices_;
    uint64_t version_ = 0;
};

}  // namespace platform::display
