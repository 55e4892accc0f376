/*
 * Checks how quad and triangle batches gather geometry into flat arrays and then turn it into
 * drawing commands on a camera's canvas. Tests of the gathering step read the arrays right after
 * adding, while tests of rendering read the recorded command list or the values held by its fills,
 * so no pixels are compared. Quad batches feed a shader with per-vertex alphas and colours, which
 * have to stay in step with the rectangles and matrices. Triangle batches first test a submission
 * against a view rectangle and then merge it by shifting its indices. The draw call counter and
 * the tile mode flag are static, so they are shared between batches.
 */
#include "CameraTestSupport.h"

using cameratest::GraphicsCommand;
using platform::display::ShaderFillState;
using platform::geom::ColorTransform;
using zazovu::FlxCamera;
using zazovu::graphics::tile::FlxDrawBaseItem;
using zazovu::graphics::tile::FlxDrawItemType;
using zazovu::graphics::tile::FlxDrawQuadsItem;
using zazovu::graphics::tile::FlxDrawTrianglesItem;
using zazovu::graphics::tile::FlxGraphicsShader;
using zazovu::math::FlxMatrix;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using QuadBatch = cameratest::TileTest;
using TriangleBatch = cameratest::TileTest;

// A coloured quad adds 4 rectangle numbers, 6 matrix numbers, 4 alphas, 16 multipliers and 16
// offsets. Three quads therefore give 12, 18, 12, 48 and 48.
TEST_F(QuadBatch, ArraysGrowPerQuadInTheirLayout) {
    auto graphic = solid(8, 4, 0xFFFF0000u);
    auto frame = frameOf(graphic);
    auto item = rt::make<FlxDrawQuadsItem>();
    EXPECT_EQ(item->type, FlxDrawItemType::TILES);
    item->colored = true;
    auto matrix = rt::make<FlxMatrix>(1, 0, 0, 1, 5, 6);
    auto tint = rt::make<ColorTransform>(0.5, 0.25, 1, 0.8, 10, 20, 30, 40);
    item->addQuad(*frame, *matrix, tint.get());
    // A quad without a transform sits between two tinted ones on purpose: it must still fill its
    // share of the colour arrays, or the third quad's colours would land on the second quad's
    // vertices.
    item->addQuad(*frame, *matrix, nullptr);
    item->addQuad(*frame, *matrix, tint.get());
    EXPECT_EQ(item->rects.size(), 12u);
    EXPECT_EQ(item->transforms.size(), 18u);
    EXPECT_EQ(item->alphas.size(), 12u);
    ASSERT_TRUE(item->colorMultipliers && item->colorOffsets);
    EXPECT_EQ(item->colorMultipliers->size(), 48u);
    EXPECT_EQ(item->colorOffsets->size(), 48u);

    EXPECT_EQ(std::vector<double>(item->rects.begin(), item->rects.begin() + 4), (std::vector<double>{0, 0, 8, 4}));
    EXPECT_EQ(std::vector<double>(item->transforms.begin(), item->transforms.begin() + 6), (std::vector<double>{1, 0, 0, 1, 5, 6}));
    // The tint's alpha of 0.8 is repeated for the four vertices, and the quad without a transform
    // gets 1.
    EXPECT_EQ(item->alphas, (std::vector<double>{0.8, 0.8, 0.8, 0.8, 1, 1, 1, 1, 0.8, 0.8, 0.8, 0.8}));
    // Per vertex: the RGB multipliers and 1 (alpha travels in `alphas`), the four offsets.
    EXPECT_EQ(std::vector<double>(item->colorMultipliers->begin(), item->colorMultipliers->begin() + 8),
              (std::vector<double>{0.5, 0.25, 1, 1, 0.5, 0.25, 1, 1}));
    EXPECT_EQ(std::vector<double>(item->colorOffsets->begin(), item->colorOffsets->begin() + 4), (std::vector<double>{10, 20, 30, 40}));
    // The quad without a transform: identity multipliers and zero offsets at each vertex.
    EXPECT_EQ(std::vector<double>(item->colorMultipliers->begin() + 16, item->colorMultipliers->begin() + 20),
              (std::vector<double>{1, 1, 1, 1}));
    // Entries 16 to 31 belong to the second quad, because each quad takes 16 values.
    EXPECT_EQ(std::vector<double>(item->colorOffsets->begin() + 16, item->colorOffsets->begin() + 32), std::vector<double>(16, 0.0));

    // The address is taken before the reset so that it can be compared afterwards. One quad needs
    // 16 values and the array has already held 48, so refilling it should not allocate again.
    const auto* multipliers = item->colorMultipliers->data();
    item->reset();
    EXPECT_TRUE(item->rects.empty() && item->transforms.empty() && item->alphas.empty() && item->colorMultipliers->empty());
    // The flag is set again so that this part does not depend on whether reset keeps it.
    item->colored = true;
    item->addQuad(*frame, *matrix, tint.get());
    EXPECT_EQ(item->rects.size(), 4u);
    EXPECT_EQ(item->colorMultipliers->size(), 16u);
    EXPECT_EQ(item->colorMultipliers->data(), multipliers) << "the colour arrays are kept across reset";
}

