#pragma once
// One batch of a camera's draw stack: everything drawn with one graphic and one set of render
// states, emitted into the camera's canvas with one fill and one draw command. Items are
// pooled by the camera class and reused from frame to frame.
#include <optional>

#include "engine/graphics/tile/FlxDrawItemType.h"
#include "platform/display/BlendMode.h"
#include "runtime/Reflect.h"

namespace platform::geom {
class ColorTransform;
}

namespace zazovu {
class FlxCamera;
namespace math {
class FlxMatrix;
}
namespace graphics {
class FlxGraphic;
namespace frames {
class FlxFrame;
}
}  // namespace graphics
}  // namespace zazovu

namespace zazovu::graphics::tile {

class FlxDrawBaseItem : public rt::Object {
    RT_CLASS(FlxDrawBaseItem)
public:
    // Items rendered since the frame loop last set it to 0.
    static inline rt::Int drawCalls = 0;

    // Next item of the same kind: in a camera's chain of this frame, or in the free list.
    rt::Ref<FlxDrawBaseItem> nextTyped;
    // Next item of the draw stack, both kinds mixed, in drawing order.
    rt::Ref<FlxDrawBaseItem> next;
    rt::Ref<FlxGraphic> graphics;
    bool antialiasing = false;
    bool colored = false;
    bool hasColorOffsets = false;
    // Always 0 (see blendToInt); the blend mode itself travels in `blend`.
    rt::Int blending = 0;
    std::optional<platform::display::BlendMode> blend;
    std::optional<FlxDrawItemType> type;

    void construct();

    static rt::Int blendToInt(std::optional<platform::display::BlendMode> blend);

    virtual void reset();
    virtual void dispose();
    virtual void render(FlxCamera& camera);
    virtual void addQuad(const frames::FlxFrame& frame, const math::FlxMatrix& matrix,
                         const platform::geom::ColorTransform* transform = nullptr);
    virtual rt::Int get_numVertices();
    virtual rt::Int get_numTriangles();
};

}  // namespace zazovu::graphics::tile
