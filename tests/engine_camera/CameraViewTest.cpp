/*
 * Checks the camera's geometry, its colouring and its two ways of drawing. The CameraView tests
 * cover view size, zoom, clamping and access by name. The DrawStack tests follow tile draws into
 * batches, from the camera's linked list through clearing to the static pool that all cameras
 * share. The BlitCamera tests read pixels back from the buffer that replaces the canvas in that
 * mode. Expected numbers follow from the initial zoom: at zoom z the view begins at 0.5 * width *
 * (z - initialZoom) / z.
 */
#include <cmath>

#include "CameraTestSupport.h"
#include "platform/display/Bitmap.h"

using cameratest::GraphicsCommand;
using platform::geom::ColorTransform;
using zazovu::FlxCamera;
using zazovu::FlxG;
using zazovu::graphics::tile::FlxDrawBaseItem;
using zazovu::graphics::tile::FlxDrawItemType;
using zazovu::graphics::tile::FlxDrawQuadsItem;
using zazovu::graphics::tile::FlxGraphicsShader;
using zazovu::math::FlxMatrix;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using CameraView = cameratest::TileTest;
using DrawStack = cameratest::TileTest;
using BlitCamera = cameratest::BlitTest;

TEST_F(CameraView, SizesBelowOneAndZoomZeroTakeTheGameDefaults) {
    // Has to be set before the camera is made, since the constructor reads it when given a zoom of
    // 0.
    FlxCamera::defaultZoom = 1.5;
    auto camera = rt::make<FlxCamera>(0, 0, 0, 0, 0);
    EXPECT_EQ(camera->width, 640);
    EXPECT_EQ(camera->height, 360);
    EXPECT_EQ(camera->zoom, 1.5);
    EXPECT_EQ(camera->initialZoom, 1.5);
    // The view is measured against the initial zoom and not against 1: with both at 1.5 nothing is
    // cut off and the whole 640 x 360 stays in view.
    EXPECT_EQ(camera->viewOffsetX, 0);
    EXPECT_EQ(camera->viewWidth, 640);
    EXPECT_EQ(camera->viewHeight, 360);
    EXPECT_EQ(camera->set_zoom(0), 1.5);
    // The tree: flashSprite > _scrollRect (clipping) > canvas; the origin is the view's centre.
    ASSERT_TRUE(camera->canvas);
    EXPECT_EQ(camera->canvas->parent(), camera->_scrollRect.get());
    EXPECT_EQ(camera->_scrollRect->parent(), camera->flashSprite.get());
    ASSERT_TRUE(camera->_scrollRect->scrollRect);
    // The clip is in scaled pixels, 960 wide. It sits at -480 inside flashSprite, which itself
    // sits at 480, so the left edge comes out at 0 while flashSprite's origin stays at the centre.
    EXPECT_EQ(camera->_scrollRect->scrollRect->width, 640 * 1.5);
    EXPECT_EQ(camera->_scrollRect->x, -0.5 * 640 * 1.5);
    EXPECT_EQ(camera->flashSprite->x, 320 * 1.5);
    EXPECT_FALSE(camera->buffer);
    EXPECT_FALSE(camera->pixelPerfectRender);
}

TEST_F(CameraView, ZoomingInShrinksTheViewAboutItsCentre) {
    auto camera = rt::make<FlxCamera>(10, 20, 400, 200, 1);
    camera->set_zoom(2);
    // 0.5 * 400 * (2 - 1) / 2 = 100 is cut from each side, which leaves 200 of the 400 in view.
    EXPECT_EQ(camera->viewOffsetX, 100);
    EXPECT_EQ(camera->viewOffsetY, 50);
    EXPECT_EQ(camera->viewWidth, 200);
    EXPECT_EQ(camera->viewHeight, 100);
    // This is the right edge of the view, 400 - 100, and not a width.
    EXPECT_EQ(camera->viewOffsetWidth, 300);
    EXPECT_EQ(camera->canvas->scaleX, 2);
    // Comes to -200. Camera x 100, the left edge of the view, is scaled to 200 and shifted back to
    // 0, the edge of the clip.
    EXPECT_EQ(camera->canvas->x, -0.5 * 400 * (2 - 1));
    // The camera's x plus half its width: the sprite is placed at the centre, so the angle set
    // next turns the picture about its middle.
    EXPECT_EQ(camera->flashSprite->x, 10 + 200);
    camera->set_angle(30);
    EXPECT_EQ(camera->flashSprite->rotation, 30);
}

