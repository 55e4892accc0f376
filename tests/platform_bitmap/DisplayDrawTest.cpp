/*
 * Draws display objects (shapes, bitmaps and sprites with children) into a BitmapData and reads
 * the pixels back. The object passed to draw contributes its content only: its own position is
 * left out and the matrix argument places it. Children inside a container do keep their position,
 * alpha and visibility. The last test makes the same calls by field name, as scripts do.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"

using namespace platform::display;
using platform::geom::Matrix;
using rt::make;

TEST(DisplayDraw, ShapeAndBitmapSourcesUseOnlyTheDrawMatrix) {
    auto shape = make<Shape>();
    shape->get_graphics()->beginFill(0xFF0000);
    shape->get_graphics()->drawRect(0, 0, 2, 2);
    shape->x = 50;  // its own position is not applied when it is the source
    auto target = make<BitmapData>(8, 8, true, 0);
    // The 2 × 2 square lands on pixels 3 and 4 both ways, so (5, 5) is the first one past it.
    target->draw(shape, make<Matrix>(1, 0, 0, 1, 3, 3));
    EXPECT_EQ(target->getPixel32(3, 3), 0xFFFF0000u);
    EXPECT_EQ(target->getPixel32(4, 4), 0xFFFF0000u);
    EXPECT_EQ(target->getPixel32(5, 5), 0u);
    EXPECT_EQ(shape->localBounds().width, 2);

    // A band bitmap stretched by its draw matrix, as a banded gradient does.
    auto rows = make<BitmapData>(1, 2, true, 0);
    rows->setPixel32(0, 0, 0xFF111111);
    rows->setPixel32(0, 1, 0xFF222222);
    auto bitmap = make<Bitmap>(rows);
    bitmap->scaleY = 4;
    EXPECT_DOUBLE_EQ(bitmap->get_height(), 8);
    auto bands = make<BitmapData>(1, 10, true, 0);
    auto m = make<Matrix>();
    // The bitmap's own scale is not applied by draw, so it is handed over in the matrix. Two rows
    // times 4 fill rows 0 to 7, and rows 8 and 9 stay clear.
    m->scale(bitmap->scaleX, bitmap->scaleY);
    bands->draw(bitmap, m);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(bands->getPixel32(0, y), y < 4 ? 0xFF111111u : y < 8 ? 0xFF222222u : 0u) << y;
}

TEST(DisplayDraw, ContainersDrawTheirVisibleChildrenInPlace) {
    auto root = make<Sprite>();
    auto near = make<Shape>();
    near->get_graphics()->beginFill(0x0000FF);
    near->get_graphics()->drawRect(0, 0, 1, 1);
    near->x = 2;
    near->y = 1;
    auto faded = make<Bitmap>(make<BitmapData>(1, 1, true, 0xFFFFFFFF));
    faded->x = 5;
    faded->alpha = 0.5;
    // It sits at (0, 0), where the target must stay empty, so drawing it by mistake would show as
    // green.
    auto hidden = make<Bitmap>(make<BitmapData>(1, 1, true, 0xFF00FF00));
    hidden->visible = false;
    root->addChild(near);
    root->addChild(faded);
    root->addChild(hidden);
    root->x = 100;  // the source's own transform is not applied
    auto target = make<BitmapData>(8, 4, true, 0);
    target->draw(root);
    EXPECT_EQ(target->getPixel32(2, 1), 0xFF0000FFu);
    // Alpha 0.5 of 255 is 127.5, rounded up to 0x80.
    EXPECT_EQ(target->getPixel32(5, 0), 0x80FFFFFFu);
    EXPECT_EQ(target->getPixel32(0, 0), 0u);
}

TEST(DisplayDraw, ScriptsReachDrawingByName) {
    auto shape = make<Shape>();
    rt::Dynamic graphics = shape->getFieldByName("graphics");
    ASSERT_TRUE(graphics.object());
    graphics.object()->getFieldByName("beginFill")({0x00FF00});
    graphics.object()->getFieldByName("drawRect")({1, 1, 2, 2});
    auto target = make<BitmapData>(4, 4, true, 0);
    // The nulls leave out the matrix and the colour transform, and the blend mode is given as a
    // string.
    target->getFieldByName("draw")({rt::Dynamic(rt::Ref<rt::Object>(shape)), nullptr, nullptr, std::string("add")});
    EXPECT_EQ(target->getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(target->getPixel32(0, 0), 0u);
    EXPECT_EQ(target->getFieldByName("width"), rt::Dynamic(4));
}
