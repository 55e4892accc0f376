#pragma once
// One recorded vector drawing call. The command list is what a Graphics object is: software
// drawing replays it with Cairo, the GPU renderer replays the same list.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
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

// The numbers a recorded command reads: a copy of its own, or an array it shares with the code
// that filled it (a draw batch), which keeps it unchanged for as long as the command is
// recorded. Read like a constant vector.
template <class T>
class RecordedValues {
public:
    using value_type = T;
    using const_iterator = const T*;
    using iterator = const T*;

    RecordedValues() = default;
    // Holds its own values, handed over by the caller (a command written by hand).
    explicit RecordedValues(std::vector<T> values) : values_(std::make_shared<const std::vector<T>>(std::move(values))) {}
    // Shares `values`; `owner` keeps them alive (an aliasing reference to the object holding them).
    static RecordedValues sharedWith(std::shared_ptr<const void> owner, const std::vector<T>& values) {
        return RecordedValues(std::shared_ptr<const std::vector<T>>(std::move(owner), &values), false);
    }

    size_t size() const { return values_ ? values_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](size_t i) const { return (*values_)[i]; }
    const T* data() const { return values_ ? values_->data() : nullptr; }
    const T* begin() const { return data(); }
    const T* end() const { return values_ ? values_->data() + values_->size() : nullptr; }
    friend bool operator==(const RecordedValues& a, const std::vector<T>& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

private:
    friend class Graphics;
    RecordedValues(std::shared_ptr<const std::vector<T>> values, bool own) : values_(std::move(values)), own_(own) {}
    std::shared_ptr<const std::vector<T>> values_;
    bool own_ = false;  // made by the Graphics, which may fill it again once nothing else holds it
};

struct GraphicsCommand {
    struct BeginFill {
        uint32_t rgb;
        double alpha;
    };
    struct BeginGradientFill {
        GradientType type;
        std::vector<uint32_t> colors;  // RGB
        std::vector<double> alphas;
        std::vector<double> ratios;  // 0 … 255
        Affine matrix;               // gradient box: the span −819.2 … 819.2 onto the shape
        SpreadMethod spread;
        InterpolationMethod interpolation;
        double focalPointRatio;
    };
    struct BeginBitmapFill {
        rt::Ref<BitmapData> bitmap;
        Affine matrix;
        bool repeat;
        bool smooth;
    };
    struct BeginShaderFill {
        rt::Ref<rt::Object> shader;
        rt::Ref<BitmapData> bitmap;
        Affine matrix;
    };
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
    struct MoveTo {
        double x, y;
    };
    struct LineTo {
        double x, y;
    };
    struct CurveTo {
        double controlX, controlY, anchorX, anchorY;
    };
    struct CubicCurveTo {
        double control1X, control1Y, control2X, control2Y, anchorX, anchorY;
    };
    struct DrawRect {
        double x, y, width, height;
    };
    struct DrawRoundRect {
        double x, y, width, height, topLeft, topRight, bottomLeft, bottomRight;
    };  // corner radii
    struct DrawEllipse {
        double x, y, width, height;
    };  // bounding box
    struct DrawTriangles {
        RecordedValues<double> vertices;
        RecordedValues<int32_t> indices;  // empty: consecutive triples
        RecordedValues<double> uvtData;   // empty, or u v (t) per vertex in 0 … 1 of the fill bitmap
        TriangleCulling culling;
    };
    struct DrawQuads {
        RecordedValues<double> rects;       // x y w h per rectangle, in fill-bitmap pixels
        RecordedValues<int32_t> indices;    // empty: one quad per rectangle
        RecordedValues<double> transforms;  // a b c d tx ty per quad (or tx ty), empty: identity
    };
    struct OverrideBlendMode {
        std::optional<BlendMode> blend;
    };

    using Kind = std::variant<BeginFill, BeginGradientFill, BeginBitmapFill, BeginShaderFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo,
                              CubicCurveTo, DrawRect, DrawRoundRect, DrawEllipse, DrawTriangles, DrawQuads, OverrideBlendMode>;
    Kind kind;
};

}  // namespace platform::display
