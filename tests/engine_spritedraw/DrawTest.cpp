/*
 * Draws sprites onto a test camera and checks what arrives there. In tile mode a draw adds quads
 * to the camera's draw stack, and the tests read the rectangles, matrices and colours of its first
 * batch. In blit mode the pixels land in the camera's buffer and are read from it. A draw first
 * culls the sprite, then places it on screen and picks the plain copy or the matrix path; small
 * subclasses count, shift or stop these steps to show that overrides run.
 */
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "SpriteDrawSupport.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/group/FlxGroup.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"

using spritedraw::DrawTest;
using zazovu::graphics::tile::FlxDrawQuadsItem;

namespace {

// Counts the matrix path; everything else is the sprite's own.
class CountingSprite : public zazovu::FlxSprite {
    RT_CLASS(CountingSprite)
public:
    // Grows over the life of the sprite and is not reset between draws.
    int complexDraws = 0;
    void drawComplex(const rt::Ref<zazovu::FlxCamera>& camera) override {
        ++complexDraws;
        FlxSprite::drawComplex(camera);
    }
};

// Runs a hook after its own draw.
class HookSprite : public zazovu::FlxSprite {
    RT_CLASS(HookSprite)
public:
    std::function<void()> afterDraw;
    void draw() override {
        FlxSprite::draw();
        // An empty std::function throws when called, and most sprites of the test have no hook.
        if (afterDraw) afterDraw();
    }
};

// Overrides one step of the draw, counting its calls, and moves what it gives by (5, 7) or
// culls, so that a draw which passed over the override would show it.
enum class Step { ON_SCREEN, SCREEN_POSITION, SIMPLE_RENDER, COMPLEX };
// The step is fixed at compile time, so each value gives a class of its own. The steps not chosen
// go straight to the base.
template <Step step>
class StepSprite : public zazovu::FlxSprite {
public:
    int calls = 0;
    bool isOnScreen(const rt::Ref<zazovu::FlxCamera>& camera) override {
        if (step != Step::ON_SCREEN) return FlxSprite::isOnScreen(camera);
        ++calls;
        // Answers without asking the base, so the sprite is culled wherever it stands.
        return false;
    }
    rt::Ref<zazovu::math::FlxPoint> getScreenPosition(const rt::Ref<zazovu::math::FlxPoint>& point,
                                                      const rt::Ref<zazovu::FlxCamera>& camera) override {
        auto placed = FlxSprite::getScreenPosition(point, camera);
        // The comma keeps both actions under the one condition. The base has placed the point
        // already, so the shift is added to a finished position.
        if (step == Step::SCREEN_POSITION) ++calls, placed->set(placed->x + 5, placed->y + 7);
        return placed;
    }
    bool isSimpleRender(const rt::Ref<zazovu::FlxCamera>& camera) override {
        // Counts only and keeps the base's answer, so the quad must land where a plain sprite's
        // does.
        if (step == Step::SIMPLE_RENDER) ++calls;
        return FlxSprite::isSimpleRender(camera);
    }
    void drawComplex(const rt::Ref<zazovu::FlxCamera>& camera) override {
        if (step != Step::COMPLEX) return FlxSprite::drawComplex(camera);
        ++calls;
        // The shift has to come before the base call, which builds the quad's translation from
        // this point.
        _point->set(_point->x + 5, _point->y + 7);
        FlxSprite::drawComplex(camera);
    }
};

// A screen point whose one-axis setters add 1 to what they are given: every write of the
// draw that goes through them shows in where the quad lands.
class ShiftingPoint : public zazovu::math::FlxPoint {
public:
    // Hands the raised value to the base setter, so n writes through it leave the coordinate n too
    // high.
    double set_x(double value) override { return FlxPoint::set_x(value + 1); }
    double set_y(double value) override { return FlxPoint::set_y(value + 1); }
};

class OnScreen : public DrawTest {
protected:
    rt::Ref<FlxSprite> square(double x, double y) {
        // A 100 × 100 frame makes the culling limits easy to read: the box ends at x + 100, and
        // its centre lies at x + 50.
        auto s = spriteOf(rt::make<BitmapData>(100, 100, true, 0xFFFFFFFFu), x, y);
        return s;
    }
};

}  // namespace

