#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "platform/geom/Matrix.h"
#include "tests/platform_gl/FilterShaders.h"
#include "tests/platform_gl/GlScene.h"
#include "tests/support/GoldenImage.h"

namespace {

// A sprite whose scroll rectangle shows 20×20 of a much larger red fill.
rt::Ref<platform::display::Sprite> clippedRed() {
    auto s = rt::make<platform::display::Sprite>();
    s->scrollRect = platform::display::ScrollRect{0, 0, 20, 20};
    s->get_graphics()->beginFill(0xFF0000);
    s->get_graphics()->drawRect(-100, -100, 200, 200);
    return s;
}

// On the scene: the clipped red turned by 30° about (32, 32), then a green 8×8 square at (56, 0)
// drawn after it. Answers the turned sprite.
rt::Ref<platform::display::Sprite> addTurnedClipThenGreen(GlScene& scene) {
    auto turned = scene.sprite();
    turned->x = 32;
    turned->y = 32;
    turned->rotation = 30;
    turned->addChild(clippedRed());
    auto after = scene.sprite();
    after->get_graphics()->beginFill(0x00FF00);
    after->get_graphics()->drawRect(56, 0, 8, 8);
    return turned;
}

// On a stage of a dark blue-grey, a patterned picture over the whole window (when asked), then
// the sprite that holds what is turned: a filter layer (which clips by stencil) or a plain one.
rt::Ref<platform::display::Sprite> holderOverBackground(GlScene& scene, bool withPicture, bool inLayer) {
    scene.stage->color = 0x203040;
    if (withPicture) {
        auto background = scene.sprite();
        auto spread = rt::make<platform::geom::Matrix>(2.5, 0, 0, 1.5);
        background->get_graphics()->beginBitmapFill(quarterPicture(), spread, true, false);
        background->get_graphics()->drawRect(0, 0, 64, 64);
    }
    auto holder = scene.sprite();
    if (inLayer) holder->filters = filterArray({filterOf("gl_FragColor = picture;")});
    return holder;
}

}  // namespace

TEST(ScrollRectClip, ClipsToTheTurnedRectangleNotItsBoundingBox) {
    GlScene scene;
    addTurnedClipThenGreen(scene);
    scene.render();
    struct Case {
        int x, y;
        Rgb expected;
        const char* where;
    };
    for (auto c : {Case{35, 45, {255, 0, 0}, "the middle of the turned square"},
                   Case{23, 33, {0, 0, 0}, "inside the bounding box, left of the turned square"},
                   Case{47, 34, {0, 0, 0}, "inside the bounding box, right of the turned top edge"},
                   Case{30, 58, {0, 0, 0}, "below the turned square"}, Case{60, 4, {0, 255, 0}, "a later sprite, not clipped"}})
        EXPECT_TRUE(near(scene.at(c.x, c.y), c.expected)) << c.where << " got " << scene.at(c.x, c.y);
}

TEST(ScrollRectClip, NestedTurnedClipsIntersectAndUnwindEveryFrame) {
    GlScene scene;
    auto outer = scene.sprite();
    outer->x = 32;
    outer->y = 10;
    outer->rotation = 45;
    outer->scrollRect = platform::display::ScrollRect{0, 0, 30, 30};
    auto inner = clippedRed();
    inner->x = 10;
    outer->addChild(inner);
    for (int frame = 0; frame < 2; ++frame) {
        scene.render();
        // Inner square: local x 10…20 within the outer 0…30 (its 20 width reaches past the outer's 30).
        // Local (15, 10) of the outer maps to (32 + (15 − 10)·0.707, 10 + (15 + 10)·0.707).
        EXPECT_TRUE(near(scene.at(35, 27), {255, 0, 0})) << frame << " got " << scene.at(35, 27);
        // Local (35, 5): inside the inner's own square, outside the outer one.
        EXPECT_TRUE(near(scene.at(53, 38), {0, 0, 0})) << frame << " got " << scene.at(53, 38);
    }
}