// Each quad's values are stored straight into room checked once per quad; the check is per
// array, so one that holds more than its share (filled to its capacity here) still grows.
TEST_F(QuadBatch, AnArrayFullerThanTheOthersStillGetsRoom) {
    auto frame = frameOf(solid(8, 4, 0xFFFF0000u));
    // The scale and position numbers all differ, so a value stored in the wrong slot shows up in
    // the comparison below.
    auto matrix = rt::make<FlxMatrix>(2, 0, 0, 3, 7, 9);
    auto tint = rt::make<ColorTransform>(0.5, 0.25, 1, 0.8, 10, 20, 30, 40);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*fill)(FlxDrawQuadsItem&);
    };
    const Case cases[] = {
        {"rectangles", [](FlxDrawQuadsItem& item) { item.rects.resize(item.rects.capacity()); }},
        {"matrices", [](FlxDrawQuadsItem& item) { item.transforms.resize(item.transforms.capacity()); }},
        {"alphas", [](FlxDrawQuadsItem& item) { item.alphas.resize(item.alphas.capacity()); }},
        {"multipliers", [](FlxDrawQuadsItem& item) { item.colorMultipliers->resize(item.colorMultipliers->capacity()); }},
        {"offsets", [](FlxDrawQuadsItem& item) { item.colorOffsets->resize(item.colorOffsets->capacity()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new item per case means just one array is full at a time, while the others keep
        // whatever spare room the first quad left them.
        auto item = rt::make<FlxDrawQuadsItem>();
        item->colored = true;
        item->addQuad(*frame, *matrix, tint.get());
        // Resizing to the present capacity does not reallocate. It leaves the chosen array with no
        // spare room, so the next quad has to make it grow.
        c.fill(*item);
        // Reads from the end, since the filled array now has padding between the first quad's
        // values and the second's. A size beyond the capacity would mean values were stored
        // without making room.
        auto tail = [](const std::vector<double>& values, size_t count) {
            EXPECT_LE(values.size(), values.capacity());
            return std::vector<double>(values.end() - static_cast<std::ptrdiff_t>(count), values.end());
        };
        // The sizes are taken after the fill, so the padding is already counted and the
        // differences below are exactly one quad's share.
        const size_t before[] = {item->rects.size(), item->transforms.size(), item->alphas.size(), item->colorMultipliers->size(),
                                 item->colorOffsets->size()};
        item->addQuad(*frame, *matrix, tint.get());
        EXPECT_EQ(item->rects.size(), before[0] + 4);
        EXPECT_EQ(item->transforms.size(), before[1] + 6);
        EXPECT_EQ(item->alphas.size(), before[2] + 4);
        EXPECT_EQ(item->colorMultipliers->size(), before[3] + 16);
        EXPECT_EQ(item->colorOffsets->size(), before[4] + 16);
        EXPECT_EQ(tail(item->rects, 4), (std::vector<double>{0, 0, 8, 4}));
        EXPECT_EQ(tail(item->transforms, 6), (std::vector<double>{2, 0, 0, 3, 7, 9}));
        EXPECT_EQ(tail(item->alphas, 4), std::vector<double>(4, 0.8));
        EXPECT_EQ(tail(*item->colorMultipliers, 4), (std::vector<double>{0.5, 0.25, 1, 1}));
        EXPECT_EQ(tail(*item->colorOffsets, 4), (std::vector<double>{10, 20, 30, 40}));
    }
}

// Without the colored flag the colour arrays are not even created, so code that reads them has to
// allow for null. The alphas are still written, as 1 per vertex when there is no transform.
TEST_F(QuadBatch, UncolouredQuadsAddOnlyAlphas) {
    auto frame = frameOf(solid(2, 2, 0xFFFFFFFFu));
    auto item = rt::make<FlxDrawQuadsItem>();
    item->addQuad(*frame, *rt::make<FlxMatrix>(), nullptr);
    EXPECT_EQ(item->alphas, std::vector<double>(4, 1.0));
    EXPECT_FALSE(item->colorMultipliers);
    EXPECT_FALSE(item->colorOffsets);
    // Additive blending and no blend mode at all both map to 0, so this number cannot be used to
    // tell batches with different blend modes apart.
    EXPECT_EQ(FlxDrawBaseItem::blendToInt(platform::display::BlendMode::ADD), 0);
    EXPECT_EQ(FlxDrawBaseItem::blendToInt(std::nullopt), 0);
}

TEST_F(QuadBatch, RenderRecordsOneFillAndOneDrawPerItem) {
    auto camera = rt::make<FlxCamera>();
    auto& canvas = *camera->canvas->get_graphics();
    auto graphic = solid(4, 4, 0xFF00FF00u);
    auto item = rt::make<FlxDrawQuadsItem>();
    item->graphics = graphic;
    item->blend = platform::display::BlendMode::ADD;
    // Rendering with no quads has to return before the blend mode is recorded and before the
    // counter goes up, as both are checked below.
    item->render(*camera);
    EXPECT_TRUE(canvas.commands().empty()) << "an empty item draws nothing";
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);

    // Two quads with different matrices go into the same item, yet the render below may count only
    // one draw call.
    item->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(2, 0, 0, 2, 3, 4), nullptr);
    item->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), nullptr);
    item->render(*camera);
    // The order matters: the blend mode and the fill have to be in place before the draw that uses
    // them.
    ASSERT_EQ(canvas.commands().size(), 3u);
    auto* blend = std::get_if<GraphicsCommand::OverrideBlendMode>(&canvas.commands()[0].kind);
    auto* fill = std::get_if<GraphicsCommand::BeginShaderFill>(&canvas.commands()[1].kind);
    auto* quads = std::get_if<GraphicsCommand::DrawQuads>(&canvas.commands()[2].kind);
    ASSERT_TRUE(blend && fill && quads);
    EXPECT_EQ(blend->blend, platform::display::BlendMode::ADD);
    EXPECT_EQ(fill->bitmap, graphic->bitmap);
    EXPECT_EQ(quads->rects, item->rects);
    EXPECT_EQ(quads->transforms, item->transforms);
    // No index list is needed because there is one rectangle per matrix, and the two are paired by
    // position.
    EXPECT_TRUE(quads->indices.empty());
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);
    // The graphic's own shader is used when the item names none.
    EXPECT_TRUE(std::dynamic_pointer_cast<FlxGraphicsShader>(graphic->shader));
}

