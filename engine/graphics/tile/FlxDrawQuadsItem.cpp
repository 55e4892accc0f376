#include "engine/graphics/tile/FlxDrawQuadsItem.h"

#include <algorithm>

#include "engine/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxRect.h"
#include "platform/display/Graphics.h"
#include "platform/display/ShaderParameter.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"

namespace zazovu::graphics::tile {

void FlxDrawQuadsItem::construct() {
    FlxDrawBaseItem::construct();
    type = FlxDrawItemType::TILES;
}

void FlxDrawQuadsItem::reset() {
    FlxDrawBaseItem::reset();
    rects.clear();
    transforms.clear();
    alphas.clear();
    if (colorMultipliers) colorMultipliers->clear();
    if (colorOffsets) colorOffsets->clear();
}

void FlxDrawQuadsItem::dispose() {
    FlxDrawBaseItem::dispose();
    rects = {};
    transforms = {};
    alphas = {};
    colorMultipliers.reset();
    colorOffsets.reset();
}

namespace {

// The values appended at the end of `values`, which has room for them: the caller checks the room
// of all its arrays once per quad. Told that the array is never full here, the compiler drops
// push_back's own check and regrowth path, so the values go straight to the end of the storage
// and the array's end moves once (a resize would first zero them in a call of its own).
template <size_t N>
[[gnu::always_inline]] inline void appendInRoom(std::vector<double>& values, const double (&more)[N]) {
#pragma GCC unroll 16
    for (double value : more) {
        if (values.size() == values.capacity()) __builtin_unreachable();
        values.push_back(value);
    }
}

// Arrays swapped into shader attributes, each swapped back when this goes: the shader holds a
// batch's values without a copy for as long as it needs them.
class LentArrays {
public:
    LentArrays() = default;
    LentArrays(const LentArrays&) = delete;
    LentArrays& operator=(const LentArrays&) = delete;
    ~LentArrays() {
        for (size_t i = 0; i < count_; ++i) lent_[i].parameter->value.swap(*lent_[i].values);
    }
    // Nothing to lend without both; room for the three attributes a batch has.
    void lend(const rt::Ref<platform::display::ShaderParameter>& parameter, std::vector<double>* values) {
        if (!parameter || !values || count_ == std::size(lent_)) return;
        parameter->value.swap(*values);
        lent_[count_++] = {parameter.get(), values};
    }

private:
    struct Lent {
        platform::display::ShaderParameter* parameter;
        std::vector<double>* values;
    };
    Lent lent_[3];
    size_t count_ = 0;
};

// Whether `values` lacks room for `count` more.
inline bool shortOfRoom(const std::vector<double>& values, size_t count) { return values.capacity() - values.size() < count; }

// The quads `values` holds at `stride` values each, a part-filled one counted whole, plus one.
inline size_t quadsWithOneMore(const std::vector<double>& values, size_t stride) { return (values.size() + stride - 1) / stride + 1; }

}  // namespace

size_t FlxDrawQuadsItem::roomFor(size_t quads, size_t roomNow) {
    const size_t room = std::max({quads, 2 * roomNow, roomHighWater});
    roomHighWater = std::max(roomHighWater, std::min(room, ROOM_LIMIT));
    return room;
}

bool FlxDrawQuadsItem::full() const {
    if (!roomFixed) return false;
    if (shortOfRoom(rects, 4) || shortOfRoom(transforms, 6) || shortOfRoom(alphas, VERTICES_PER_QUAD)) return true;
    if (!colored && !hasColorOffsets) return false;
    return !colorMultipliers || !colorOffsets || shortOfRoom(*colorMultipliers, 16) || shortOfRoom(*colorOffsets, 16);
}

void FlxDrawQuadsItem::makeRoom(size_t quads) {
    const size_t room = roomFor(quads, rects.capacity() / 4);
    rects.reserve(room * 4);
    transforms.reserve(room * 6);
    alphas.reserve(room * VERTICES_PER_QUAD);
}

void FlxDrawQuadsItem::reserveQuads(size_t quads) {
    rects.reserve(quads * 4);
    transforms.reserve(quads * 6);
    alphas.reserve(quads * VERTICES_PER_QUAD);
}

void FlxDrawQuadsItem::makeColorRoom(size_t quads) {
    const size_t room = roomFor(quads, colorMultipliers->capacity() / 16);
    colorMultipliers->reserve(room * 16);
    colorOffsets->reserve(room * 16);
}

void FlxDrawQuadsItem::addPlainQuad(const frames::FlxFrame& frame, const platform::geom::Matrix& matrix, double alphaMultiplier) {
    // Each array's own length is checked, so the room made covers the longest of them.
    if (shortOfRoom(rects, 4) || shortOfRoom(transforms, 6) || shortOfRoom(alphas, VERTICES_PER_QUAD))
        makeRoom(std::max({quadsWithOneMore(rects, 4), quadsWithOneMore(transforms, 6), quadsWithOneMore(alphas, VERTICES_PER_QUAD)}));
    // Read as values: a frame read from an atlas, shown as it is, makes none of its objects.
    const auto& rect = frame.frame;
    appendInRoom(rects, {rect.value(0), rect.value(1), rect.value(2), rect.value(3)});
    appendInRoom(transforms, {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty});
    appendInRoom(alphas, {alphaMultiplier, alphaMultiplier, alphaMultiplier, alphaMultiplier});
}

void FlxDrawQuadsItem::addQuad(const frames::FlxFrame& frame, const math::FlxMatrix& matrix,
                               const platform::geom::ColorTransform* transform) {
    addPlainQuad(frame, matrix, transform ? transform->alphaMultiplier : 1.0);
    if (!colored && !hasColorOffsets) return;
    if (!colorMultipliers) colorMultipliers.emplace();
    if (!colorOffsets) colorOffsets.emplace();
    if (shortOfRoom(*colorMultipliers, 16) || shortOfRoom(*colorOffsets, 16))
        makeColorRoom(std::max(quadsWithOneMore(*colorMultipliers, 16), quadsWithOneMore(*colorOffsets, 16)));
    const double r = transform ? transform->redMultiplier : 1.0, g = transform ? transform->greenMultiplier : 1.0;
    const double b = transform ? transform->blueMultiplier : 1.0;
    const double ro = transform ? transform->redOffset : 0.0, go = transform ? transform->greenOffset : 0.0;
    const double bo = transform ? transform->blueOffset : 0.0, ao = transform ? transform->alphaOffset : 0.0;
    // One vec4 per vertex, the same for the four.
    appendInRoom(*colorMultipliers, {r, g, b, 1.0, r, g, b, 1.0, r, g, b, 1.0, r, g, b, 1.0});
    appendInRoom(*colorOffsets, {ro, go, bo, ao, ro, go, bo, ao, ro, go, bo, ao, ro, go, bo, ao});
}

rt::Ref<FlxGraphicsShader> FlxDrawQuadsItem::shaderForRender() const {
    if (shader) return shader;
    if (!graphics) return nullptr;
    // Most graphics have the default: no need to look at its class.
    if (graphics->shader == defaultShader()) return defaultShader();
    if (auto own = std::dynamic_pointer_cast<FlxGraphicsShader>(graphics->shader)) return own;
    // A graphic made without a shader of its own gets the default one on first draw. The
    // default is one object for all such graphics: its sources never change, each fill takes
    // a snapshot of the values set for it, and its pool of snapshots is reused frame after
    // frame, so graphics made anew (a regenerated text, a pop-up) scan no sources again and
    // copy no snapshot. Building it makes no GL call.
    graphics->shader = defaultShader();
    return defaultShader();
}

const rt::Ref<FlxGraphicsShader>& FlxDrawQuadsItem::defaultShader() {
    static const rt::Ref<FlxGraphicsShader> shared = rt::make<FlxGraphicsShader>();
    return shared;
}

void FlxDrawQuadsItem::prepareDefaultFills(size_t batches, size_t quads) {
    const auto& shader = defaultShader();
    if (shader->alpha)
        shader->reserveFills(batches, shader->alpha->name, quads * VERTICES_PER_QUAD);
    else
        shader->reserveFills(batches);
}

void FlxDrawQuadsItem::letGoOfDefaultFillPictures() { defaultShader()->letGoOfPictures(); }

void FlxDrawQuadsItem::setParameterValue(const rt::Ref<platform::display::ShaderParameter>& parameter, bool value) {
    if (!parameter) return;
    if (parameter->value.size() < 1) parameter->value.resize(1);
    parameter->value[0] = value ? 1.0 : 0.0;
}

void FlxDrawQuadsItem::render(FlxCamera& camera) {
    if (rects.empty()) return;
    // A destroyed graphic has no bitmap to sample: nothing to draw.
    if (!graphics || !graphics->bitmap || !camera.canvas) return;
    auto fill = shaderForRender();
    if (!fill) return;
    if (fill->bitmap) {
        fill->bitmap->input = graphics->bitmap;
        fill->bitmap->filter =
            (camera.antialiasing || antialiasing) ? platform::display::ShaderFilter::LINEAR : platform::display::ShaderFilter::NEAREST;
    }
    // A tinted camera (the canvas's colour transform) is the renderer's to apply on top of
    // what the shader draws; the shader gets the batch's own values only.
    bool colorTransformed = colored || hasColorOffsets;
    // The batch's arrays are lent to the shader's attributes, not copied into them: the fill
    // begun below takes its own copy of the shader's values (or finds last frame's that holds
    // the same), and the arrays come back right after, whatever happens. Copying them was a
    // whole pass over every quad's alphas and colours a frame, besides the one the fill makes.
    auto& target = *camera.canvas->get_graphics();
    {
        LentArrays lent;
        lent.lend(fill->alpha, &alphas);
        if (colorTransformed) {
            lent.lend(fill->colorMultiplier, colorMultipliers ? &*colorMultipliers : nullptr);
            lent.lend(fill->colorOffset, colorOffsets ? &*colorOffsets : nullptr);
        } else {
            // The shader reads the colour attributes only under hasColorTransform. Left as they are,
            // they would hold the last coloured batch's arrays (thousands of values), which every
            // plain batch after it would copy into its fill and compare when looking its fill up.
            if (fill->colorMultiplier) fill->colorMultiplier->value.clear();
            if (fill->colorOffset) fill->colorOffset->value.clear();
        }
        setParameterValue(fill->hasTransform, true);
        setParameterValue(fill->hasColorTransform, colorTransformed);
        target.overrideBlendMode(blend);
        target.beginShaderFill(fill, nullptr);
    }
    // Recorded by reference: the arrays stay as they are until the camera clears its canvas,
    // before it clears its draw stack.
    using platform::display::RecordedValues;
    auto me = self<FlxDrawQuadsItem>();
    target.drawQuads(RecordedValues<double>::sharedWith(me, rects), {}, RecordedValues<double>::sharedWith(me, transforms));
    FlxDrawBaseItem::render(camera);
}

}  // namespace zazovu::graphics::tile

using zazovu::graphics::tile::FlxDrawQuadsItem;

RT_REGISTER(zazovu::graphics::tile::FlxDrawQuadsItem, "zazovu.graphics.tile.FlxDrawQuadsItem", zazovu::graphics::tile::FlxDrawBaseItem) {
    RT_FIELD(c, shader);
    RT_FIELD(c, rects);
    RT_FIELD(c, transforms);
    RT_FIELD(c, alphas);
    RT_FIELD(c, colorMultipliers);
    RT_FIELD(c, colorOffsets);
    RT_STATIC_METHOD(c, setParameterValue);
    c.staticProperty(
        "VERTICES_PER_QUAD", static_cast<rt::Int*>(nullptr), +[] { return FlxDrawQuadsItem::VERTICES_PER_QUAD; }, nullptr);
}