// The window's surface has no stencil: a turned clip's content is drawn on a picture of the
// frame so far and shown through the clip. What was drawn before it, the clip itself and what
// follows must all reach the window, and a later frame without turned clips draws on the window
// directly.
TEST(ScrollRectClip, ATurnedClipKeepsWhatWasDrawnBeforeAndAfterIt) {
    GlScene scene;
    scene.stage->color = 0x202020;
    auto before = scene.sprite();
    before->get_graphics()->beginFill(0x0000FF);
    before->get_graphics()->drawRect(0, 56, 8, 8);
    auto turned = addTurnedClipThenGreen(scene);
    struct Case {
        int x, y;
        Rgb expected;
        const char* where;
    };
    scene.render();
    for (auto c :
         {Case{4, 60, {0, 0, 255}, "drawn before the turned clip"}, Case{35, 45, {255, 0, 0}, "inside the turned clip"},
          Case{23, 33, {32, 32, 32}, "the background beside the turned clip"}, Case{60, 4, {0, 255, 0}, "drawn after the turned clip"}})
        EXPECT_TRUE(near(scene.at(c.x, c.y), c.expected)) << c.where << " got " << scene.at(c.x, c.y);
    turned->visible = false;
    before->visible = false;
    scene.render();
    for (auto c :
         {Case{4, 60, {32, 32, 32}, "hidden since"}, Case{35, 45, {32, 32, 32}, "hidden since"}, Case{60, 4, {0, 255, 0}, "still drawn"}})
        EXPECT_TRUE(near(scene.at(c.x, c.y), c.expected)) << c.where << " got " << scene.at(c.x, c.y);
}

// A camera's clip usually holds the whole window: it cuts nothing, and a smaller clip inside it
// cuts only its own children, while siblings after it, inside the large clip, are drawn whole;
// a clip reaching only partly across the window still cuts.
TEST(ScrollRectClip, AClipHoldingTheWholeWindowCutsNothingAroundASmallerOne) {
    GlScene scene;
    auto whole = scene.sprite();
    whole->scrollRect = platform::display::ScrollRect{0, 0, 64, 64};
    auto small = clippedRed();
    small->x = 4;
    small->y = 4;
    whole->addChild(small);
    auto after = rt::make<platform::display::Sprite>();
    after->get_graphics()->beginFill(0x00FF00);
    after->get_graphics()->drawRect(0, 40, 64, 24);
    whole->addChild(after);
    auto partial = scene.sprite();
    partial->scrollRect = platform::display::ScrollRect{0, 0, 64, 30};
    partial->y = 34;
    partial->get_graphics()->beginFill(0x0000FF);
    partial->get_graphics()->drawRect(48, 0, 16, 64);
    struct Case {
        int x, y;
        Rgb expected;
        const char* where;
    };
    for (int frame = 0; frame < 2; ++frame) {
        scene.render();
        for (auto c : {Case{10, 10, {255, 0, 0}, "inside the small clip"}, Case{30, 10, {0, 0, 0}, "right of the small clip"},
                       Case{2, 62, {0, 255, 0}, "a later sibling at the window's bottom-left corner"},
                       Case{40, 42, {0, 255, 0}, "a later sibling, beside the small clip's box"},
                       Case{56, 50, {0, 0, 255}, "inside the partial clip"}, Case{56, 30, {0, 0, 0}, "above the partial clip"}})
            EXPECT_TRUE(near(scene.at(c.x, c.y), c.expected)) << frame << ": " << c.where << " got " << scene.at(c.x, c.y);
    }
}

// A turned clip lets through the same pixels on the window, which has no stencil, as inside a
// filter layer, whose picture clips with a stencil: every pixel along its edges alike, and every
// pixel outside it as it was, over a patterned background drawn before. The content is opaque,
// so the layer's picture over the background is the content itself.
TEST(ScrollRectClip, ATurnedClipCutsTheSamePixelsWithoutAStencilAsWithOne) {
    struct Turn {
        double x, y, rotation;
        platform::display::ScrollRect rect;
        bool insideTheOneBefore;
    };
    struct Case {
        const char* scene;
        std::vector<Turn> turns;
    };
    const Case cases[] = {
        {"two clips at odd angles side by side",
         {{30.3, 4.7, 17.0, {3.5, 1.25, 27.3, 19.9}, false}, {20.6, 40.2, -52.5, {3.5, 1.25, 27.3, 19.9}, false}}},
        {"a turned camera the window's size, past its sides and short of its corners", {{4.77, -4.14, 8.0, {0, 0, 64, 64}, false}}},
        {"a turned clip inside another", {{31.7, 2.2, 40.5, {0, 0, 40, 38}, false}, {10.4, 3.9, -63.2, {1.5, 0.5, 25.1, 21.7}, true}}},
    };
    for (const auto& c : cases) {
        auto render = [&](bool inLayer) {
            GlScene scene;
            auto holder = holderOverBackground(scene, true, inLayer);
            rt::Ref<platform::display::Sprite> last;
            for (const auto& t : c.turns) {
                auto turned = rt::make<platform::display::Sprite>();
                turned->x = t.x;
                turned->y = t.y;
                turned->rotation = t.rotation;
                turned->scrollRect = t.rect;
                turned->get_graphics()->beginBitmapFill(quarterPicture(), nullptr, true, false);
                turned->get_graphics()->drawRect(-128, -128, 256, 256);
                (t.insideTheOneBefore ? last : holder)->addChild(turned);
                last = turned;
            }
            glGetError();
            scene.render();
            // Every call of the frame was taken: none set a uniform the bound program lacks.
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.scene << (inLayer ? ", in a filter layer" : ", on the window");
            return scene.pixels;
        };
        const auto apart = render(false), stenciled = render(true);
        const auto d = testsupport::comparePixels(apart, stenciled, 64, 0, false);
        EXPECT_EQ(d.wrong, 0) << c.scene << ": first differing pixel at " << d.firstX << ", " << d.firstY << " by " << d.worst;
    }
}

