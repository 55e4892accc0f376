#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "tests/platform_gl/GlScene.h"

using platform::display::BitmapData;

TEST(GraphicsBatch, TenThousandQuadsFromOneBitmapAreOneDrawCallAndOneUpload) {
    GlScene scene;
    auto bitmap = BitmapData::fromPixels(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
    auto s = scene.sprite();
    std::vector<double> rects, transforms;
    for (int i = 0; i < 10000; ++i) {
        rects.insert(rects.end(), {static_cast<double>(i % 2), static_cast<double>(i / 2 % 2), 1, 1});
        transforms.insert(transforms.end(), {1, 0, 0, 1, static_cast<double>(i % 64), static_cast<double>(i / 64 % 64)});
    }
    s->get_graphics()->beginBitmapFill(bitmap, nullptr, false, false);
    s->get_graphics()->drawQuads(rects, {}, transforms);
    scene.render();
    EXPECT_EQ(scene.probe->seen.drawCalls, 1u);
    EXPECT_EQ(scene.probe->seen.textureUploads, 1u);
}

TEST(GraphicsBatch, TexturesUploadAgainOnlyWhenTheBitmapChanges) {
    GlScene scene;
    auto bitmap = BitmapData::fromPixels(1, 1, {0xFFFF0000u});
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(bitmap, nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 1, 1}, {}, {10, 0, 0, 10, 0, 0});
    scene.render();
    EXPECT_EQ(scene.probe->seen.textureUploads, 1u);
    EXPECT_TRUE(near(scene.at(5, 5), {255, 0, 0}));
    scene.render();
    EXPECT_EQ(scene.probe->seen.textureUploads, 1u) << "unchanged bitmap";
    bitmap->setPixel32(0, 0, 0xFF00FF00u);
    scene.render();
    EXPECT_EQ(scene.probe->seen.textureUploads, 2u) << "changed bitmap";
    EXPECT_TRUE(near(scene.at(5, 5), {0, 255, 0})) << scene.at(5, 5);
}

TEST(GraphicsBatch, ABatchBreaksOnlyWhereTextureOrBlendChanges) {
    struct Case { const char* name; int expectedCalls; void (*draw)(platform::display::Graphics&, const rt::Ref<BitmapData>&, const rt::Ref<BitmapData>&); };
    using G = platform::display::Graphics;
    using B = rt::Ref<BitmapData>;
    Case cases[] = {
        {"two quad lists of one bitmap", 1,
         [](G& g, const B& one, const B&) {
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1}, {}, {5, 5});
         }},
        {"solid fills of different colours", 1,
         [](G& g, const B&, const B&) {
             g.beginFill(0xFF0000);
             g.drawRect(0, 0, 5, 5);
             g.beginFill(0x00FF00);
             g.drawRect(5, 0, 5, 5);
         }},
        {"bitmap, other bitmap, bitmap", 3,
         [](G& g, const B& one, const B& two) {
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
             g.beginBitmapFill(two, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
         }},
        {"blend override between quads", 2,
         [](G& g, const B& one, const B&) {
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
             g.overrideBlendMode(platform::display::BlendMode::ADD);
             g.drawQuads({0, 0, 1, 1});
         }},
        {"a fill with nothing to draw", 0,
         [](G& g, const B&, const B&) {
             g.beginFill(0xFF0000, 0);
             g.drawRect(0, 0, 5, 5);
             g.beginBitmapFill(nullptr);
             g.drawQuads({0, 0, 1, 1});
         }},
    };
    for (auto& c : cases) {
        GlScene scene;
        auto one = BitmapData::fromPixels(1, 1, {0xFFFF0000u});
        auto two = BitmapData::fromPixels(1, 1, {0xFF00FF00u});
        c.draw(*scene.sprite()->get_graphics(), one, two);
        scene.render();
        EXPECT_EQ(scene.probe->seen.drawCalls, static_cast<uint64_t>(c.expectedCalls)) << c.name;
    }
}

TEST(GraphicsBatch, BrokenQuadDataIsSkippedNotDrawn) {
    GlScene scene;
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(BitmapData::fromPixels(1, 1, {0xFFFF0000u}), nullptr, false, false);
    // An index past the rectangles, a negative index, a NaN transform, then one good quad.
    s->get_graphics()->drawQuads({0, 0, 1, 1}, {5, -1, 0, 0},
                                 {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, NAN, 0, 0, 1, 0, 0, 10, 0, 0, 10, 20, 20});
    scene.render();
    EXPECT_TRUE(near(scene.at(25, 25), {255, 0, 0})) << scene.at(25, 25);
    EXPECT_TRUE(near(scene.at(0, 0), {0, 0, 0})) << scene.at(0, 0);
}