TEST_F(QuadBatch, EachRenderSnapshotsItsOwnShaderValues) {
    auto camera = rt::make<FlxCamera>();
    auto& canvas = *camera->canvas->get_graphics();
    auto graphic = solid(4, 4, 0xFF00FF00u);
    // Both batches use this one shader object, so the second render writes its values over those
    // of the first. The recorded fills must not see that.
    auto shared = rt::make<FlxGraphicsShader>();
    auto tint = rt::make<ColorTransform>(0.5, 1, 1, 0.5);

    auto coloured = rt::make<FlxDrawQuadsItem>();
    coloured->graphics = graphic;
    coloured->shader = shared;
    coloured->colored = true;
    coloured->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), tint.get());
    auto plain = rt::make<FlxDrawQuadsItem>();
    plain->graphics = graphic;
    plain->shader = shared;
    plain->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), nullptr);

    // Both renders run before anything is inspected. If a fill merely pointed at the shared
    // shader, the first would now show the plain batch's values.
    coloured->render(*camera);
    plain->render(*camera);
    auto fills = commandsOf<GraphicsCommand::BeginShaderFill>(canvas);
    ASSERT_EQ(fills.size(), 2u);
    auto first = std::dynamic_pointer_cast<ShaderFillState>(fills[0]->shader);
    auto second = std::dynamic_pointer_cast<ShaderFillState>(fills[1]->shader);
    ASSERT_TRUE(first && second);
    // Boolean parameters are stored as a single number, 1 or 0.
    EXPECT_EQ(first->parameter("hasColorTransform")->value, std::vector<double>{1});
    EXPECT_EQ(second->parameter("hasColorTransform")->value, std::vector<double>{0});
    EXPECT_EQ(first->parameter("hasTransform")->value, std::vector<double>{1});
    // The alpha of 0.5 comes from the tint and appears once per vertex of the single quad.
    EXPECT_EQ(first->parameter("alpha")->value, std::vector<double>(4, 0.5));
    EXPECT_EQ(second->parameter("alpha")->value, std::vector<double>(4, 1.0));
    EXPECT_EQ(first->parameter("colorMultiplier")->value.size(), 16u);
    // A plain batch after a coloured one of the same shader carries none of its colours: the
    // shader never reads them there, and copying and comparing them cost every later batch.
    EXPECT_TRUE(second->parameter("colorMultiplier")->value.empty());
    EXPECT_TRUE(second->parameter("colorOffset")->value.empty());
    EXPECT_EQ(first->parameter("colorMultiplier")->value.size(), 16u) << "the coloured batch's copy is its own";
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 2);
}

