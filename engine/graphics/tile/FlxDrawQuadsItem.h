#pragma once
// A batch of textured quads of one graphic, drawn with one shader fill and one drawQuads.
// Per quad: the frame rectangle (4 numbers), the matrix (6), an alpha per vertex (4) and, in
// coloured batches, a multiplier and an offset vec4 per vertex (16 each).
#include <vector>

#include "engine/graphics/tile/FlxDrawBaseItem.h"

namespace platform::display {
class ShaderParameter;
}
namespace platform::geom {
class Matrix;
}

namespace zazovu::graphics::tile {

class FlxGraphicsShader;

class FlxDrawQuadsItem : public FlxDrawBaseItem {
    RT_CLASS(FlxDrawQuadsItem)
public:
    static constexpr rt::Int VERTICES_PER_QUAD = 4;

    // Null: the graphic's own shader.
    rt::Ref<FlxGraphicsShader> shader;
    std::vector<double> rects;
    std::vector<double> transforms;
    std::vector<double> alphas;
    // Made by the first coloured quad and kept across reset; null until then.
    std::optional<std::vector<double>> colorMultipliers;
    std::optional<std::vector<double>> colorOffsets;

    void construct();

    void reset() override;
    void dispose() override;
    void render(FlxCamera& camera) override;
    void addQuad(const frames::FlxFrame& frame, const math::FlxMatrix& matrix,
                 const platform::geom::ColorTransform* transform = nullptr) override;
    // The part of addQuad every quad has: the frame's rectangle, the placement and one alpha for
    // the four corners. On its own it is the whole of a quad in a batch without colours.
    void addPlainQuad(const frames::FlxFrame& frame, const platform::geom::Matrix& matrix, double alphaMultiplier);

    // The most quads one item has made room for (up to `ROOM_LIMIT`). Items go back to a
    // free list shared by every camera, and which batch takes which item changes from frame to
    // frame, so an item that must grow makes room for at least this many: once each item has
    // grown once, none grows again until a batch larger than all before it appears.
    static constexpr size_t ROOM_LIMIT = 4096;
    static inline size_t roomHighWater = 0;
    // While set (FlxCamera::fixQuadRoom), a batch whose item is full goes on in a new item of
    // the same graphic and states instead of growing its arrays: drawn in order, the two draw
    // the same pixels as one would, and a screen that made its items ahead draws its busiest
    // frames without allocating.
    static inline bool roomFixed = false;
    // Whether the room is fixed and one more quad of this batch's kind would grow its arrays.
    bool full() const;
    // The shader of every graphic drawn without one of its own.
    static const rt::Ref<FlxGraphicsShader>& defaultShader();
    // Copies of the default shader's values made ahead, for as many batches drawn at once, each
    // with room for the alphas of `quads` quads.
    static void prepareDefaultFills(size_t batches, size_t quads = 0);
    // The default shader and its kept copies let go of the pictures last drawn with them (at a
    // state switch: the old state's pictures go with it).
    static void letGoOfDefaultFillPictures();

    // Stores one boolean as a parameter's value, growing the value list to one element.
    static void setParameterValue(const rt::Ref<platform::display::ShaderParameter>& parameter, bool value);
    // The shader render fills: the item's own, else the graphic's (made on first use).
    rt::Ref<FlxGraphicsShader> shaderForRender() const;

    // Room for `quads` quads in the plain arrays (at least the high-water mark), or in the
    // colour arrays.
    void makeRoom(size_t quads);
    // Room for at least `quads` quads in the plain arrays, exactly that where they hold less.
    void reserveQuads(size_t quads);
    void makeColorRoom(size_t quads);

private:
    static size_t roomFor(size_t quads, size_t roomNow);
};

}  // namespace zazovu::graphics::tile
