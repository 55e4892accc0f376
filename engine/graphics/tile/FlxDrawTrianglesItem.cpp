/*
 * Collects triangles of one graphic into flat arrays and draws them in a single call. addTriangles
 * takes loose geometry and drops a submission that lies outside the camera, while addQuad turns a
 * frame into two triangles without such a test. Both append to the same arrays and number their
 * indices from the vertices already there, so submissions can follow each other in any order.
 * render hands the arrays over by reference, and reset empties them so that the item can be filled
 * again.
 */
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"

namespace zazovu::graphics::tile {

namespace {
// Both objects are shared scratch values: addTriangles overwrites them whenever an argument is
// left out, so nothing may rely on what they held after an earlier call.
void ensureStatics() {
    if (!FlxDrawTrianglesItem::point) FlxDrawTrianglesItem::point = math::FlxPoint::get();
    if (!FlxDrawTrianglesItem::rect) FlxDrawTrianglesItem::rect = math::FlxRect::get();
}
// Rounds half up and clamps to one byte, so a channel cannot spill into its neighbour when packed:
// 0.5 gives floor(128.0) = 128, 1.5 gives 255 and -1 gives 0.
rt::Int channel(double multiplier) { return static_cast<rt::Int>(std::clamp(std::floor(multiplier * 255 + 0.5), 0.0, 255.0)); }
}  // namespace

void FlxDrawTrianglesItem::construct() {
    FlxDrawBaseItem::construct();
    type = FlxDrawItemType::TRIANGLES;
    bounds = math::FlxRect::get();
}

// Grows the given rectangle in place and returns that same object. Moving the left or top edge
// widens the box by the same distance, so the opposite edge stays: x 10, width 5 and a point at 4
// give x 4, width 11, with the right edge still at 15.
rt::Ref<math::FlxRect> FlxDrawTrianglesItem::inflateBounds(const rt::Ref<math::FlxRect>& bounds, double x, double y) {
    if (x < bounds->x) {
        // The size is changed first because the sum needs the old edge.
        bounds->width += bounds->x - x;
        bounds->x = x;
    }
    if (y < bounds->y) {
        bounds->height += bounds->y - y;
        bounds->y = y;
    }
    if (x > bounds->x + bounds->width) bounds->width = x - bounds->x;
    if (y > bounds->y + bounds->height) bounds->height = y - bounds->y;
    return bounds;
}

// Clearing a vector keeps its capacity, so a refilled item can reuse its storage. The position
// counters have to return to 0 together with the arrays they count.
void FlxDrawTrianglesItem::reset() {
    FlxDrawBaseItem::reset();
    vertices.clear();
    indices.clear();
    uvtData.clear();
    colors.clear();
    verticesPosition = 0;
    indicesPosition = 0;
    colorsPosition = 0;
}

void FlxDrawTrianglesItem::dispose() {
    FlxDrawBaseItem::dispose();
    vertices = {};
    indices = {};
    uvtData = {};
    colors = {};
    // addTriangles makes a new rectangle if it finds none, so an item can be filled again after
    // this.
    bounds = nullptr;
}

rt::Int FlxDrawTrianglesItem::get_numVertices() { return static_cast<rt::Int>(vertices.size() / 2); }

// Integer division leaves an incomplete last triangle out: 8 indices count as 2.
rt::Int FlxDrawTrianglesItem::get_numTriangles() { return static_cast<rt::Int>(indices.size() / 3); }

// Writes the moved vertices first, measuring their box on the way, and takes them back if the box
// misses the camera. The other arrays grow only after that test, so a dropped submission leaves no
// trace in them.
void FlxDrawTrianglesItem::addTriangles(const std::vector<double>& submitted, const std::vector<rt::Int>& submittedIndices,
                                        const std::vector<double>& submittedUvt, const std::vector<rt::Int>* submittedColors,
                                        const rt::Ref<math::FlxPoint>& position, const rt::Ref<math::FlxRect>& cameraBounds) {
    // Has to come before the defaults below, which dereference both statics.
    ensureStatics();
    const math::FlxPoint& at = position ? *position : *point->set(0, 0);
    const math::FlxRect& camera = cameraBounds ? *cameraBounds : *rect->set(0, 0, FlxG::width, FlxG::height);
    if (!bounds) bounds = math::FlxRect::get();

    // A trailing odd value has no partner and is ignored.
    size_t floats = submitted.size() & ~size_t(1);
    // Both values are read before the resize, since the vertex count comes from the array's
    // length. With 8 numbers present, previousVertices is 4 and a submitted index 0 becomes 4.
    size_t previousLength = vertices.size();
    rt::Int previousVertices = get_numVertices();
    rt::Int vertexCount = static_cast<rt::Int>(floats / 2);
    vertices.resize(previousLength + floats);
    for (size_t i = 0; i < floats; i += 2) {
        double x = at.x + submitted[i], y = at.y + submitted[i + 1];
        vertices[previousLength + i] = x;
        vertices[previousLength + i + 1] = y;
        // The first vertex restarts the box at zero size, so the previous submission's box has no
        // part in this one.
        if (i == 0)
            bounds->set(x, y, 0, 0);
        else
            inflateBounds(bounds, x, y);
    }
    const math::FlxRect& box = *bounds;
    // The comparisons are strict, so a box that only touches the camera's edge is outside. With no
    // vertices the box is still the previous one, hence the test of floats first. The box stands
    // for the whole submission: one far triangle can keep the others in.
    bool overlapping = floats > 0 && box.x + box.width > camera.x && camera.x + camera.width > box.x && box.y + box.height > camera.y &&
                       camera.y + camera.height > box.y;
    if (!overlapping) {
        vertices.resize(previousLength);
    } else {
        uvtData.insert(uvtData.end(), submittedUvt.begin(), submittedUvt.end());
        for (rt::Int index : submittedIndices) indices.push_back(index + previousVertices);
        if (colored && submittedColors) {
            // The smaller count keeps the copy inside a short colour list and ignores colours
            // beyond the last vertex.
            size_t n = std::min(static_cast<size_t>(vertexCount), submittedColors->size());
            colors.insert(colors.end(), submittedColors->begin(), submittedColors->begin() + static_cast<std::ptrdiff_t>(n));
            colorsPosition += static_cast<rt::Int>(n);
        }
        verticesPosition += static_cast<rt::Int>(floats);
        indicesPosition += static_cast<rt::Int>(submittedIndices.size());
    }
    // Released last, because `at` and `camera` refer to these objects up to here.
    if (position) position->putWeak();
    if (cameraBounds) cameraBounds->putWeak();
}

void FlxDrawTrianglesItem::addQuad(const frames::FlxFrame& frame, const math::FlxMatrix& matrix,
                                   const platform::geom::ColorTransform* transform) {
    // Read before the corners are pushed, as it is the number the first of them will get.
    rt::Int firstVertex = get_numVertices();
    double w = frame.frame.value(2), h = frame.frame.value(3);
    const double corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (const auto& corner : corners) {
        vertices.push_back(matrix.transformX(corner[0], corner[1]));
        vertices.push_back(matrix.transformY(corner[0], corner[1]));
    }
    // uw and uh serve as the right and bottom texture coordinates, not as sizes. The pairs follow
    // the order of the corners above.
    const double ux = frame.uv.value(0), uy = frame.uv.value(1), uw = frame.uv.value(2), uh = frame.uv.value(3);
    uvtData.insert(uvtData.end(), {ux, uy, uw, uy, uw, uh, ux, uh});
    // Two triangles share the diagonal: from first vertex 4 the indices are 4, 5, 6 and 6, 7, 4.
    indices.insert(indices.end(), {firstVertex, firstVertex + 1, firstVertex + 2, firstVertex + 2, firstVertex + 3, firstVertex});
    if (colored) {
        double red = transform ? transform->redMultiplier : 1, green = transform ? transform->greenMultiplier : 1;
        double blue = transform ? transform->blueMultiplier : 1, alpha = transform ? transform->alphaMultiplier : 1;
        // Packed as unsigned, so the alpha byte can reach the top bit: alpha 0.5 with full red and
        // no green or blue gives 0x80FF0000.
        uint32_t argb =
            (uint32_t(channel(alpha)) << 24) | (uint32_t(channel(red)) << 16) | (uint32_t(channel(green)) << 8) | uint32_t(channel(blue));
        for (int i = 0; i < 4; ++i) colors.push_back(static_cast<rt::Int>(argb));
        colorsPosition += 4;
    }
    verticesPosition += 8;
    indicesPosition += 6;
}

void FlxDrawTrianglesItem::render(FlxCamera& camera) {
    if (!FlxG::renderTile || get_numTriangles() <= 0) return;
    if (!graphics || !graphics->bitmap || !camera.canvas) return;
    auto& target = *camera.canvas->get_graphics();
    target.beginBitmapFill(graphics->bitmap, nullptr, true, camera.antialiasing || antialiasing);
    // Recorded by reference: the arrays stay as they are until the camera clears its canvas,
    // before it clears its draw stack.
    using platform::display::RecordedValues;
    auto me = self<FlxDrawTrianglesItem>();
    // Culling is off because a mirroring matrix reverses the winding of a quad's triangles, which
    // must still show.
    target.drawTriangles(RecordedValues<double>::sharedWith(me, vertices), RecordedValues<rt::Int>::sharedWith(me, indices),
                         RecordedValues<double>::sharedWith(me, uvtData), platform::display::TriangleCulling::NONE);
    target.endFill();
    FlxDrawBaseItem::render(camera);
}

}  // namespace zazovu::graphics::tile