TEST_F(CameraView, SizeSettersIgnoreNonPositiveAndUnchangedValues) {
    auto camera = rt::make<FlxCamera>(0, 0, 300, 100);
    int resized = 0;
    FlxG::cameras->cameraResized->add([&](rt::Ref<FlxCamera>) { ++resized; });
    // The setter returns the value it was passed even when it ignores it; `width` below shows what
    // was really kept.
    EXPECT_EQ(camera->set_width(0), 0);
    EXPECT_EQ(camera->set_width(-5), -5);
    EXPECT_EQ(camera->set_width(300), 300);
    EXPECT_EQ(camera->width, 300);
    EXPECT_EQ(resized, 0);
    camera->set_width(200);
    EXPECT_EQ(camera->width, 200);
    EXPECT_EQ(resized, 1);
    camera->set_height(50);
    EXPECT_EQ(camera->viewHeight, 50);
    EXPECT_EQ(resized, 2);

    // The return value and the canvas take the number as passed, and only the `alpha` field is
    // clamped to 0..1.
    EXPECT_EQ(camera->set_alpha(1.5), 1.5);
    EXPECT_EQ(camera->alpha, 1);
    EXPECT_EQ(camera->canvas->alpha, 1.5);
    camera->set_alpha(-1);
    EXPECT_EQ(camera->alpha, 0);
    camera->set_alpha(0.25);
    camera->set_alpha(std::nan(""));
    EXPECT_EQ(camera->alpha, 0.25) << "a NaN alpha is no alpha at all";
    EXPECT_EQ(camera->canvas->alpha, 0.25);
}

