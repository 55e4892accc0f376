#pragma once
// Something BitmapData.draw can paint: a bitmap, a vector shape, a text field, or a display
// object that knows how to paint its content. Implementers paint through the draw state below.
#include <optional>

#include "platform/display/Affine.h"
#include "platform/display/BlendMode.h"
#include "runtime/Ref.h"

namespace platform::geom {
class ColorTransform;
}

namespace platform::display {

class BitmapData;

// Where and how one draw call paints into a target bitmap.
struct BitmapDrawState {
    Affine matrix;                                 // source space to target pixels
    rt::Ref<geom::ColorTransform> colorTransform;  // null: none
    BlendMode blend = BlendMode::NORMAL;
    // The target pixels that may change (already inside the target): x0 ≤ x < x1, y0 ≤ y < y1.
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    bool smoothing = false;
};

class IBitmapDrawable {
public:
    virtual ~IBitmapDrawable() = default;
    virtual void drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) = 0;
};

}  // namespace platform::display