RT_REGISTER(CountingSprite, "spritedraw.CountingSprite", zazovu::FlxSprite) {}
RT_REGISTER(HookSprite, "spritedraw.HookSprite", zazovu::FlxSprite) {}

TEST_F(OnScreen, AnUnturnedSpriteIsCulledByItsFrameBoxStrictly) {
    struct Case {
        double x, y;
        bool visible;
    };
    // The camera shows 0 .. 100 × 0 .. 80.
    for (auto c : {Case{-99.5, 0, true}, Case{-100, 0, false}, Case{99.5, 0, true}, Case{100, 0, false}, Case{0, -100, false},
                   Case{0, 80, false}, Case{0, 79.5, true}}) {
        auto s = square(c.x, c.y);
        // At x = −99.5 the right edge is 0.5, inside the view; at −100 it is exactly 0 and only
        // touches, which does not count. The far sides behave the same at 100 and 80.
        EXPECT_EQ(s->isOnScreen(camera), c.visible) << c.x << "," << c.y;
    }
}

TEST_F(OnScreen, ATurnedSpriteIsCulledByTheCircleAroundItsOrigin) {
    // At 45° with a centred origin: a square of side 2 × 50 × √2 about the centre.
    double reach = 50 * 1.41421356237 - 50;  // how far the square sticks out past the frame
    struct Case {
        double x;
        double angle;
        bool visible;
    };
    // With x ≈ −120.21 the centre is at −70.21, and a radius of 70.71 reaches 0.5 into the view;
    // one pixel further left it ends at −0.5. The last two rows are not turned, so the plain box
    // decides and both are culled.
    for (auto c : {Case{-100 - reach + 0.5, 45, true}, Case{-100 - reach - 0.5, 45, false}, Case{-100.5, 0, false},
                   Case{-100 - reach + 0.5, 0, false}}) {
        auto s = square(c.x, 0);
        s->set_angle(c.angle);
        EXPECT_EQ(s->isOnScreen(camera), c.visible) << c.x << " at " << c.angle;
    }
    // Unscaled, its box would end at −40 and be culled. Scaled, the circle about −90 reaches to
    // about 51.
    auto scaled = square(-100 - 40, 0);
    scaled->scale->set(2, 1);  // radius 2 × 50 × √2 ≈ 141 about the centre at x = −90
    EXPECT_TRUE(scaled->isOnScreen(camera));
    // The same place and angle that were visible above. With a baked angle the box ends near
    // −20.7, so the sprite is culled.
    auto baked = square(-100 - reach + 0.5, 0);
    baked->bakedRotationAngle = 10;
    baked->angle = 45;
    EXPECT_FALSE(baked->isOnScreen(camera)) << "a pre-rotated sprite keeps its box";
}

TEST_F(OnScreen, ScrollAndScrollFactorMoveTheSprite) {
    auto s = square(150, 0);
    EXPECT_FALSE(s->isOnScreen(camera));
    // The screen position is position less scroll times scroll factor: 150 − 100 = 50 is in view,
    // and with a factor of 0 it is 150 again.
    camera->scroll->set(100, 0);
    EXPECT_TRUE(s->isOnScreen(camera));
    s->scrollFactor->set(0, 0);
    EXPECT_FALSE(s->isOnScreen(camera));
}

namespace {

class TileDraw : public DrawTest {
protected:
    // Gives null when the stack is empty or starts with another kind of item, so callers check it
    // before use.
    rt::Ref<FlxDrawQuadsItem> head() { return std::dynamic_pointer_cast<FlxDrawQuadsItem>(camera->_headOfDrawStack); }
    // A quad owns six numbers in the order a, b, c, d, tx, ty; quad 1 is entries 6 to 11. The
    // batch must exist and hold that many quads, as nothing is checked here.
    std::vector<double> matrixOf(size_t quad) {
        auto item = head();
        return {item->transforms.begin() + 6 * quad, item->transforms.begin() + 6 * quad + 6};
    }
};

void expectMatrix(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& label) {
    // Stops the helper before the loop could index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << label;
    // The tolerance is needed because the sine and cosine of a right angle come out slightly off 0
    // and 1.
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << label << " [" << i << "]";
}

}  // namespace