// Graphics made without a shader draw with one default shader: each fill still samples its
// own graphic's bitmap and carries its own values, however many graphics a frame draws, and
// frame after frame.
TEST_F(QuadBatch, GraphicsWithoutAShaderShareTheDefaultAndKeepTheirOwnFills) {
    auto camera = rt::make<FlxCamera>();
    auto& canvas = *camera->canvas->get_graphics();
    // The bitmaps differ in size as well as colour, and only the blue batch is coloured, so the
    // two fills have clearly different contents.
    auto red = solid(4, 4, 0xFFFF0000u), blue = solid(2, 2, 0xFF0000FFu);
    auto tint = rt::make<ColorTransform>(1, 1, 1, 0.25);
    auto redItem = rt::make<FlxDrawQuadsItem>(), blueItem = rt::make<FlxDrawQuadsItem>();
    redItem->graphics = red;
    redItem->addQuad(*frameOf(red), *rt::make<FlxMatrix>(), nullptr);
    blueItem->graphics = blue;
    blueItem->colored = true;
    blueItem->addQuad(*frameOf(blue), *rt::make<FlxMatrix>(), tint.get());
    // The second pass renders the same items again without refilling them. It shows that rendering
    // leaves a batch's arrays intact and that values from the previous frame do not leak in.
    for (int frame = 0; frame < 2; ++frame) {
        canvas.clear();
        redItem->render(*camera);
        blueItem->render(*camera);
        auto fills = commandsOf<GraphicsCommand::BeginShaderFill>(canvas);
        ASSERT_EQ(fills.size(), 2u);
        auto first = std::dynamic_pointer_cast<ShaderFillState>(fills[0]->shader);
        auto second = std::dynamic_pointer_cast<ShaderFillState>(fills[1]->shader);
        ASSERT_TRUE(first && second && !first->inputs.empty() && !second->inputs.empty());
        // The two fills must be separate state objects although they come from the same shader.
        EXPECT_NE(first, second) << "frame " << frame;
        EXPECT_EQ(first->inputs[0].bitmap, red->bitmap) << "frame " << frame;
        EXPECT_EQ(second->inputs[0].bitmap, blue->bitmap) << "frame " << frame;
        EXPECT_EQ(first->parameter("alpha")->value, std::vector<double>(4, 1.0));
        EXPECT_EQ(second->parameter("alpha")->value, std::vector<double>(4, 0.25));
    }
    EXPECT_TRUE(red->shader);
    // Both graphics hold the very same shader object. Changing a parameter on one graphic's shader
    // therefore touches the other's too, and only the copies taken by the fills keep them apart.
    EXPECT_EQ(red->shader, blue->shader);
}

