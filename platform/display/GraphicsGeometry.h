#pragma once
// How recorded triangle and quad lists are read, the same way by every back end that draws
// them: which vertices a triangle names, which rectangle and transform a quad takes, and which
// entries are passed over (an index out of range, a number that is not finite).
#include <cmath>
#include <cstddef>

#include "platform/display/Affine.h"
#include "platform/display/GraphicsCommand.h"

namespace platform::display {

// True when none of the values is NaN or infinite.
template <std::size_t N>
[[gnu::always_inline]] inline bool allFinite(const double (&values)[N]) {
    // Every value tested and the answers combined, without a branch a value: this runs for
    // every quad drawn, and the tests do not wait on one another as a running sum would. A
    // count known here lets the compiler keep the values in registers (a list of any length
    // went through memory, value by value).
    bool finite = true;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < N; ++i) finite &= std::isfinite(values[i]);
    return finite;
}

// Where a triangle list keeps its texture coordinates: u v pairs, or u v t triples when there
// are three values per vertex; `present` is false when there are too few for every vertex.
struct TriangleUv {
    std::size_t stride = 2;
    bool present = false;

    explicit TriangleUv(const GraphicsCommand::DrawTriangles& t) {
        std::size_t vertexCount = t.vertices.size() / 2;
        stride = vertexCount > 0 && t.uvtData.size() >= vertexCount * 3 ? 3 : 2;
        present = vertexCount > 0 && t.uvtData.size() >= vertexCount * stride;
    }
    double u(const GraphicsCommand::DrawTriangles& t, std::size_t vertex) const { return t.uvtData[vertex * stride]; }
    double v(const GraphicsCommand::DrawTriangles& t, std::size_t vertex) const { return t.uvtData[vertex * stride + 1]; }
};

// Calls visit(const std::size_t (&vertex)[3]) for each triangle of the list, in order: the
// consecutive triples of vertices without indices, else each triple of indices. A triangle with
// an index that names no vertex is passed over.
template <class Visit>
void forEachTriangle(const GraphicsCommand::DrawTriangles& t, Visit&& visit) {
    std::size_t vertexCount = t.vertices.size() / 2;
    std::size_t triangles = t.indices.empty() ? vertexCount / 3 : t.indices.size() / 3;
    for (std::size_t k = 0; k < triangles; ++k) {
        std::size_t vertex[3];
        bool named = true;
        for (int j = 0; j < 3; ++j) {
            long i = t.indices.empty() ? static_cast<long>(k * 3 + j) : t.indices[k * 3 + j];
            if (i < 0 || static_cast<std::size_t>(i) >= vertexCount) named = false;
            vertex[j] = i < 0 ? 0 : static_cast<std::size_t>(i);
        }
        if (named) visit(vertex);
    }
}

// One quad of a quad list: its place in the list (per-vertex arrays are read by it), its
// rectangle in fill-bitmap pixels and the transform from the rectangle's corner to object space.
struct QuadEntry {
    std::size_t index = 0;
    double x = 0, y = 0, width = 0, height = 0;
    Affine transform;
};

// How many quads the list holds: one per rectangle without indices, else one per index.
inline std::size_t quadCount(const GraphicsCommand::DrawQuads& q) { return q.indices.empty() ? q.rects.size() / 4 : q.indices.size(); }

namespace detail {
// quadAt with the count and whether every quad has six transform numbers worked out once.
[[gnu::always_inline]] inline bool quadAt(const GraphicsCommand::DrawQuads& q, std::size_t k, bool full, QuadEntry& quad) {
    const double* m = q.transforms.data();
    long r = q.indices.empty() ? static_cast<long>(k) : q.indices[k];
    if (r < 0 || static_cast<std::size_t>(r) * 4 + 3 >= q.rects.size()) return false;
    const double* rect = &q.rects[static_cast<std::size_t>(r) * 4];
    quad = QuadEntry{k, rect[0], rect[1], rect[2], rect[3], {}};
    if (full)
        quad.transform = Affine{m[k * 6], m[k * 6 + 1], m[k * 6 + 2], m[k * 6 + 3], m[k * 6 + 4], m[k * 6 + 5]};
    else if (q.transforms.size() >= (k + 1) * 2)
        quad.transform = Affine{1, 0, 0, 1, m[k * 2], m[k * 2 + 1]};
    const Affine& a = quad.transform;
    return allFinite({quad.x, quad.y, quad.width, quad.height, a.a, a.b, a.c, a.d, a.tx, a.ty});
}
}  // namespace detail

// Quad k of the list into `quad`. Transforms are six numbers a quad when there are six for
// every quad, else a translation of two, else none. False for a quad whose index names no
// rectangle or whose numbers are not all finite: it is passed over.
inline bool quadAt(const GraphicsCommand::DrawQuads& q, std::size_t k, QuadEntry& quad) {
    return detail::quadAt(q, k, q.transforms.size() >= quadCount(q) * 6, quad);
}

// Calls visit(const QuadEntry&) for each quad of the list that quadAt gives, in order; a quad
// passed over keeps its place in the count.
template <class Visit>
void forEachQuad(const GraphicsCommand::DrawQuads& q, Visit&& visit) {
    std::size_t quads = quadCount(q);
    bool full = q.transforms.size() >= quads * 6;
    QuadEntry quad;
    for (std::size_t k = 0; k < quads; ++k)
        if (detail::quadAt(q, k, full, quad)) visit(quad);
}

}  // namespace platform::display