TEST_F(TileDraw, AddsOneQuadOfTheAtlasFrameWithTheComposedMatrix) {
    auto atlas = numbered(8, 4);
    auto s = rt::make<FlxSprite>(20, 10);
    s->loadGraphic(rt::toDynamic(atlas), true, 4, 4);
    s->animation->set_frameIndex(1);
    // Keeps the sprite from rounding its own position, so the translation is the one that was
    // computed.
    s->pixelPerfectPosition = false;
    s->set_color(0xFF0000);
    s->draw();
    auto item = head();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->graphics, s->graphic);
    EXPECT_TRUE(item->colored);
    // Four numbers per quad: x, y, width and height of the region in the sheet.
    ASSERT_EQ(item->rects.size(), 4u);
    EXPECT_EQ(item->rects[0], 4) << "frame 1 of the sheet";
    expectMatrix(matrixOf(0), {1, 0, 0, 1, 20, 10}, "plain");
    ASSERT_TRUE(item->colorMultipliers);
    EXPECT_EQ((*item->colorMultipliers)[1], 0) << "green multiplier";
    EXPECT_FALSE(s->framePixels) << "tile mode renders no frame pixels to draw";

    // Flipped, scaled 2 × 3 about the centre (2, 2), turned 90°: the order is flip, origin, scale, turn, place.
    s->set_flipX(true);
    s->scale->set(2, 3);
    s->set_angle(90);
    // The stack was not cleared, so this is quad 1 of the same batch. Corner (0, 0) flips to (4,
    // 0), becomes (2, −2) from the origin, (4, −6) scaled, (6, 4) turned, and lands at (28, 16),
    // the last two numbers below.
    s->draw();
    // flip x → 4 − x; − origin; × (2, 3); turn (x, y) → (−y, x); + origin + position (22, 12).
    expectMatrix(matrixOf(1), {0, -2, -3, 0, 28, 16}, "flipped, scaled, turned");
    EXPECT_EQ(item->rects.size(), 8u) << "the same graphic and colouring share the batch";
}

