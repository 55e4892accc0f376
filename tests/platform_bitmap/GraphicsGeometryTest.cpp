/*
 * Checks the geometry helpers behind the drawing commands: the walks over quads and triangles, the
 * layout of texture coordinates, and the bounds of a Graphics. The first two tests turn a walk
 * into a short string, so each row of a case table compares the whole sequence visited, including
 * order and omissions. The rows cover partial records, indices that name nothing and numbers that
 * are not finite, all of which have to be left out without disturbing their neighbours. The last
 * test goes through a real Graphics, to show that its bounds follow the same rules about which
 * quads count.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/GraphicsGeometry.h"

using namespace platform::display;
using rt::make;

namespace {

// "index:x,y,w,h@tx,ty" for every quad the walk hands out.
std::string quadsVisited(const GraphicsCommand::DrawQuads& q) {
    std::string out;
    forEachQuad(q, [&](const QuadEntry& e) {
        if (!out.empty()) out += " ";
        // The cast drops fractions, so the cases use whole numbers. Of the transform only tx and
        // ty are printed, which keeps the DBL_MAX scale of one case away from this cast to int.
        auto n = [](double v) { return std::to_string(static_cast<int>(v)); };
        out += n(static_cast<double>(e.index)) + ":" + n(e.x) + "," + n(e.y) + "," + n(e.width) + "," + n(e.height) + "@" +
               n(e.transform.tx) + "," + n(e.transform.ty);
    });
    return out;
}

// Joins the three vertex numbers of a triangle without a separator, so "132" means vertices 1, 3
// and 2. This reads clearly only while vertex numbers have one digit; the largest case has seven
// vertices.
std::string trianglesVisited(const GraphicsCommand::DrawTriangles& t) {
    std::string out;
    forEachTriangle(t, [&](const size_t(&v)[3]) {
        if (!out.empty()) out += " ";
        out += std::to_string(v[0]) + std::to_string(v[1]) + std::to_string(v[2]);
    });
    return out;
}

}  // namespace

TEST(GraphicsGeometry, QuadWalkCases) {
    struct Case {
        const char* name;
        std::vector<double> rects;
        std::vector<int32_t> indices;
        std::vector<double> transforms;
        const char* expected;
    };
    // Two rectangles of four numbers each: 4×4 at (0, 0) and 2×2 at (8, 0).
    const std::vector<double> two = {0, 0, 4, 4, 8, 0, 2, 2};
    // The amount of transform data decides its form: for two quads, four numbers are two tx,ty
    // pairs and twelve are two matrices of six. The printed index is the quad's place in the list,
    // not its rectangle: indices {1, 5, -1, 0} give quad 0 from rectangle 1 and quad 3 from
    // rectangle 0, with 1 and 2 used up by the entries passed over.
    const Case cases[] = {
        {"one quad per rectangle, no transforms", two, {}, {}, "0:0,0,4,4@0,0 1:8,0,2,2@0,0"},
        {"translations of two numbers", two, {}, {5, 6, 7, 8}, "0:0,0,4,4@5,6 1:8,0,2,2@7,8"},
        {"full matrices", two, {}, {1, 0, 0, 1, 5, 6, 1, 0, 0, 1, 7, 8}, "0:0,0,4,4@5,6 1:8,0,2,2@7,8"},
        {"indices pick rectangles; out of range and negative are passed over but counted",
         two,
         {1, 5, -1, 0},
         {},
         "0:8,0,2,2@0,0 3:0,0,4,4@0,0"},
        {"a transform that is not finite drops only its quad", two, {}, {1, 0, 0, 1, NAN, 0, 1, 0, 0, 1, 3, 3}, "1:8,0,2,2@3,3"},
        {"a rectangle that is not finite", {0, 0, INFINITY, 4, 8, 0, 2, 2}, {}, {}, "1:8,0,2,2@0,0"},
        {"a matrix scaled to minus infinity", two, {}, {1, 0, 0, 1, 0, 0, -INFINITY, 0, 0, 1, 3, 3}, "0:0,0,4,4@0,0"},
        {"the largest finite numbers are still finite",
         two,
         {},
         {DBL_MAX, 0, 0, DBL_MAX, 5, 6, 1, 0, 0, 1, 7, 8},
         "0:0,0,4,4@5,6 1:8,0,2,2@7,8"},
        {"a partial rectangle is no quad", {0, 0, 4, 4, 8, 0}, {}, {}, "0:0,0,4,4@0,0"},
    };
    for (const auto& c : cases) {
        GraphicsCommand::DrawQuads quads{RecordedValues<double>(c.rects), RecordedValues<int32_t>(c.indices),
                                         RecordedValues<double>(c.transforms)};
        EXPECT_EQ(quadsVisited(quads), c.expected) << c.name;
    }
}

TEST(GraphicsGeometry, TriangleWalkCases) {
    struct Case {
        const char* name;
        std::vector<double> vertices;
        std::vector<int32_t> indices;
        const char* expected;
    };
    const std::vector<double> four = {0, 0, 1, 0, 0, 1, 1, 1};
    // Without indices the vertices are taken in threes: fourteen numbers are seven vertices,
    // giving 012 and 345 with vertex 6 left over. With four vertices the valid indices are 0 to 3,
    // so 4 and -1 each cost their own triple and the walk goes on with the next.
    const Case cases[] = {
        {"consecutive triples, a partial one left out", {0, 0, 1, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4}, {}, "012 345"},
        {"indexed", four, {0, 1, 2, 1, 3, 2}, "012 132"},
        {"an index that names no vertex drops its triangle", four, {0, 1, 4, 1, 3, 2, -1, 0, 1}, "132"},
        {"a partial index triple is no triangle", four, {0, 1, 2, 3}, "012"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trianglesVisited({RecordedValues<double>(c.vertices), RecordedValues<int32_t>(c.indices), {}, TriangleCulling::NONE}),
                  c.expected)
            << c.name;
}

TEST(GraphicsGeometry, TextureCoordinatesArePairsOrTriples) {
    struct Case {
        size_t uvValues;
        size_t stride;
        bool present;
    };
    // Three vertices.
    for (auto c : {Case{0, 2, false}, Case{5, 2, false}, Case{6, 2, true}, Case{9, 3, true}}) {
        // Three vertices need six values as pairs or nine as triples. Five are too few even for
        // pairs, so the coordinates count as absent while the stride stays at 2, the same answer
        // as for none.
        GraphicsCommand::DrawTriangles t{RecordedValues<double>({0, 0, 1, 0, 0, 1}),
                                         {},
                                         RecordedValues<double>(std::vector<double>(c.uvValues, 0.5)),
                                         TriangleCulling::NONE};
        TriangleUv uv(t);
        EXPECT_EQ(uv.stride, c.stride) << c.uvValues;
        EXPECT_EQ(uv.present, c.present) << c.uvValues;
    }
}

TEST(GraphicsGeometry, BoundsCountOnlyTheQuadsThatAreDrawn) {
    auto g = make<Graphics>();
    g->beginBitmapFill(BitmapData::fromPixels(1, 1, {0xFFFF0000u}), nullptr, false, false);
    // A negative index and a quad placed at NaN draw nothing, so they must not widen the bounds.
    g->drawQuads({0, 0, 10, 10}, {-1, 0, 0}, {500, 500, NAN, 0, 20, 30});
    // Six numbers for three quads are tx,ty pairs: (500, 500), (NaN, 0) and (20, 30). Only the
    // last quad is drawn, so its 10×10 rectangle spans 20 to 30 across and 30 to 40 down.
    double x0, y0, x1, y1;
    // The four doubles start without a value, so the test must stop here if no bounds are
    // reported.
    ASSERT_TRUE(g->bounds(x0, y0, x1, y1));
    EXPECT_EQ(x0, 20);
    EXPECT_EQ(y0, 30);
    EXPECT_EQ(x1, 30);
    EXPECT_EQ(y1, 40);
}
