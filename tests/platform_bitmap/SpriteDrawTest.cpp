#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

using namespace platform::display;
using platform::geom::ColorTransform;
using platform::geom::Matrix;
using rt::make;

namespace {

rt::Ref<Sprite> filledSprite(uint32_t rgb, double x, double y, double w, double h) {
    auto sprite = make<Sprite>();
    sprite->get_graphics()->beginFill(rgb);
    sprite->get_graphics()->drawRect(x, y, w, h);
    sprite->get_graphics()->endFill();
    return sprite;
}

}  // namespace

// A sprite source paints its own drawing under the draw matrix, then its children over it;
// its own position is not applied, as for every source.
TEST(SpriteDraw, TheSourcesOwnDrawingIsPaintedUnderItsChildren) {
    auto root = filledSprite(0xFF0000, 0, 0, 6, 6);
    root->x = 40;
    auto cover = make<Shape>();
    cover->get_graphics()->beginFill(0x0000FF);
    cover->get_graphics()->drawRect(0, 0, 2, 2);
    cover->x = 2, cover->y = 2;
    root->addChild(cover);
    auto target = make<BitmapData>(12, 12, true, 0);
    target->draw(root, make<Matrix>(1, 0, 0, 1, 1, 1));
    struct Case {
        int x, y;
        uint32_t expected;
    };
    for (auto c : {Case{1, 1, 0xFFFF0000u}, Case{6, 6, 0xFFFF0000u}, Case{2, 2, 0xFFFF0000u}, Case{3, 3, 0xFF0000FFu},
                   Case{4, 4, 0xFF0000FFu}, Case{5, 5, 0xFFFF0000u}, Case{7, 7, 0u}, Case{0, 0, 0u}})
        EXPECT_EQ(target->getPixel32(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// Nested sprites paint their drawing too, each under its own position, scale, alpha and
// colour transform combined with its parents', and in display order (later on top).
TEST(SpriteDraw, ChildSpritesPaintTheirDrawingWithTheirOwnTransformAlphaAndColour) {
    auto root = make<Sprite>();
    auto below = filledSprite(0xFFFFFF, 0, 0, 4, 4);
    below->x = 1, below->y = 1;
    auto tint = make<ColorTransform>(1, 0, 0, 1, 0, 0, 0, 0);  // keeps red only
    below->set_colorTransform(tint);
    root->addChild(below);
    auto group = make<Sprite>();
    group->x = 3, group->y = 3;
    group->scaleX = 2, group->scaleY = 2;
    group->alpha = 0.5;
    auto inner = filledSprite(0x00FF00, 0, 0, 2, 2);
    group->addChild(inner);
    root->addChild(group);
    auto hidden = filledSprite(0x0000FF, 0, 0, 20, 20);
    hidden->visible = false;
    root->addChild(hidden);

    auto target = make<BitmapData>(10, 10, false, 0xFF000000);
    target->draw(root);
    EXPECT_EQ(target->getPixel32(1, 1), 0xFFFF0000u);  // white, tinted to red
    // The green group lies over the red square at half alpha, scaled by two (pixels 3 to 6).
    uint32_t mixed = target->getPixel32(4, 4), overBlack = target->getPixel32(6, 6);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(int((mixed >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(mixed & 0xFF, 0u);
    EXPECT_EQ(overBlack & 0xFF00FF, 0u);
    EXPECT_NEAR(int((overBlack >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(target->getPixel32(7, 7), 0xFF000000u);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF000000u);

    // The same tree inside another sprite paints the same picture, moved by the outer sprite.
    auto outer = make<Sprite>();
    root->x = 1;
    outer->addChild(root);
    auto moved = make<BitmapData>(10, 10, false, 0xFF000000);
    moved->draw(outer);
    for (int y = 0; y < 10; ++y)
        for (int x = 1; x < 10; ++x) EXPECT_EQ(moved->getPixel32(x, y), target->getPixel32(x - 1, y)) << x << "," << y;
}

// The draw call's own colour transform applies to the sprite's drawing as well as its children.
TEST(SpriteDraw, TheDrawColourTransformReachesTheSpritesOwnDrawing) {
    auto root = filledSprite(0xFFFFFF, 0, 0, 2, 2);
    auto child = filledSprite(0xFFFFFF, 2, 0, 2, 2);
    root->addChild(child);
    auto target = make<BitmapData>(4, 2, true, 0);
    target->draw(root, nullptr, make<ColorTransform>(0, 1, 0, 1, 0, 0, 0, 0));
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(target->getPixel32(3, 1), 0xFF00FF00u);
}