TEST_F(TileDraw, ASubclassStepOrScreenPointSetterRunsInEveryDraw) {
    // Plain sprites and subclasses drawn in turn, so a class seen before is met again after
    // another: each override runs once a draw, and the plain ones place the quad at (20, 10).
    struct Case {
        const char* name;
        std::function<rt::Ref<FlxSprite>()> make;
        // Null for the classes that count nothing; the loop then skips the check.
        std::function<int(FlxSprite&)> calls;
        // Where the quad lands, or no quad (culled).
        std::optional<std::pair<double, double>> placed;
    };
    // The pointer is passed for its type alone and is null, so it must not be read.
    auto counted = [](auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        // The cast to a reference throws on a sprite of another class, so a wrong pairing in the
        // table cannot go unnoticed.
        return std::function<int(FlxSprite&)>([](FlxSprite& s) { return dynamic_cast<T&>(s).calls; });
    };
    const std::vector<Case> cases = {
        {"plain", [] { return rt::make<FlxSprite>(20, 10); }, nullptr, std::pair{20.0, 10.0}},
        {"isOnScreen", [] { return std::static_pointer_cast<FlxSprite>(rt::make<StepSprite<Step::ON_SCREEN>>(20, 10)); },
         counted(static_cast<StepSprite<Step::ON_SCREEN>*>(nullptr)), std::nullopt},
        {"plain again", [] { return rt::make<FlxSprite>(20, 10); }, nullptr, std::pair{20.0, 10.0}},
        {"getScreenPosition", [] { return std::static_pointer_cast<FlxSprite>(rt::make<StepSprite<Step::SCREEN_POSITION>>(20, 10)); },
         counted(static_cast<StepSprite<Step::SCREEN_POSITION>*>(nullptr)), std::pair{25.0, 17.0}},
        {"isSimpleRender", [] { return std::static_pointer_cast<FlxSprite>(rt::make<StepSprite<Step::SIMPLE_RENDER>>(20, 10)); },
         counted(static_cast<StepSprite<Step::SIMPLE_RENDER>*>(nullptr)), std::pair{20.0, 10.0}},
        {"drawComplex", [] { return std::static_pointer_cast<FlxSprite>(rt::make<StepSprite<Step::COMPLEX>>(20, 10)); },
         counted(static_cast<StepSprite<Step::COMPLEX>*>(nullptr)), std::pair{25.0, 17.0}},
        {"subclass without overrides", [] { return std::static_pointer_cast<FlxSprite>(rt::make<CountingSprite>(20, 10)); },
         [](FlxSprite& s) { return dynamic_cast<CountingSprite&>(s).complexDraws; }, std::pair{20.0, 10.0}},
        // Written by culling, placing (x − scroll), moving by the offset and the matrix step: through set_x / set_y each time.
        {"screen point with setters of its own",
         [] {
             auto s = rt::make<FlxSprite>(20, 10);
             // The draw uses this member as its working point. Four writes on each axis add 1
             // apiece, which moves (20, 10) to (24, 14).
             s->_point = rt::make<ShiftingPoint>();
             return s;
         },
         nullptr, std::pair{24.0, 14.0}},
    };
    auto bitmap = rt::make<BitmapData>(4, 4, true, 0xFFFFFFFFu);
    // The second round meets each class again after all the others have been drawn, so anything
    // remembered per class has to survive the change of type.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            auto s = c.make();
            s->loadGraphic(rt::toDynamic(bitmap));
            s->pixelPerfectPosition = false;
            // Leaves exactly one quad to look at, which the size check of six numbers relies on.
            camera->clearDrawStack();
            s->draw();
            if (c.calls) {
                EXPECT_EQ(c.calls(*s), 1);
            }
            auto item = head();
            if (!c.placed) {
                EXPECT_TRUE(!item || item->rects.empty()) << "culled";
                continue;
            }
            ASSERT_TRUE(item);
            ASSERT_EQ(item->transforms.size(), 6u);
            expectMatrix(matrixOf(0), {1, 0, 0, 1, c.placed->first, c.placed->second}, c.name);
        }
    }
}

TEST_F(TileDraw, AGroupDrawsItsMembersInOrderWhileItsListChanges) {
    // More members than the walk reads ahead, with a destroyed one, a hidden one, an empty slot,
    // and a draw that takes the last members out of the list.
    auto bitmap = numbered(2, 2);
    auto group = rt::make<zazovu::group::FlxGroup>();
    std::vector<rt::Ref<HookSprite>> sprites;
    for (int i = 0; i < 30; ++i) {
        // Three pixels apart, so a quad's x translation divided by 3 tells which sprite drew it.
        // The vector also keeps removed sprites alive until the end.
        auto s = rt::make<HookSprite>(i * 3, 0);
        s->loadGraphic(rt::toDynamic(bitmap));
        sprites.push_back(s);
        group->add(s);
    }
    sprites[5]->destroy();
    sprites[7]->set_visible(false);
    // Without the second argument the slot stays in the list, empty, and the length does not
    // change. With true, as in the hook below, the list gets shorter.
    group->remove(sprites[9]);
    // Runs inside the group's own walk, right after member 3 has drawn. Members 20 to 29 must then
    // not be drawn, although they were in the list when the walk began.
    sprites[3]->afterDraw = [&] {
        for (int i = 20; i < 30; ++i) group->remove(sprites[i], true);
    };
    group->draw();
    auto item = head();
    ASSERT_TRUE(item);
    std::vector<double> drawnAt;
    // Entry 4 of a matrix is its x translation.
    for (size_t quad = 0; quad < item->transforms.size() / 6; ++quad) drawnAt.push_back(matrixOf(quad)[4]);
    std::vector<double> expected;
    for (int i = 0; i < 20; ++i)
        if (i != 5 && i != 7 && i != 9) expected.push_back(i * 3);
    EXPECT_EQ(drawnAt, expected);
    // 30 less the ten cut out; the destroyed, the hidden and the empty slot still count.
    EXPECT_EQ(group->length, 20);
}