TEST_F(CameraView, ColourTintsTheCanvas) {
    auto camera = rt::make<FlxCamera>();
    camera->set_color(static_cast<rt::Int>(0xFF336699u));
    auto transform = camera->canvas->get_colorTransform();
    // Each colour byte is divided by 255: 0x33 gives 0.2, 0x66 gives 0.4 and 0x99 gives 0.6.
    EXPECT_DOUBLE_EQ(transform->redMultiplier, 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(transform->greenMultiplier, 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(transform->blueMultiplier, 0x99 / 255.0);
    EXPECT_EQ(transform->alphaMultiplier, 1);
}

TEST_F(CameraView, ContainsPointIsStrictAtTheEdges) {
    auto camera = rt::make<FlxCamera>(0, 0, 400, 200, 1);
    camera->set_zoom(2);  // visible x 100..300, y 50..150
    struct Case {
        double x, y, w, h;
        bool inside;
    };
    // A box is inside when x + w > 100 and x < 300, and likewise for y with 50 and 150. A width of
    // 2 at x 99 ends at 101 and overlaps; a height of 10 at y 40 ends exactly on 50 and does not,
    // while 10.5 does.
    for (auto c : {Case{100, 60, 0, 0, false}, Case{99, 60, 2, 0, true}, Case{300, 60, 0, 0, false}, Case{299.5, 60, 0, 0, true},
                   Case{150, 150, 0, 0, false}, Case{150, 40, 0, 10, false}, Case{150, 40, 0, 10.5, true}}) {
        auto point = FlxPoint::get(c.x, c.y);
        EXPECT_EQ(camera->containsPoint(point, c.w, c.h), c.inside) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(CameraView, TransformsLeaveArgumentsAloneInTheTileMode) {
    auto camera = rt::make<FlxCamera>(0, 0, 400, 200, 1);
    camera->set_zoom(0.5);
    auto point = FlxPoint::get(10, 20);
    auto rect = FlxRect::get(1, 2, 3, 4);
    // In the tile mode the display tree does the scaling, so the very same object comes back
    // unchanged. The blit mode, at the same zoom, would write new numbers into it.
    EXPECT_EQ(camera->transformPoint(point), point);
    EXPECT_EQ(camera->transformVector(point), point);
    EXPECT_EQ(camera->transformRect(rect), rect);
    EXPECT_EQ(point->x, 10);
    EXPECT_EQ(point->y, 20);
    EXPECT_EQ(rect->width, 3);
}

TEST_F(CameraView, FillInTheTileModeCoversOnePixelMoreThanTheView) {
    auto camera = rt::make<FlxCamera>(0, 0, 400, 200, 1);
    auto& canvas = *camera->canvas->get_graphics();
    camera->fill(0x112233, true, 0);
    EXPECT_TRUE(canvas.commands().empty()) << "an effect alpha of 0 draws nothing";
    camera->fill(0x112233, true, std::nan(""));
    EXPECT_FALSE(canvas.commands().empty()) << "NaN is not 0";
    // Drops the commands of the NaN fill, so that the counts below see one fill only.
    canvas.clear();
    camera->set_zoom(2);
    camera->fill(0x112233, false, 0.5);
    auto fills = commandsOf<GraphicsCommand::BeginFill>(canvas);
    auto rects = commandsOf<GraphicsCommand::DrawRect>(canvas);
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(fills[0]->rgb, 0x112233u);
    EXPECT_EQ(fills[0]->alpha, 0.5);
    // The view at zoom 2 starts at 100, 50 and measures 200 x 100. One more pixel on each side
    // gives 99, 49 and 202 x 102.
    EXPECT_EQ(rects[0]->x, 99);
    EXPECT_EQ(rects[0]->y, 49);
    EXPECT_EQ(rects[0]->width, 202);
    EXPECT_EQ(rects[0]->height, 102);
    auto other = rt::make<platform::display::Graphics>();
    // A Graphics passed as the last argument receives the fill, which lets a caller paint
    // something other than the canvas.
    camera->fill(0x0000FF, true, 1, other);
    EXPECT_EQ(other->commands().size(), 3u);
}

TEST_F(CameraView, ByName) {
    auto camera = rt::make<FlxCamera>(0, 0, 300, 100);
    camera->setFieldByName("width", rt::Dynamic(120));
    EXPECT_EQ(camera->width, 120);
    EXPECT_EQ(camera->viewWidth, 120) << "writing by name goes through the setter";
    camera->setFieldByName("alpha", rt::Dynamic(3.0));
    EXPECT_EQ(camera->alpha, 1);
    EXPECT_EQ(camera->getFieldByName("viewOffsetX").asFloat(), 0);
    EXPECT_TRUE(camera->getFieldByName("canvas").as<platform::display::Sprite>());
    auto info = rt::ClassInfo::byName("zazovu.FlxCamera");
    ASSERT_TRUE(info);
    // Statics are read through the class info and not through an object; the 1 is the value
    // setUpEngine put there.
    EXPECT_EQ(info->getStaticByName("defaultZoom").asFloat(), 1);
    camera->getFieldByName("setPosition")({rt::Dynamic(5), rt::Dynamic(6)});
    EXPECT_EQ(camera->x, 5);
    EXPECT_EQ(camera->y, 6);
}

TEST_F(DrawStack, MatchingDrawsShareOneQuadBatch) {
    auto camera = rt::make<FlxCamera>();
    auto graphic = solid(4, 4, 0xFFFFFFFFu);
    auto other = solid(4, 4, 0xFF000000u);
    auto frame = frameOf(graphic);
    auto matrix = rt::make<FlxMatrix>();
    auto red = rt::make<ColorTransform>(1, 0, 0, 1);
    // All multipliers are 1 and only the alpha offset is set, yet that counts as colouring and
    // needs a batch of its own.
    auto offset = rt::make<ColorTransform>(1, 1, 1, 1, 0, 0, 0, 10);
    auto shader = rt::make<FlxGraphicsShader>();
    camera->drawPixels(frame, nullptr, matrix);
    camera->drawPixels(frame, nullptr, matrix, rt::make<ColorTransform>(1, 1, 1, 0.5));  // alpha alone is no colouring
    ASSERT_TRUE(camera->_headTiles);
    auto first = camera->_headTiles;
    // Two quads at four numbers each: the second draw joined the first batch in spite of its
    // alpha.
    EXPECT_EQ(first->rects.size(), 8u);

    struct Change {
        const char* name;
        std::function<void()> draw;
    };
    // The draws run in order on one camera. Each differs from the one before at least in the named
    // property and returns to the defaults in the others, so none may join the batch that is open
    // at that moment.
    std::vector<Change> changes = {
        {"graphic", [&] { camera->drawPixels(frameOf(other), nullptr, matrix); }},
        {"colour", [&] { camera->drawPixels(frame, nullptr, matrix, red); }},
        {"offsets", [&] { camera->drawPixels(frame, nullptr, matrix, offset); }},
        {"blend", [&] { camera->drawPixels(frame, nullptr, matrix, nullptr, platform::display::BlendMode::ADD); }},
        {"smoothing", [&] { camera->drawPixels(frame, nullptr, matrix, nullptr, std::nullopt, true); }},
        {"shader", [&] { camera->drawPixels(frame, nullptr, matrix, nullptr, std::nullopt, false, shader); }},
        {"triangles in between",
         [&] {
             camera->drawTriangles(graphic, {0, 0, 10, 0, 10, 10}, {0, 1, 2}, {0, 0, 1, 0, 1, 1});
             camera->drawPixels(frame, nullptr, matrix);
         }},
    };
    std::vector<FlxDrawBaseItem*> expected = {first.get()};
    for (auto& change : changes) {
        auto before = camera->_headTiles;
        change.draw();
        EXPECT_NE(camera->_headTiles, before) << change.name;
        // The triangles were drawn before the quads of the same change, so they come first in the
        // expected order.
        if (std::string(change.name) == "triangles in between") expected.push_back(camera->_headTriangles.get());
        expected.push_back(camera->_headTiles.get());
    }
    std::vector<FlxDrawBaseItem*> linked;
    // The list starts at the oldest item and `next` leads towards newer ones, whereas _headTiles
    // is the newest quad batch and its `nextTyped` leads back to older ones.
    for (auto item = camera->_headOfDrawStack; item; item = item->next) linked.push_back(item.get());
    EXPECT_EQ(linked, expected) << "`next` links the items in call order";
    EXPECT_EQ(camera->_currentDrawItem.get(), expected.back());
    EXPECT_TRUE(camera->_headTiles->colored == false && camera->_headTiles->blending == 0);

    camera->render();
    // One draw call per item, nine in all: the first batch, seven further quad batches and the
    // triangles. The two quads that share the first batch cost a single call.
    EXPECT_EQ(FlxDrawBaseItem::drawCalls, static_cast<rt::Int>(expected.size()));
}

TEST_F(DrawStack, ClearedItemsAreReusedNewestFirstByEveryCamera) {
    auto one = rt::make<FlxCamera>();
    auto two = rt::make<FlxCamera>();
    auto a = solid(4, 4, 0xFFFFFFFFu);
    auto b = solid(4, 4, 0xFF0000FFu);
    auto matrix = rt::make<FlxMatrix>();
    one->drawPixels(frameOf(a), nullptr, matrix);
    one->drawPixels(frameOf(b), nullptr, matrix);
    auto newest = one->_headTiles;
    // `nextTyped` links items of one kind from newest to oldest, so from the second batch it leads
    // to the first.
    auto older = std::static_pointer_cast<FlxDrawQuadsItem>(newest->nextTyped);
    ASSERT_TRUE(older);
    one->clearDrawStack();
    EXPECT_FALSE(one->_headOfDrawStack);
    EXPECT_FALSE(one->_currentDrawItem);
    // Each cleared item is pushed on top of the pool: `newest` goes in first and `older` lands
    // above it.
    EXPECT_EQ(FlxCamera::_storageTilesHead, older) << "the chain is walked from the newest, so the oldest ends on top";

    // The second camera takes what the first gave back. The item must arrive empty and with its
    // new graphic, or old quads would be drawn again.
    auto& reused = two->startQuadBatch(a, false);
    EXPECT_EQ(&reused, older.get());
    EXPECT_TRUE(reused.rects.empty());
    EXPECT_EQ(reused.graphics, a);
    EXPECT_EQ(&two->startQuadBatch(b, true), newest.get());
    EXPECT_FALSE(FlxCamera::_storageTilesHead);
    // The pool is used up by now, so a new item has to be made.
    auto& fresh = two->startQuadBatch(a, false);
    EXPECT_NE(&fresh, older.get());
    EXPECT_NE(&fresh, newest.get());
}

TEST_F(DrawStack, CopyPixelsPlacesTheFrameAtItsOffset) {
    auto camera = rt::make<FlxCamera>();
    auto graphic = solid(4, 4, 0xFFFFFFFFu);
    auto frame = frameOf(graphic);
    frame->offset->set(2, 3);
    camera->copyPixels(frame, nullptr, nullptr, rt::make<platform::geom::Point>(10, 20));
    ASSERT_TRUE(camera->_headTiles);
    // The frame's offset is added to the target point: 10 + 2 and 20 + 3, with no scaling.
    EXPECT_EQ(camera->_headTiles->transforms, (std::vector<double>{1, 0, 0, 1, 12, 23}));
}

TEST_F(DrawStack, TrianglesAreCulledAgainstTheCamera) {
    auto camera = rt::make<FlxCamera>(0, 0, 100, 100);
    auto graphic = solid(4, 4, 0xFFFFFFFFu);
    // Moved by 200, the triangle lies wholly to the right of the 100-pixel camera. An item is
    // still opened for it, but no vertices go in.
    camera->drawTriangles(graphic, {0, 0, 10, 0, 10, 10}, {0, 1, 2}, {0, 0, 1, 0, 1, 1}, nullptr, FlxPoint::get(200, 0));
    ASSERT_TRUE(camera->_headTriangles);
    EXPECT_TRUE(camera->_headTriangles->vertices.empty());
    camera->drawTriangles(graphic, {0, 0, 10, 0, 10, 10}, {0, 1, 2}, {0, 0, 1, 0, 1, 1});
    // Three corners with an x and a y each.
    EXPECT_EQ(camera->_headTriangles->vertices.size(), 6u);
    EXPECT_EQ(camera->_headTriangles->type, FlxDrawItemType::TRIANGLES);
}

TEST_F(DrawStack, DestroyReturnsTheStackToThePool) {
    auto camera = rt::make<FlxCamera>();
    camera->drawPixels(frameOf(solid(4, 4, 0xFFFFFFFFu)), nullptr, rt::make<FlxMatrix>());
    // Held across destroy() to show that the item itself goes back to the shared pool, where
    // another camera can pick it up.
    auto item = camera->_headTiles;
    camera->destroy();
    EXPECT_EQ(FlxCamera::_storageTilesHead, item);
    EXPECT_FALSE(camera->canvas);
    EXPECT_FALSE(camera->scroll);
    EXPECT_FALSE(camera->flashSprite);
    camera->set_x(3);  // late calls on a destroyed camera are harmless
    camera->set_width(10);
    camera->set_visible(false);
}

TEST_F(BlitCamera, BuildsABufferAndPaintsIntoIt) {
    auto camera = rt::make<FlxCamera>(0, 0, 8, 6);
    ASSERT_TRUE(camera->buffer);
    EXPECT_FALSE(camera->canvas);
    EXPECT_TRUE(camera->pixelPerfectRender);
    EXPECT_EQ(camera->buffer->get_width(), 8);
    ASSERT_TRUE(camera->_flashBitmap);
    EXPECT_EQ(camera->_flashBitmap->get_bitmapData(), camera->buffer);

    // Without blending the fill replaces what was there, which gives the next fill an opaque base
    // to blend onto.
    camera->fill(static_cast<rt::Int>(0xFF00FF00u), false);
    EXPECT_EQ(camera->buffer->getPixel32(3, 3), 0xFF00FF00u);
    // An effect alpha of 0 draws nothing in the tile mode, but here the fill still happens and the
    // colour's own alpha of 0x80 sets its strength.
    camera->fill(static_cast<rt::Int>(0x80FF0000u), true, 0);
    uint32_t blended = camera->buffer->getPixel32(3, 3);
    EXPECT_EQ(blended >> 24, 0xFFu) << "the blended fill keeps the opaque base";
    // Half red over green leaves both channels near 0x80; the wide bounds allow for rounding in
    // the blend.
    EXPECT_GT((blended >> 16) & 0xFF, 0x60u);
    EXPECT_LT((blended >> 8) & 0xFF, 0xA0u);

    auto pixels = rt::make<platform::display::BitmapData>(2, 2, true, 0xFF0000FFu);
    // The 2 x 2 square at 1, 1 covers pixels 1 and 2 on each axis, so 3, 3 keeps the blended
    // colour.
    camera->copyPixels(nullptr, pixels, pixels->get_rect(), rt::make<platform::geom::Point>(1, 1));
    EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0xFF0000FFu);
    EXPECT_EQ(camera->buffer->getPixel32(3, 3), blended);

    // The matrix moves the square to 5..6 by 3..4, which leaves 7, 5 just outside.
    camera->drawPixels(nullptr, pixels, rt::make<FlxMatrix>(1, 0, 0, 1, 5, 3));
    EXPECT_EQ(camera->buffer->getPixel32(5, 3), 0xFF0000FFu);
    EXPECT_EQ(camera->buffer->getPixel32(6, 4), 0xFF0000FFu);
    EXPECT_EQ(camera->buffer->getPixel32(7, 5), blended);
}

TEST_F(BlitCamera, ZoomBelowTheInitialZoomDrawsThroughTheBlitMatrix) {
    auto camera = rt::make<FlxCamera>(0, 0, 8, 8, 1);
    camera->fill(static_cast<rt::Int>(0xFF000000u), false);
    camera->set_zoom(0.5);
    EXPECT_TRUE(camera->_useBlitMatrix);
    // 0.5 * 8 * (0.5 - 1) / 0.5 = -4: zoomed out, the view reaches 4 pixels past the camera on
    // each side and is 16 wide.
    EXPECT_EQ(camera->viewOffsetX, -4);
    camera->checkResize();  // the matrix takes the new offsets
    EXPECT_EQ(camera->_blitMatrix->a, 0.5);
    // Undoes the offset after scaling, 4 * 0.5. Camera x -4 lands on 0 and x 12 on 8, the two ends
    // of the buffer.
    EXPECT_EQ(camera->_blitMatrix->tx, 2);
    auto pixels = rt::make<platform::display::BitmapData>(4, 4, true, 0xFFFFFFFFu);
    // Camera space (-4..12) shrinks into the 8-pixel buffer: the 4-pixel square at 0 lands
    // at 2..4.
    camera->drawPixels(nullptr, pixels, rt::make<FlxMatrix>());
    EXPECT_EQ(camera->buffer->getPixel32(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(camera->buffer->getPixel32(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(camera->buffer->getPixel32(4, 4), 0xFF000000u);
    EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0xFF000000u);

    auto point = FlxPoint::get(0, 0);
    camera->transformPoint(point);
    // A point is scaled and shifted: 0 * 0.5 + 2.
    EXPECT_EQ(point->x, 2);
    auto vector = FlxPoint::get(4, 2);
    camera->transformVector(vector);
    // A vector is a distance, so it is only scaled: 4 becomes 2 and 2 becomes 1, without the
    // shift.
    EXPECT_EQ(vector->x, 2);
    EXPECT_EQ(vector->y, 1);
}

TEST_F(BlitCamera, ResizeMakesANewBufferAtTheNextCheck) {
    auto camera = rt::make<FlxCamera>(0, 0, 8, 6);
    auto old = camera->buffer;
    camera->set_width(12);
    // The setter changes the size but leaves the buffer alone; until checkResize runs, drawing
    // still goes into the old 8-pixel one.
    EXPECT_EQ(camera->buffer, old);
    camera->checkResize();
    EXPECT_NE(camera->buffer, old);
    EXPECT_EQ(camera->buffer->get_width(), 12);
    // The bitmap on show has to be pointed at the new buffer as well, or the screen would keep the
    // old picture.
    EXPECT_EQ(camera->_flashBitmap->get_bitmapData(), camera->buffer);
    EXPECT_EQ(camera->_flashRect->width, 12);
    EXPECT_EQ(camera->_fill->get_width(), 12);
}

TEST_F(BlitCamera, TrianglesOutsideDrawNothing) {
    auto camera = rt::make<FlxCamera>(0, 0, 8, 8);
    camera->fill(static_cast<rt::Int>(0xFF000000u), false);
    auto graphic = solid(4, 4, 0xFFFFFFFFu);
    // The triangle spans x 20 to 30, beyond the 8-pixel buffer, so the static vertex list stays
    // empty and no pixel changes.
    camera->drawTriangles(graphic, {20, 0, 30, 0, 30, 10}, {0, 1, 2}, {0, 0, 1, 0, 1, 1});
    EXPECT_TRUE(FlxCamera::drawVertices.empty());
    EXPECT_EQ(camera->buffer->getPixel32(7, 1), 0xFF000000u);
    // Two triangles form an 8 x 8 square over the whole buffer, with the 4 x 4 graphic stretched
    // across it, so the middle pixel turns white.
    camera->drawTriangles(graphic, {0, 0, 8, 0, 8, 8, 0, 8}, {0, 1, 2, 2, 3, 0}, {0, 0, 1, 0, 1, 1, 0, 1});
    EXPECT_EQ(camera->buffer->getPixel32(4, 4), 0xFFFFFFFFu);
}
