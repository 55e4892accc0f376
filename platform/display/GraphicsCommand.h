#pragma once
// One recorded vector drawing call. The command list is what a Graphics object is: software
// drawing replays it with Cairo, the GPU renderer replays the same list.
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "platform/display/Affine.h"
#include "platform/display/BlendMode.h"
#include "platform/display/GraphicsStyles.h"
#include "runtime/Ref.h"

namespace rt {
class Object;
}

namespace platform::display {

class BitmapData;

struct GraphicsCommand {
    struct BeginFill { uint32_t rgb; double alpha; };
    struct BeginGradientFill {
        GradientType type;
        std::vector<uint32_t> colors;  // RGB
        std::vector<double> alphas;
        std::vector<double> ratios;    // 0 … 255
        Affine matrix;                 // gradient box: the span −819.2 … 819.2 onto the shape
        SpreadMethod spread;
        InterpolationMethod interpolation;
        double focalPointRatio;
    };
    struct BeginBitmapFill { rt::Ref<BitmapData> bitmap; Affine matrix; bool repeat; bool smooth; };
    struct BeginShaderFill { rt::Ref<rt::Object> shader; rt::Ref<BitmapData> bitmap; Affine matrix; };
    struct EndFill {};
    // thickness NaN: no line. 0: the thinnest line the target shows (one pixel).
    struct LineStyle {
        double thickness;
        uint32_t rgb;
        double alpha;
        bool pixelHinting;
        LineScaleMode scaleMode;
        CapsStyle caps;
        JointStyle joints;
        double miterLimit;
    };
    struct MoveTo { double x, y; };
    struct LineTo { double x, y; };
    struct CurveTo { double controlX, controlY, anchorX, anchorY; };
    struct CubicCurveTo { double control1X, control1Y, control2X, control2Y, anchorX, anchorY; };
    struct DrawRect { double x, y, width, height; };
    struct DrawRoundRect { double x, y, width, height, topLeft, topRight, bottomLeft, bottomRight; };  // corner radii
    struct DrawEllipse { double x, y, width, height; };  // bounding box
    struct DrawTriangles {
        std::vector<double> vertices;
        std::vector<int32_t> indices;  // empty: consecutive triples
        std::vector<double> uvtData;    // empty, or u v (t) per vertex in 0 … 1 of the fill bitmap
        TriangleCulling culling;
    };
    struct DrawQuads {
        std::vector<double> rects;         // x y w h per rectangle, in fill-bitmap pixels
        std::vector<int32_t> indices;      // empty: one quad per rectangle
        std::vector<double> transforms;    // a b c d tx ty per quad (or tx ty), empty: identity
    };
    struct OverrideBlendMode { std::optional<BlendMode> blend; };

    using Kind = std::variant<BeginFill, BeginGradientFill, BeginBitmapFill, BeginShaderFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo,
                              CubicCurveTo, DrawRect, DrawRoundRect, DrawEllipse, DrawTriangles, DrawQuads, OverrideBlendMode>;
    Kind kind;
};

}  // namespace platform::display