TEST_F(TileDraw, APixelPerfectCameraFloorsTheTranslation) {
    // The negative y tells floor from truncation: −0.5 has to become −1, not 0.
    auto s = spriteOf(numbered(4, 4), 10.7, -0.5);
    // Turns off the sprite's own rounding, so the whole numbers can only come from the camera.
    s->pixelPerfectPosition = false;
    camera->pixelPerfectRender = true;
    s->draw();
    auto m = matrixOf(0);
    EXPECT_EQ(m[4], 10);
    EXPECT_EQ(m[5], -1);
}

TEST_F(TileDraw, APreRotatedSpriteIsNeverTurnedByTheMatrix) {
    auto s = spriteOf(numbered(4, 4));
    s->bakedRotationAngle = 45;
    // The angle is ignored by the matrix, which stays the identity, because the turn of such a
    // sprite is already in its frames.
    s->angle = 30;
    s->draw();
    expectMatrix(matrixOf(0), {1, 0, 0, 1, 0, 0}, "baked");
}

TEST_F(TileDraw, NothingReachesTheCameraWhenHiddenOffScreenOrTransparent) {
    auto off = spriteOf(numbered(4, 4), 200, 0);
    off->draw();
    EXPECT_FALSE(camera->_headOfDrawStack) << "off screen";
    // The stack is not cleared between the three cases; each one relies on those before it having
    // added nothing.
    auto clear = spriteOf(numbered(4, 4));
    clear->set_alpha(0);
    clear->draw();
    EXPECT_FALSE(camera->_headOfDrawStack) << "alpha 0";
    camera->visible = false;
    spriteOf(numbered(4, 4))->draw();
    EXPECT_FALSE(camera->_headOfDrawStack) << "invisible camera";
    // The same camera has to take a quad in the next part.
    camera->visible = true;

    // Every camera of the sprite's own list gets the quad, in list order.
    auto second = rt::make<FlxCamera>(0, 0, 50, 50, 1);
    auto s = spriteOf(numbered(4, 4));
    // The list replaces the default camera, so the test camera must be named in it to be drawn to.
    s->set_cameras(rt::newList<rt::Ref<FlxCamera>>({second, camera}));
    s->draw();
    EXPECT_TRUE(camera->_headOfDrawStack);
    EXPECT_TRUE(second->_headOfDrawStack);
    // This camera was made by the test, which empties its stack and destroys it itself.
    second->clearDrawStack();
    second->destroy();
}

TEST_F(TileDraw, ClippedSpritesDrawTheClippedRegion) {
    auto s = spriteOf(numbered(10, 10), 5, 5);
    s->pixelPerfectPosition = false;
    // The region starts 2 and 3 pixels into the frame, so the quad moves from (5, 5) to (7, 8) and
    // the clipped part stays where it was on screen.
    s->set_clipRect(zazovu::math::FlxRect::get(2, 3, 4, 5));
    s->draw();
    auto item = head();
    ASSERT_TRUE(item);
    EXPECT_EQ(std::vector<double>(item->rects.begin(), item->rects.end()), (std::vector<double>{2, 3, 4, 5}));
    // The clipped region keeps its place inside the frame.
    auto m = matrixOf(0);
    EXPECT_EQ(m[4], 7);
    EXPECT_EQ(m[5], 8);
}

namespace {
class BlitDraw : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // Switches to blit mode after the base set-up, so the draws in these tests write to
        // camera->buffer.
        useMode(true);
    }
};
}  // namespace

TEST_F(BlitDraw, APlainSpriteOnAPixelPerfectCameraIsCopied) {
    ASSERT_TRUE(camera->pixelPerfectRender);
    auto s = rt::make<CountingSprite>(10.7, 20.2);
    // The 3 × 2 image fills x 10 to 12 and y 20 to 21, so (12, 21) is its last pixel and (13, 21)
    // must stay clear.
    s->loadGraphic(rt::toDynamic(numbered(3, 2)));
    s->draw();
    EXPECT_EQ(s->complexDraws, 0);
    EXPECT_EQ(camera->buffer->getPixel32(10, 20), pixel(0, 0)) << "floored position";
    EXPECT_EQ(camera->buffer->getPixel32(12, 21), pixel(2, 1));
    EXPECT_EQ(camera->buffer->getPixel32(13, 21), 0u);
}

