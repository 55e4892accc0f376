/*
 * Supplies the base behaviour of a draw batch and exposes it to by-name access. On its own a batch
 * draws nothing: adding a quad is a no-op, both geometry counts are 0, and rendering only raises
 * the shared static counter, so real output has to come from overrides. The by-name wrappers check
 * for missing objects first, then make the same virtual calls as C++ code.
 */
#include "engine/graphics/tile/FlxDrawBaseItem.h"

#include "engine/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxMatrix.h"
#include "platform/geom/ColorTransform.h"

namespace zazovu::graphics::tile {

void FlxDrawBaseItem::construct() {
    antialiasing = false;
    colored = false;
    hasColorOffsets = false;
    blending = 0;
}

rt::Int FlxDrawBaseItem::blendToInt(std::optional<platform::display::BlendMode>) { return 0; }

// Unlinks the item from both chains, so a caller walking a chain must read next or nextTyped
// before calling this. type, blend, colored and hasColorOffsets keep their old values.
void FlxDrawBaseItem::reset() {
    graphics = nullptr;
    antialiasing = false;
    nextTyped = nullptr;
    next = nullptr;
}

// Unlike reset, this also empties type but leaves antialiasing as it was.
void FlxDrawBaseItem::dispose() {
    graphics = nullptr;
    next = nullptr;
    type = std::nullopt;
    nextTyped = nullptr;
}

// An override that does not call this base version must raise drawCalls itself to be counted.
void FlxDrawBaseItem::render(FlxCamera&) { ++drawCalls; }

void FlxDrawBaseItem::addQuad(const frames::FlxFrame&, const math::FlxMatrix&, const platform::geom::ColorTransform*) {}

rt::Int FlxDrawBaseItem::get_numVertices() { return 0; }

rt::Int FlxDrawBaseItem::get_numTriangles() { return 0; }

}  // namespace zazovu::graphics::tile

using zazovu::graphics::tile::FlxDrawBaseItem;

namespace zazovu::graphics::tile {
// addQuad and render by name: the frame and matrix are required, the transform optional.
void describeDrawItemMethods(rt::ClassBuilder<FlxDrawBaseItem>& c) {
    using Args = const std::vector<rt::Dynamic>&;
    c.method("reset", &FlxDrawBaseItem::reset);
    c.method("dispose", &FlxDrawBaseItem::dispose);
    c.method("render", std::function<rt::Dynamic(FlxDrawBaseItem&, Args)>([](FlxDrawBaseItem& item, Args args) {
                 // An empty argument list becomes a null camera, so it fails with the same message
                 // as a null one.
                 auto camera = args.empty() ? nullptr : rt::fromDynamic<rt::Ref<FlxCamera>>(args[0]);
                 if (!camera) rt::fail("render needs a camera");
                 item.render(*camera);
                 return rt::Dynamic();
             }));
    c.method("addQuad", [](FlxDrawBaseItem& item, const rt::Ref<frames::FlxFrame>& frame, const rt::Ref<math::FlxMatrix>& matrix,
                           const rt::Ref<platform::geom::ColorTransform>& transform = nullptr) {
        if (!frame || !matrix) rt::fail("addQuad needs a frame and a matrix");
        // A null transform reference reaches addQuad as a null pointer, its value for no
        // transform.
        item.addQuad(*frame, *matrix, transform.get());
    });
    c.method("get_numVertices", &FlxDrawBaseItem::get_numVertices);
    c.method("get_numTriangles", &FlxDrawBaseItem::get_numTriangles);
}
}  // namespace zazovu::graphics::tile

RT_REGISTER(zazovu::graphics::tile::FlxDrawBaseItem, "zazovu.graphics.tile.FlxDrawBaseItem", rt::Object) {
    RT_FIELD(c, nextTyped);
    RT_FIELD(c, next);
    RT_FIELD(c, graphics);
    RT_FIELD(c, antialiasing);
    RT_FIELD(c, colored);
    RT_FIELD(c, hasColorOffsets);
    RT_FIELD(c, blending);
    RT_FIELD(c, blend);
    RT_FIELD(c, type);
    RT_COMPUTED_GET(c, numVertices);
    RT_COMPUTED_GET(c, numTriangles);
    zazovu::graphics::tile::describeDrawItemMethods(c);
    RT_STATIC(c, drawCalls);
    RT_STATIC_METHOD(c, blendToInt);
}