// A tinted camera is the colour transform of its canvas, which the renderer applies to what
// the shader draws; the batches hand the shader their own values only, the same as under a
// white camera (the pictures are checked in CameraGoldenTest).
TEST_F(QuadBatch, ATintedCameraLeavesEveryBatchsShaderValuesItsOwn) {
    auto camera = rt::make<FlxCamera>();
    camera->set_color(static_cast<rt::Int>(0xFFFF8040u));
    auto canvasTint = camera->canvas->get_colorTransform();
    // The offset is added to the scaling that comes from the camera colour, so a leak of either
    // kind of tint into a batch would be noticed.
    canvasTint->redOffset = 8;
    camera->canvas->set_colorTransform(canvasTint);
    auto& canvas = *camera->canvas->get_graphics();
    auto graphic = solid(4, 4, 0xFF00FF00u);
    auto shared = rt::make<FlxGraphicsShader>();

    auto plain = rt::make<FlxDrawQuadsItem>();
    plain->graphics = graphic;
    plain->shader = shared;
    plain->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), nullptr);
    auto coloured = rt::make<FlxDrawQuadsItem>();
    coloured->graphics = graphic;
    coloured->shader = shared;
    // This batch mixes a tinted quad with one that has no transform, so its arrays hold two
    // different sets of values, 32 multipliers and 32 offsets in all.
    coloured->colored = coloured->hasColorOffsets = true;
    auto tint = rt::make<ColorTransform>(0.5, 1, 0.5, 0.75, 10, 20, 40, 0);
    coloured->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), tint.get());
    coloured->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), nullptr);

    // The same expectations run first with the tint and then without it. Identical results in both
    // passes are what show that the camera's tint stays out of the shader values.
    for (bool tinted : {true, false}) {
        if (!tinted) {
            camera->canvas->set_colorTransform(nullptr);
            camera->set_color(static_cast<rt::Int>(0xFFFFFFFFu));
        }
        canvas.clear();
        plain->render(*camera);
        coloured->render(*camera);
        auto fills = commandsOf<GraphicsCommand::BeginShaderFill>(canvas);
        ASSERT_EQ(fills.size(), 2u);
        auto first = std::dynamic_pointer_cast<ShaderFillState>(fills[0]->shader);
        auto second = std::dynamic_pointer_cast<ShaderFillState>(fills[1]->shader);
        ASSERT_TRUE(first && second);
        // A tinted camera must not switch the colour transform on for a plain batch.
        EXPECT_EQ(first->parameter("hasColorTransform")->value, std::vector<double>{0}) << "tinted " << tinted;
        EXPECT_EQ(first->parameter("alpha")->value, std::vector<double>(4, 1.0));
        EXPECT_EQ(second->parameter("hasColorTransform")->value, std::vector<double>{1});
        // The fill is compared with the item's own arrays, so a camera tint multiplied into either
        // side's copy would make them differ.
        EXPECT_EQ(second->parameter("colorMultiplier")->value, *coloured->colorMultipliers) << "tinted " << tinted;
        EXPECT_EQ(second->parameter("colorOffset")->value, *coloured->colorOffsets);
        // The first four alphas come from the tinted quad and the last four from the quad without
        // a transform.
        EXPECT_EQ(second->parameter("alpha")->value, (std::vector<double>{0.75, 0.75, 0.75, 0.75, 1, 1, 1, 1}));
        EXPECT_FALSE(plain->colorMultipliers) << "a plain batch gains no arrays of its own";
    }
}

