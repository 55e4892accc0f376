#pragma once
// A batch of indexed, textured triangles of one graphic, drawn with one bitmap fill and one
// drawTriangles. Whole submissions outside the camera are dropped.
#include <vector>

#include "engine/graphics/tile/FlxDrawBaseItem.h"

namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math

namespace zazovu::graphics::tile {

class FlxDrawTrianglesItem : public FlxDrawBaseItem {
    RT_CLASS(FlxDrawTrianglesItem)
public:
    // Defaults of addTriangles: position (0, 0) and the game's rectangle.
    static inline rt::Ref<math::FlxPoint> point;
    static inline rt::Ref<math::FlxRect> rect;

    std::vector<double> vertices;
    std::vector<rt::Int> indices;
    std::vector<double> uvtData;
    std::vector<rt::Int> colors;
    rt::Int verticesPosition = 0;
    rt::Int indicesPosition = 0;
    rt::Int colorsPosition = 0;
    // Bounding box of the last submission.
    rt::Ref<math::FlxRect> bounds;

    void construct();

    static rt::Ref<math::FlxRect> inflateBounds(const rt::Ref<math::FlxRect>& bounds, double x, double y);

    void reset() override;
    void dispose() override;
    void render(FlxCamera& camera) override;
    void addQuad(const frames::FlxFrame& frame, const math::FlxMatrix& matrix,
                 const platform::geom::ColorTransform* transform = nullptr) override;
    rt::Int get_numVertices() override;
    rt::Int get_numTriangles() override;

    // Vertices are x, y pairs relative to the position, indices count from the submission's
    // first vertex; a coloured item needs one colour per vertex.
    void addTriangles(const std::vector<double>& vertices, const std::vector<rt::Int>& indices, const std::vector<double>& uvtData,
                      const std::vector<rt::Int>* colors = nullptr, const rt::Ref<math::FlxPoint>& position = nullptr,
                      const rt::Ref<math::FlxRect>& cameraBounds = nullptr);
};

}  // namespace zazovu::graphics::tile