using zazovu::graphics::tile::FlxDrawTrianglesItem;

RT_REGISTER(zazovu::graphics::tile::FlxDrawTrianglesItem, "zazovu.graphics.tile.FlxDrawTrianglesItem",
            zazovu::graphics::tile::FlxDrawBaseItem) {
    RT_FIELD(c, vertices);
    RT_FIELD(c, indices);
    RT_FIELD(c, uvtData);
    RT_FIELD(c, colors);
    RT_FIELD(c, verticesPosition);
    RT_FIELD(c, indicesPosition);
    RT_FIELD(c, colorsPosition);
    RT_FIELD(c, bounds);
    // The colours come by name as a list or null; the item reads them through a pointer.
    c.method("addTriangles",
             [](FlxDrawTrianglesItem& item, const std::vector<double>& vertices, const std::vector<rt::Int>& indices,
                const std::vector<double>& uvtData, const std::optional<std::vector<rt::Int>>& colors = std::nullopt,
                const rt::Ref<zazovu::math::FlxPoint>& position = nullptr, const rt::Ref<zazovu::math::FlxRect>& cameraBounds = nullptr) {
                 item.addTriangles(vertices, indices, uvtData, colors ? &*colors : nullptr, position, cameraBounds);
             });
    RT_STATIC(c, point);
    RT_STATIC(c, rect);
    RT_STATIC_METHOD(c, inflateBounds);
}