// A camera's opaque background fill reaches a pixel past its turned clip on each side: on the
// window it is a clear of the clip's box, whose pixels outside the clip are put back as ever.
// Every case gives the very pixels of the stenciled clip in a filter layer; only a fill that
// holds the whole clip, opaque, skips its draw. The turned clip comes after a picture, or first
// on the frame, whose pixels outside the clip are then the stage's colour without a read.
TEST(ScrollRectClip, AnOpaqueFillHoldingATurnedClipClearsItsBoxWithTheSamePixels) {
    struct Fill {
        const char* name;
        double left, top, right, bottom;  // past the clip's sides (negative: short of them)
        std::uint32_t color;
        double alpha;
        bool clears;
    };
    const Fill fills[] = {
        {"opaque, a pixel past each side", 1, 1, 1, 1, 0x405060, 1, true},
        {"opaque, far past every side", 40, 40, 40, 40, 0x405060, 1, true},
        {"opaque, the clip's own size", 0, 0, 0, 0, 0x405060, 1, false},
        {"opaque, short of the right side", 1, 1, -3, 1, 0x405060, 1, false},
        {"translucent, a pixel past each side", 1, 1, 1, 1, 0x405060, 0.5, false},
    };
    struct Turn {
        const char* name;
        double x, y, rotation;
        platform::display::ScrollRect rect;
    };
    const Turn turns[] = {
        {"a turned camera the window's size", 4.77, -4.14, 8.0, {0, 0, 64, 64}},
        {"a small turned clip", 30.3, 4.7, 17.0, {3.5, 1.25, 27.3, 19.9}},
    };
    for (bool first : {false, true}) {
        for (const auto& turn : turns) {
            for (const auto& fill : fills) {
                // Pixels, and the draws the graphics made, of the frame.
                auto render = [&](bool inLayer, bool withFill) {
                    GlScene scene;
                    auto holder = holderOverBackground(scene, !first, inLayer);
                    auto turned = rt::make<platform::display::Sprite>();
                    turned->x = turn.x;
                    turned->y = turn.y;
                    turned->rotation = turn.rotation;
                    turned->scrollRect = turn.rect;
                    auto g = turned->get_graphics();
                    const auto& r = turn.rect;
                    if (withFill) {
                        g->beginFill(fill.color, fill.alpha);
                        g->drawRect(r.x - fill.left, r.y - fill.top, r.width + fill.left + fill.right, r.height + fill.top + fill.bottom);
                        g->endFill();
                    }
                    g->beginBitmapFill(quarterPicture(), nullptr, true, false);
                    g->drawRect(r.x + 4, r.y + 3, 9, 7);
                    holder->addChild(turned);
                    scene.render();
                    return std::make_pair(scene.pixels, scene.probe->seen.drawCalls);
                };
                const auto [apart, calls] = render(false, true);
                const auto stenciled = render(true, true).first;
                const auto d = testsupport::comparePixels(apart, stenciled, 64, 0, false);
                const char* where = first ? " first on the frame" : " after a picture";
                EXPECT_EQ(d.wrong, 0) << turn.name << where << ", " << fill.name << ": first differing pixel at " << d.firstX << ", "
                                      << d.firstY << " by " << d.worst;
                const auto callsWithoutFill = render(false, false).second;
                EXPECT_EQ(calls == callsWithoutFill, fill.clears) << turn.name << where << ", " << fill.name << ": " << calls
                                                                  << " draws against " << callsWithoutFill << " without the fill";
            }
        }
    }
}