// Smoothing is an either-or choice: one of the two flags is enough for linear filtering, and
// nearest is left only when both are off.
TEST_F(QuadBatch, FilterIsNearestUnlessTheItemOrCameraSmooths) {
    struct Case {
        bool cameraSmooth, itemSmooth;
        platform::display::ShaderFilter expected;
    };
    using platform::display::ShaderFilter;
    for (auto c : {Case{false, false, ShaderFilter::NEAREST}, Case{true, false, ShaderFilter::LINEAR},
                   Case{false, true, ShaderFilter::LINEAR}, Case{true, true, ShaderFilter::LINEAR}}) {
        auto camera = rt::make<FlxCamera>();
        camera->set_antialiasing(c.cameraSmooth);
        auto graphic = solid(2, 2, 0xFFFFFFFFu);
        auto item = rt::make<FlxDrawQuadsItem>();
        item->graphics = graphic;
        item->antialiasing = c.itemSmooth;
        item->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), nullptr);
        item->render(*camera);
        auto fills = commandsOf<GraphicsCommand::BeginShaderFill>(*camera->canvas->get_graphics());
        ASSERT_EQ(fills.size(), 1u);
        auto state = std::dynamic_pointer_cast<ShaderFillState>(fills[0]->shader);
        ASSERT_TRUE(state && !state->inputs.empty());
        // The message prints both flags as digits, so 10 means that only the camera smooths.
        EXPECT_EQ(state->inputs[0].filter, c.expected) << c.cameraSmooth << c.itemSmooth;
    }
}

TEST_F(QuadBatch, ADestroyedGraphicIsSkipped) {
    auto camera = rt::make<FlxCamera>();
    auto graphic = solid(2, 2, 0xFFFFFFFFu);
    auto item = rt::make<FlxDrawQuadsItem>();
    item->graphics = graphic;
    item->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), nullptr);
    // The graphic is destroyed after its quad was added, so the batch is not empty and the check
    // has to be made at render time. Adding quads cannot catch this case.
    graphic->destroy();
    item->render(*camera);
    EXPECT_TRUE(commandsOf<GraphicsCommand::DrawQuads>(*camera->canvas->get_graphics()).empty());
}

TEST_F(QuadBatch, ByName) {
    auto item = rt::make<FlxDrawQuadsItem>();
    EXPECT_EQ(item->getFieldByName("type").toString(), "TILES");
    EXPECT_EQ(item->getFieldByName("blending").asInt(), 0);
    EXPECT_EQ(item->getFieldByName("numVertices").asInt(), 0);
    // The colour arrays start as null, and reading them by name gives null too instead of an empty
    // array.
    EXPECT_TRUE(item->getFieldByName("colorMultipliers").isNull());
    auto info = rt::ClassInfo::byName("zazovu.graphics.tile.FlxDrawQuadsItem");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getStaticByName("VERTICES_PER_QUAD").asInt(), 4);
    auto parameter = rt::make<platform::display::ShaderParameter>("flag", "bool");
    FlxDrawQuadsItem::setParameterValue(parameter, true);
    EXPECT_EQ(parameter->value, std::vector<double>{1});
    item->dispose();
    // After dispose even the type reads as null, so code that sorts items by type must not look at
    // a disposed one.
    EXPECT_TRUE(item->getFieldByName("type").isNull());
}

// A submission is kept or dropped as a whole, by comparing the box around its vertices with the
// view. The overlap must be real: a box from x = -20 to 0 only shares an edge with a view that
// starts at 0 and is dropped, while one that reaches x = 1, y = 1 is kept.
TEST_F(TriangleBatch, SubmissionsOutsideOrTouchingTheCameraAreDropped) {
    auto item = rt::make<FlxDrawTrianglesItem>();
    auto view = FlxRect::get(0, 0, 100, 100);
    const std::vector<rt::Int> triangle = {0, 1, 2};
    const std::vector<double> uv = {0, 0, 1, 0, 1, 1};
    struct Case {
        const char* name;
        std::vector<double> vertices;
        bool kept;
    };
    for (const auto& c :
         {Case{"left of the view", {-30, 10, -10, 10, -10, 30}, false}, Case{"touching the left edge", {-20, 10, 0, 10, 0, 30}, false},
          Case{"below the view", {10, 100, 20, 100, 20, 130}, false}, Case{"partly inside", {-50, -50, 1, -50, 1, 1}, true}}) {
        // The item is reused, so the reset has to bring the arrays and the position counter back
        // to zero. Otherwise the counts of a dropped case would include an earlier one.
        item->reset();
        item->addTriangles(c.vertices, triangle, uv, nullptr, nullptr, view);
        EXPECT_EQ(item->vertices.size(), c.kept ? 6u : 0u) << c.name;
        EXPECT_EQ(item->indices.size(), c.kept ? 3u : 0u) << c.name;
        EXPECT_EQ(item->uvtData.size(), c.kept ? 6u : 0u) << c.name;
        // The position counts numbers and not vertices, so three vertices give 6.
        EXPECT_EQ(item->verticesPosition, c.kept ? 6 : 0) << c.name;
        if (c.kept) {
            // Nothing is clipped to the view here, so the stored vertices may lie far outside it.
            EXPECT_EQ(item->vertices, c.vertices) << "kept whole, outside vertices included";
        }
    }
}