TEST_F(BlitDraw, OtherSpritesAreDrawnThroughTheMatrixWithTheirPixels) {
    auto s = rt::make<CountingSprite>(10, 20);
    s->loadGraphic(rt::toDynamic(numbered(3, 2)));
    s->set_flipX(true);
    s->set_color(0x00FFFF);
    camera->pixelPerfectRender = false;
    s->draw();
    EXPECT_EQ(s->complexDraws, 1) << "camera not pixel-perfect";
    // The flip brings source column 2 to the left edge, and the colour 0x00FFFF takes out red,
    // hence the mask.
    EXPECT_EQ(camera->buffer->getPixel32(10, 20), pixel(2, 0) & 0xFF00FFFFu) << "flip and colour come from the frame pixels";

    camera->pixelPerfectRender = true;
    // Wipes the first draw, whose pixels would otherwise satisfy the check at (9, 19).
    camera->buffer->fillRect(camera->buffer->get_rect(), 0);
    // The camera is pixel-perfect again, so the scale alone must force the matrix path. The
    // counter goes on from 1 to 2.
    s->scale->set(2, 2);
    s->draw();
    EXPECT_EQ(s->complexDraws, 2) << "scaled";
    // Scaled by 2 about the centre (1.5, 1): covers 8.5 .. 14.5 × 19 .. 23.
    EXPECT_NE(camera->buffer->getPixel32(9, 19), 0u);
    EXPECT_EQ(camera->buffer->getPixel32(15, 20), 0u);
}

TEST_F(BlitDraw, ASpriteNeverGivenAGraphicDrawsTheDefaultImage) {
    // The default image comes from the embedded assets, so they have to be in place before the
    // draw that loads it.
    zazovu::embedded::EmbeddedLibrary::install();
    auto s = rt::make<FlxSprite>(0, 0);
    s->draw();
    ASSERT_TRUE(s->graphic);
    EXPECT_EQ(s->graphic->assetsKey, std::optional<std::string>("zazovu/images/logo/default.png"));
    bool painted = false;
    // Stops at the first pixel whose alpha, the top eight bits, is not zero; one is enough to show
    // that something was painted.
    for (rt::Int y = 0; y < s->frameHeight && !painted; ++y)
        for (rt::Int x = 0; x < s->frameWidth && !painted; ++x) painted = (camera->buffer->getPixel32(x, y) >> 24) != 0;
    EXPECT_TRUE(painted);
}

TEST_F(TileDraw, WithFramePixelsOnTheQuadComesFromTheRenderedPixels) {
    auto s = spriteOf(numbered(4, 4));
    s->set_blend(platform::display::BlendMode::ADD);
    s->set_useFramePixels(true);
    s->draw();
    auto item = head();
    ASSERT_TRUE(item);
    // The batch must refer to the graphic wrapped around the rendered pixels, not to the sheet the
    // sprite was loaded from.
    EXPECT_EQ(item->graphics, s->_frameGraphic);
    EXPECT_EQ(item->graphics->bitmap, s->framePixels);
    EXPECT_EQ(item->blend, std::optional<platform::display::BlendMode>(platform::display::BlendMode::ADD));
}

TEST_F(TileDraw, ADestroyedSpriteDrawsNothingAndGivesItsPixelsBack) {
    auto s = spriteOf(numbered(4, 4));
    s->set_useFramePixels(true);
    // Holds the bitmap past destroy(), which clears the sprite's own reference, so that its
    // disposal can be checked.
    auto pixels = s->framePixels;
    s->destroy();
    EXPECT_FALSE(s->framePixels);
    EXPECT_FALSE(s->_frameGraphic);
    EXPECT_TRUE(pixels->disposed());
    // A draw after destroy() has to be harmless and add nothing to the stack.
    s->draw();
    EXPECT_FALSE(camera->_headOfDrawStack);
}
