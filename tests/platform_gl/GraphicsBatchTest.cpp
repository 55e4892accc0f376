/*
 * Draws small bitmaps and solid fills through sprites' Graphics, renders them in a GlScene, then
 * checks two things: the pixels read back with scene.at and the counters in scene.probe->seen. The
 * counters show how work was grouped (draw calls, texture uploads, pictures released), while the
 * pixels show that the grouping did not change the image. Upload counts add up over the renders of
 * one scene, so a test that renders twice compares running totals. Tests and table cases build
 * their own GlScene, which keeps one case's counts out of the next.
 */
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "tests/platform_gl/GlScene.h"

using platform::display::BitmapData;

TEST(GraphicsBatch, TenThousandQuadsFromOneBitmapAreOneDrawCallAndOneUpload) {
    GlScene scene;
    auto bitmap = BitmapData::fromPixels(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
    auto s = scene.sprite();
    std::vector<double> rects, transforms;
    // Texels are visited in turn and positions walk a 64-wide grid: i = 7 takes texel (1, 1) and
    // lands at (7, 0), i = 64 lands at (0, 1). From i = 4096 on the positions start over at (0,
    // 0), so later quads overlap earlier ones and still may not split the batch.
    for (int i = 0; i < 10000; ++i) {
        rects.insert(rects.end(), {static_cast<double>(i % 2), static_cast<double>(i / 2 % 2), 1, 1});
        transforms.insert(transforms.end(), {1, 0, 0, 1, static_cast<double>(i % 64), static_cast<double>(i / 64 % 64)});
    }
    s->get_graphics()->beginBitmapFill(bitmap, nullptr, false, false);
    // With no indices, the n-th rectangle (four numbers) goes with the n-th transform (six
    // numbers: a, b, c, d, tx, ty).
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
    // The single texel scaled by 10 covers pixels 0 to 9 both ways, so (5, 5) samples its middle.
    s->get_graphics()->drawQuads({0, 0, 1, 1}, {}, {10, 0, 0, 10, 0, 0});
    scene.render();
    EXPECT_EQ(scene.probe->seen.textureUploads, 1u);
    EXPECT_TRUE(near(scene.at(5, 5), {255, 0, 0}));
    scene.render();
    EXPECT_EQ(scene.probe->seen.textureUploads, 1u) << "unchanged bitmap";
    // The bitmap is changed without recording the quads again. The next frame has to notice the
    // change through the bitmap itself and replace the texture's contents, which raises the
    // running total from 1 to 2.
    bitmap->setPixel32(0, 0, 0xFF00FF00u);
    scene.render();
    EXPECT_EQ(scene.probe->seen.textureUploads, 2u) << "changed bitmap";
    EXPECT_TRUE(near(scene.at(5, 5), {0, 255, 0})) << scene.at(5, 5);
}

// Each case records into one Graphics and states how many draw calls the frame may take. A break
// too many costs speed; a break too few would draw quads with the wrong texture or blend.
TEST(GraphicsBatch, ABatchBreaksOnlyWhereTextureOrBlendChanges) {
    struct Case {
        const char* name;
        int expectedCalls;
        // A plain function pointer is enough because the lambdas capture nothing; the two bitmaps
        // arrive as arguments, and a case leaves unnamed those it does not use.
        void (*draw)(platform::display::Graphics&, const rt::Ref<BitmapData>&, const rt::Ref<BitmapData>&);
    };
    using G = platform::display::Graphics;
    using B = rt::Ref<BitmapData>;
    Case cases[] = {
        {"two quad lists of one bitmap", 1,
         [](G& g, const B& one, const B&) {
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
             // Beginning the same bitmap again is not a change of texture, so both lists still
             // share a call.
             g.beginBitmapFill(one, nullptr, false, false);
             // Two numbers per quad are a translation alone: this quad lands at (5, 5).
             g.drawQuads({0, 0, 1, 1}, {}, {5, 5});
         }},
        {"solid fills of different colours", 1,
         [](G& g, const B&, const B&) {
             g.beginFill(0xFF0000);
             g.drawRect(0, 0, 5, 5);
             // A new colour alone does not end the batch, so the tint has to be kept per fill and
             // not per draw call.
             g.beginFill(0x00FF00);
             g.drawRect(5, 0, 5, 5);
         }},
        {"bitmap, other bitmap, bitmap", 3,
         [](G& g, const B& one, const B& two) {
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
             g.beginBitmapFill(two, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
             // Going back to the first bitmap needs a third call. Joining it to the first batch
             // would put it underneath the second bitmap's quad, which lies at the same place, and
             // change what is on top.
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
         }},
        {"blend override between quads", 2,
         [](G& g, const B& one, const B&) {
             g.beginBitmapFill(one, nullptr, false, false);
             g.drawQuads({0, 0, 1, 1});
             // The bitmap stays the same here; the blend mode alone splits the quads into two
             // calls.
             g.overrideBlendMode(platform::display::BlendMode::ADD);
             g.drawQuads({0, 0, 1, 1});
         }},
        {"a fill with nothing to draw", 0,
         [](G& g, const B&, const B&) {
             // Neither a fill of zero alpha nor a null bitmap may reach the GPU. The expected 0
             // also shows that preparing the frame's background is not counted as a draw call.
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

// Skipped entries must still use up their own six transform numbers. The good quad is the fourth,
// so its transform starts at number 18: scale 10, moved to (20, 20), covering 20 to 29. Were the
// numbers not stepped over, it would take an earlier transform and (25, 25) would stay black.
TEST(GraphicsBatch, BrokenQuadDataIsSkippedNotDrawn) {
    GlScene scene;
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(BitmapData::fromPixels(1, 1, {0xFFFF0000u}), nullptr, false, false);
    // An index past the rectangles, a negative index, a NaN transform, then one good quad.
    s->get_graphics()->drawQuads({0, 0, 1, 1}, {5, -1, 0, 0},
                                 {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, NAN, 0, 0, 1, 0, 0, 10, 0, 0, 10, 20, 20});
    scene.render();
    EXPECT_TRUE(near(scene.at(25, 25), {255, 0, 0})) << scene.at(25, 25);
    // The bad entries all translate by zero, so one drawn by mistake would show up here.
    EXPECT_TRUE(near(scene.at(0, 0), {0, 0, 0})) << scene.at(0, 0);
}

TEST(GraphicsBatch, OneBatchKeepsEachFillsTintAcrossQuadsAndTriangles) {
    struct Case {
        const char* name;
        // Added to the blue channel on the 0 to 255 scale; 0 leaves the sprite without any colour
        // transform.
        double blueOffset;
    };
    for (auto c : {Case{"plain colours", 0}, Case{"with a colour offset", 40}}) {
        GlScene scene;
        auto s = scene.sprite();
        // Four multipliers come first, then four offsets in the order red, green, blue, alpha.
        if (c.blueOffset != 0) s->set_colorTransform(rt::make<platform::geom::ColorTransform>(1, 1, 1, 1, 0, 0, c.blueOffset, 0));
        auto& g = *s->get_graphics();
        g.beginFill(0xFF0000);
        g.drawRect(0, 0, 16, 16);
        g.drawRect(16, 0, 16, 16);  // the same tint again
        g.beginFill(0x00FF00, 0.5);
        g.drawRect(32, 0, 16, 16);
        g.beginFill(0x0000FF);
        // A single triangle without indices or texture coordinates, mixed into the batch between
        // rectangles. Its corners are (0, 32), (32, 32) and (0, 64), so (4, 40) is well inside.
        g.drawTriangles({0, 32, 32, 32, 0, 64});
        g.beginFill(0xFFFFFF);
        g.drawRect(40, 40, 16, 16);
        scene.render();
        // The offset is weighted by the fill's alpha: half-transparent green over black with an
        // offset of 40 gives 255 · 0.5 = 128 green and 40 · 0.5 = 20 blue. Blue and white are
        // already at 255 and stay there. Pixel (60, 30) lies in no shape and must not pick up the
        // offset.
        int b = static_cast<int>(c.blueOffset);
        EXPECT_EQ(scene.probe->seen.drawCalls, 1u) << c.name;
        struct Spot {
            int x, y;
            Rgb expected;
        };
        for (auto spot : {Spot{8, 8, {255, 0, b}}, Spot{24, 8, {255, 0, b}}, Spot{40, 8, {0, 128, b / 2}}, Spot{4, 40, {0, 0, 255}},
                          Spot{48, 48, {255, 255, 255}}, Spot{60, 30, {0, 0, 0}}})
            EXPECT_TRUE(near(scene.at(spot.x, spot.y), spot.expected))
                << c.name << " at " << spot.x << "," << spot.y << " got " << scene.at(spot.x, spot.y);
    }
}

// Quads recorded from the caller's arrays keep the numbers of their moment, also when the list
// is cleared and its arrays are filled again for the next frame; quads recorded by reference
// draw what their owner holds, which it keeps until the list is cleared.
TEST(GraphicsBatch, RecordedQuadsDrawTheNumbersOfTheirMomentOrOfTheirOwner) {
    GlScene scene;
    auto bitmap = BitmapData::fromPixels(1, 1, {0xFFFF0000u});
    auto s = scene.sprite();
    auto& g = *s->get_graphics();
    std::vector<double> rects{0, 0, 1, 1}, transforms{10, 0, 0, 10, 0, 0};
    g.beginBitmapFill(bitmap, nullptr, false, false);
    g.drawQuads(rects, {}, transforms);
    transforms[4] = 40;  // after recording: not seen
    // Had the recording followed the caller's array, the quad would now cover 40 to 49 and the two
    // checks below would swap colours.
    scene.render();
    EXPECT_TRUE(near(scene.at(5, 5), {255, 0, 0})) << scene.at(5, 5);
    EXPECT_TRUE(near(scene.at(45, 5), {0, 0, 0})) << scene.at(45, 5);

    // The next frame reuses the cleared list's arrays for new numbers.
    g.clear();
    g.beginBitmapFill(bitmap, nullptr, false, false);
    // transforms[4] is still 40 from before, so this frame's quad belongs at x 40; setting it to 0
    // on the next line comes after recording and must not bring it back.
    g.drawQuads(rects, {}, transforms);
    transforms[4] = 0;
    scene.render();
    EXPECT_TRUE(near(scene.at(45, 5), {255, 0, 0})) << scene.at(45, 5);
    EXPECT_TRUE(near(scene.at(5, 5), {0, 0, 0})) << scene.at(5, 5);

    // By reference: the owner's arrays as they are when drawn.
    using platform::display::RecordedValues;
    auto owner = std::make_shared<std::vector<double>>(std::vector<double>{1, 0, 0, 1, 20, 20});
    auto quad = std::make_shared<std::vector<double>>(std::vector<double>{0, 0, 1, 1});
    g.clear();
    g.beginBitmapFill(bitmap, nullptr, false, false);
    // sharedWith takes the owning pointer along with the values, so the list refers to these
    // vectors instead of copying their numbers.
    g.drawQuads(RecordedValues<double>::sharedWith(quad, *quad), {}, RecordedValues<double>::sharedWith(owner, *owner));
    *owner = {10, 0, 0, 10, 20, 20};
    // Drops the test's own hold on the rectangle before drawing; the recorded list has to keep it
    // alive by itself.
    quad.reset();
    scene.render();
    // The scale of 10 was written into the owner after recording. With the recorded scale of 1 the
    // quad would cover just pixel (20, 20) and leave (25, 25) black.
    EXPECT_TRUE(near(scene.at(25, 25), {255, 0, 0})) << scene.at(25, 25);
    EXPECT_TRUE(near(scene.at(5, 5), {0, 0, 0})) << scene.at(5, 5);
}

TEST(GraphicsBatch, APictureThatCanBeDecodedAgainLeavesItsPixelsToTheTexture) {
    GlScene scene;
    int decodes = 0;
    const std::vector<std::uint32_t> red(4, 0xFFFF0000u);
    auto bitmap = BitmapData::fromPixels(2, 2, red);
    // The source can hand out the same pixels again at any time, which is what allows the bitmap
    // to give up its own copy. Counting the calls tells a real decode from pixels that never left
    // memory.
    bitmap->setPixelSource([&] {
        ++decodes;
        return red;
    });
    auto kept = BitmapData::fromPixels(2, 2, std::vector<std::uint32_t>(4, 0xFF0000FFu));
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(bitmap, nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 2, 2}, {}, {5, 0, 0, 5, 0, 0});
    auto other = scene.sprite();
    other->get_graphics()->beginBitmapFill(kept, nullptr, false, false);
    other->get_graphics()->drawQuads({0, 0, 2, 2}, {}, {5, 0, 0, 5, 20, 0});
    scene.render();
    // Both pictures are uploaded, but just the one with a pixel source is released.
    EXPECT_EQ(scene.probe->seen.textureUploads, 2u);
    EXPECT_EQ(scene.probe->seen.releasedPictures, 1u);
    EXPECT_FALSE(bitmap->pixelsResident());
    EXPECT_TRUE(kept->pixelsResident()) << "pixels made in memory have nowhere to come back from";
    EXPECT_TRUE(near(scene.at(5, 5), {255, 0, 0})) << scene.at(5, 5);

    // Drawn again unchanged: neither uploaded nor decoded again.
    scene.render();
    // Letting go of the pixels must not count as a change, or this frame would decode and upload
    // the picture again.
    EXPECT_EQ(scene.probe->seen.textureUploads, 2u);
    EXPECT_EQ(decodes, 0);
    EXPECT_TRUE(near(scene.at(5, 5), {255, 0, 0})) << scene.at(5, 5);

    // Changed: decoded once to be changed, uploaded, and then its own pixels stay in memory.
    bitmap->setPixel32(0, 0, 0xFF00FF00u);
    scene.render();
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(scene.probe->seen.textureUploads, 3u);
    EXPECT_EQ(scene.probe->seen.releasedPictures, 1u);
    EXPECT_TRUE(bitmap->pixelsResident());
    // Texels are 5 pixels wide here: (2, 2) shows the edited texel, (7, 7) an untouched one that
    // came back through the decode.
    EXPECT_TRUE(near(scene.at(2, 2), {0, 255, 0})) << scene.at(2, 2);
    EXPECT_TRUE(near(scene.at(7, 7), {255, 0, 0})) << scene.at(7, 7);
}

TEST(GraphicsBatch, APictureTallerThanOneUploadBandArrivesWhole) {
    // 64 words a row: the rows from 1024 on come in a later band than those above them.
    GlScene scene;
    std::vector<std::uint32_t> pixels(64u * 1100u, 0xFFFF0000u);
    for (size_t i = 64u * 1024u; i < pixels.size(); ++i) pixels[i] = 0xFF0000FFu;
    // 64 · 1099 + 63 = 70399, one less than the 70400 words of the picture. It catches a last band
    // that is cut short.
    pixels[64u * 1099u + 63u] = 0xFF00FF00u;  // the very last pixel
    auto bitmap = BitmapData::fromPixels(64, 1100, pixels);
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(bitmap, nullptr, false, false);
    // Three quads, each with a two-number translation: rows 1000 to 1015 (first band, red) at x 0,
    // rows 1060 to 1075 (later band, blue) at x 16, and the last pixel at (40, 0).
    s->get_graphics()->drawQuads({0, 1000, 16, 16, 0, 1060, 16, 16, 63, 1099, 1, 1}, {}, {0, 0, 16, 0, 40, 0});
    scene.render();
    // The count is per picture, however many bands it took.
    EXPECT_EQ(scene.probe->seen.textureUploads, 1u);
    EXPECT_TRUE(near(scene.at(8, 8), {255, 0, 0})) << scene.at(8, 8);
    EXPECT_TRUE(near(scene.at(24, 8), {0, 0, 255})) << scene.at(24, 8);
    EXPECT_TRUE(near(scene.at(40, 0), {0, 255, 0})) << scene.at(40, 0);
}

// Preparing a fill uploads its picture when it is new or has changed, which binds that picture:
// the batch still waiting to be drawn must draw with its own (a new picture, its filter not set
// yet, sampled as black; a changed one showed in place of the batch's).
TEST(GraphicsBatch, ABatchDrawsWithItsOwnPictureWhenTheNextFillUploadsAnother) {
    struct Case {
        const char* name;
        // When set, the first batch uses no bitmap at all, so a wrongly bound picture would show
        // in a plain colour fill.
        bool firstIsSolid;
        // When set, a first frame uploads both pictures and the second is edited before another
        // frame, so the upload under test replaces an existing texture.
        bool secondChangesBetweenFrames;
    };
    for (auto c : {Case{"a solid fill, then a picture uploaded for the first time", true, false},
                   Case{"a picture, then another uploaded for the first time", false, false},
                   Case{"a picture, then another changed since it was last drawn", false, true}}) {
        GlScene scene;
        auto first = BitmapData::fromPixels(1, 1, {0xFFFF0000u});
        auto second = BitmapData::fromPixels(1, 1, {0xFF00FF00u});
        auto& g = *scene.sprite()->get_graphics();
        if (c.firstIsSolid)
            g.beginFill(0xFF0000);
        else
            g.beginBitmapFill(first, nullptr, true, false);
        // Repeat is on, so the 1×1 bitmap fills the whole half of the window.
        g.drawRect(0, 0, 32, 64);
        g.beginBitmapFill(second, nullptr, true, false);
        g.drawRect(32, 0, 32, 64);
        scene.render();
        Rgb secondColour{0, 255, 0};
        if (c.secondChangesBetweenFrames) {
            // Blue differs from both earlier colours, so the checks can tell the first picture,
            // the old second and the new second apart.
            second->setPixel32(0, 0, 0xFF0000FFu);
            secondColour = {0, 0, 255};
            scene.render();
        }
        EXPECT_TRUE(near(scene.at(16, 32), {255, 0, 0})) << c.name << ": the first fill got " << scene.at(16, 32);
        EXPECT_TRUE(near(scene.at(48, 32), secondColour)) << c.name << ": the second fill got " << scene.at(48, 32);
    }
}