TEST_F(TriangleBatch, LaterSubmissionsCountIndicesFromTheirFirstVertex) {
    auto item = rt::make<FlxDrawTrianglesItem>();
    item->colored = true;
    auto view = FlxRect::get(0, 0, 100, 100);
    // One colour per vertex, not per triangle.
    const std::vector<rt::Int> colours = {1, 2, 3};
    item->addTriangles({0, 0, 10, 0, 10, 10}, {0, 1, 2}, {0, 0, 1, 0, 1, 1}, &colours, FlxPoint::get(5, 5), view);
    item->addTriangles({0, 0, 10, 0, 10, 10}, {2, 1, 0}, {0, 0, 1, 0, 1, 1}, &colours, nullptr, view);
    // The first submission left three vertices, so 3 is added to the second one's indices and {2,
    // 1, 0} becomes {5, 4, 3}. Without the shift both triangles would use the first three
    // vertices.
    EXPECT_EQ(item->indices, (std::vector<rt::Int>{0, 1, 2, 5, 4, 3}));
    EXPECT_EQ(item->vertices[0], 5) << "the position offsets the vertices";
    EXPECT_EQ(item->colors.size(), 6u);
    EXPECT_EQ(item->colorsPosition, 6);
    EXPECT_EQ(item->indicesPosition, 6);
    // Twelve stored numbers make 6 vertices, and six indices make 2 triangles.
    EXPECT_EQ(item->get_numVertices(), 6);
    EXPECT_EQ(item->get_numTriangles(), 2);
    EXPECT_EQ(item->bounds->x, 0);
    // The bounds describe the latest submission only. The first covered x from 5 to 15 and the
    // second 0 to 10, so a running union would have given a width of 15.
    EXPECT_EQ(item->bounds->width, 10);
}

// Adding triangles takes over a weak position and must return it on both paths. The early exit for
// a submission outside the view is the one that is easily forgotten when this code changes.
TEST_F(TriangleBatch, WeakPositionsGoBackToTheirPool) {
    FlxPoint::get_pool()->clearItems();  // counted from an empty pool, whatever ran before
    auto item = rt::make<FlxDrawTrianglesItem>();
    auto view = FlxRect::get(0, 0, 100, 100);
    for (bool inside : {true, false}) {
        // At x = -500 the triangle spans -500 to -490, far left of the view, so the second pass
        // takes the dropped path.
        auto position = FlxPoint::weak(inside ? 0 : -500, 0);
        // The length is read after the point was obtained, since obtaining it may itself take one
        // out of the pool.
        rt::Int before = FlxPoint::get_pool()->get_length();
        item->addTriangles({0, 0, 10, 0, 10, 10}, {0, 1, 2}, {}, nullptr, position, view);
        EXPECT_EQ(FlxPoint::get_pool()->get_length(), before + 1) << (inside ? "kept" : "dropped");
    }
}

TEST_F(TriangleBatch, QuadsBecomeTwoTriangles) {
    auto graphic = solid(10, 20, 0xFFFFFFFFu);
    auto item = rt::make<FlxDrawTrianglesItem>();
    item->colored = true;
    item->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(1, 0, 0, 1, 100, 50), nullptr);
    // The corners run clockwise from the top left: a 10 by 20 frame moved to (100, 50) ends at
    // (110, 70). The texture coordinates below follow the same order.
    EXPECT_EQ(item->vertices, (std::vector<double>{100, 50, 110, 50, 110, 70, 100, 70}));
    EXPECT_EQ(item->uvtData, (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));
    // The two triangles share the diagonal from corner 0 to corner 2, so four vertices are enough
    // for six indices.
    EXPECT_EQ(item->indices, (std::vector<rt::Int>{0, 1, 2, 2, 3, 0}));
    // A coloured batch needs a colour for each vertex even without a transform, and opaque white
    // leaves the picture unchanged.
    EXPECT_EQ(item->colors, std::vector<rt::Int>(4, static_cast<rt::Int>(0xFFFFFFFFu)));
    item->addQuad(*frameOf(graphic), *rt::make<FlxMatrix>(), rt::make<ColorTransform>(1, 0, 0.5, 0.5).get());
    // The first quad's four vertices shift this pattern by 4.
    EXPECT_EQ(std::vector<rt::Int>(item->indices.begin() + 6, item->indices.end()), (std::vector<rt::Int>{4, 5, 6, 6, 7, 4}));
    // The multipliers are packed as alpha, red, green and blue. Red 1 gives FF, green 0 gives 00,
    // and 0.5 times 255 is 127.5, rounded up to 80 for both alpha and blue.
    EXPECT_EQ(static_cast<uint32_t>(item->colors[4]), 0x80FF0080u);
    // Eight vertices take 16 coordinates but only 8 colours, so the two positions advance at
    // different rates.
    EXPECT_EQ(item->verticesPosition, 16);
    EXPECT_EQ(item->colorsPosition, 8);
}

TEST_F(TriangleBatch, CountsAndRenderThreshold) {
    auto item = rt::make<FlxDrawTrianglesItem>();
    // Incomplete data is rounded down: 7 numbers hold 3 whole vertices and 8 indices hold 2 whole
    // triangles.
    item->vertices.assign(7, 0.0);
    item->indices.assign(8, 0);
    EXPECT_EQ(item->get_numVertices(), 3);
    EXPECT_EQ(item->get_numTriangles(), 2);

    auto camera = rt::make<FlxCamera>();
    auto graphic = solid(4, 4, 0xFFFFFFFFu);
    auto small = rt::make<FlxDrawTrianglesItem>();
    small->graphics = graphic;
    // Two indices cannot form a triangle, so rendering must record nothing and leave the counter
    // alone.
    small->indices = {0, 1};
    small->vertices = {0, 0, 1, 1};
    small->render(*camera);
    EXPECT_TRUE(camera->canvas->get_graphics()->commands().empty());
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);

    // The threshold looks at the number of indices, not at the shape. Three are enough, even
    // though one repeats and the triangle has no area.
    small->indices = {0, 1, 0};
    small->render(*camera);
    auto& commands = camera->canvas->get_graphics()->commands();
    ASSERT_EQ(commands.size(), 3u);
    auto* fill = std::get_if<GraphicsCommand::BeginBitmapFill>(&commands[0].kind);
    ASSERT_TRUE(fill);
    // Triangles use a repeating bitmap fill where quad batches use a shader fill, and the fill has
    // to be closed after the draw.
    EXPECT_TRUE(fill->repeat);
    EXPECT_FALSE(fill->smooth);
    EXPECT_TRUE(std::holds_alternative<GraphicsCommand::DrawTriangles>(commands[1].kind));
    EXPECT_TRUE(std::holds_alternative<GraphicsCommand::EndFill>(commands[2].kind));
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1);

    // The flag is static, so it is put back right after the render, before the check, to keep
    // later tests in tile mode.
    zazovu::FlxG::renderTile = false;
    small->render(*camera);
    zazovu::FlxG::renderTile = true;
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, 1) << "triangle batches draw only in the tile mode";
}

// The rectangle spans 10 to 15 on both axes. Growing to x = 0 moves the left edge but has to keep
// the right one at 15, so the width becomes 15. Growing to y = 30 leaves the top at 10 and makes
// the height 20.
TEST(FlxDrawTrianglesItemStatics, InflateBoundsGrowsToThePoint) {
    auto bounds = FlxRect::get(10, 10, 5, 5);
    FlxDrawTrianglesItem::inflateBounds(bounds, 0, 30);
    EXPECT_EQ(bounds->x, 0);
    EXPECT_EQ(bounds->y, 10);
    EXPECT_EQ(bounds->width, 15);
    EXPECT_EQ(bounds->height, 20);
}
