/*
 * Runs cameras through the front end's lock, draw, render and unlock sequence and inspects what
 * ends up in their canvas (tile fixture) or their buffer (blit fixture). The front end is reached
 * through the shared FlxG::cameras, so its list, IDs and default targets carry over from one call
 * to the next within a test. Further tests send effects to the listed cameras and use a
 * post-process pass both directly and by name.
 */
#include "CameraTestSupport.h"
#include "engine/effects/postprocess/PostProcess.h"

using cameratest::GraphicsCommand;
using zazovu::FlxCamera;
using zazovu::FlxG;
using zazovu::effects::postprocess::PostProcess;
using zazovu::graphics::tile::FlxDrawBaseItem;
using zazovu::math::FlxMatrix;

using CameraFrontEndTile = cameratest::TileTest;
using CameraFrontEndBlit = cameratest::BlitTest;

TEST_F(CameraFrontEndTile, LockRenderUnlockDriveVisibleCameras) {
    auto shown = FlxG::cameras->add(rt::make<FlxCamera>(0, 0, 100, 50));
    auto hidden = FlxG::cameras->add(rt::make<FlxCamera>(0, 0, 100, 50));
    hidden->set_visible(false);
    // The low 24 bits become the fill colour 0x112233 and the top byte its alpha, 0x80 / 255,
    // about 0.502.
    shown->bgColor = static_cast<rt::Int>(0x80112233u);
    auto graphic = solid(4, 4, 0xFFFFFFFFu);

    for (int frame = 0; frame < 2; ++frame) {
        FlxG::cameras->lock();
        // The hidden camera gets the same drawing, so its empty canvas below is due to its
        // visibility and not to a lack of content.
        for (auto& camera : {shown, hidden}) camera->drawPixels(frameOf(graphic), nullptr, rt::make<FlxMatrix>());
        FlxG::cameras->render();
        FlxG::cameras->unlock();
    }
    auto& commands = shown->canvas->get_graphics()->commands();
    // One frame's worth: the lock cleared the previous one.
    ASSERT_EQ(commands.size(), 6u);
    auto* fill = std::get_if<GraphicsCommand::BeginFill>(&commands[0].kind);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->rgb, 0x112233u);
    EXPECT_DOUBLE_EQ(fill->alpha, 0x80 / 255.0);
    // The background fill is recorded first and the quads last, so the sprite lies over the
    // background.
    EXPECT_TRUE(std::holds_alternative<GraphicsCommand::DrawQuads>(commands.back().kind));
    EXPECT_TRUE(hidden->canvas->get_graphics()->commands().empty()) << "an invisible camera is neither filled nor rendered";

    // A background with alpha 0 fills nothing, so the cameras below show through.
    shown->bgColor = 0x00FFFFFF;
    FlxG::cameras->lock();
    EXPECT_TRUE(shown->canvas->get_graphics()->commands().empty());
}

// IDs 1 and 2 drop to 0 and 1 here, so in this mode an ID noted before a removal may belong to
// another camera afterwards.
TEST_F(CameraFrontEndTile, RemovingRenumbersInTheTileModeOnly) {
    std::vector<rt::Ref<FlxCamera>> cameras;
    for (int i = 0; i < 3; ++i) cameras.push_back(FlxG::cameras->add(rt::make<FlxCamera>()));
    FlxG::cameras->remove(cameras[0]);
    EXPECT_EQ(cameras[1]->ID, 0);
    EXPECT_EQ(cameras[2]->ID, 1);

    // Asking twice must leave a single entry, which one request with false then clears.
    FlxG::cameras->setDefaultDrawTarget(cameras[1], true);
    FlxG::cameras->setDefaultDrawTarget(cameras[1], true);
    EXPECT_EQ(std::count(FlxG::cameras->defaults->begin(), FlxG::cameras->defaults->end(), cameras[1]), 1);
    FlxG::cameras->setDefaultDrawTarget(cameras[1], false);
    EXPECT_EQ(std::count(FlxG::cameras->defaults->begin(), FlxG::cameras->defaults->end(), cameras[1]), 0);
    FlxG::cameras->setDefaultDrawTarget(cameras[0], true);  // not listed any more
    EXPECT_EQ(std::count(FlxG::cameras->defaults->begin(), FlxG::cameras->defaults->end(), cameras[0]), 0);
}

TEST_F(CameraFrontEndBlit, RemovingKeepsNumbersAndLockFillsTheBuffer) {
    std::vector<rt::Ref<FlxCamera>> cameras;
    for (int i = 0; i < 3; ++i) cameras.push_back(FlxG::cameras->add(rt::make<FlxCamera>(0, 0, 4, 4)));
    FlxG::cameras->remove(cameras[0]);
    EXPECT_EQ(cameras[1]->ID, 1);
    EXPECT_EQ(cameras[2]->ID, 2);

    cameras[1]->bgColor = static_cast<rt::Int>(0xFF336699u);
    cameras[1]->set_width(6);
    FlxG::cameras->lock();
    EXPECT_EQ(cameras[1]->buffer->get_width(), 6) << "lock resizes the buffer first";
    // Pixel (5, 3) exists in the 6 by 4 buffer but not in the 4 by 4 size the camera was made
    // with, so the fill must follow the resize.
    EXPECT_EQ(cameras[1]->buffer->getPixel32(5, 3), 0xFF336699u);
    FlxG::cameras->render();
    FlxG::cameras->unlock();
    EXPECT_TRUE(cameras[1]->screen->dirty);
}

TEST(PostProcessPass, IsInertAndReachableByName) {
    auto info = rt::ClassInfo::byName("zazovu.effects.postprocess.PostProcess");
    ASSERT_TRUE(info);
    auto pass = rt::make<PostProcess>("void main() { gl_FragColor = vec4(1.0); }");
    auto next = rt::make<PostProcess>("");
    pass->enable(next);
    pass->update(0.5);
    pass->render(rt::make<platform::geom::Rectangle>(0, 0, 10, 10));
    pass->setUniform("time", 1);
    pass->setFieldByName("to", rt::Dynamic(next));
    // The write by name raises nothing but does not stick: the field reads back null, even after
    // enable(next).
    EXPECT_TRUE(pass->getFieldByName("to").isNull());
    EXPECT_EQ(FlxG::addPostProcess(rt::Dynamic(pass)).object(), pass);
}

TEST_F(CameraFrontEndTile, EffectsReachEveryListedCamera) {
    auto one = FlxG::cameras->add(rt::make<FlxCamera>(0, 0, 100, 50));
    // Passing false here does not exempt the camera from the effects sent below.
    auto two = FlxG::cameras->add(rt::make<FlxCamera>(0, 0, 100, 50), false);
    int completions = 0;
    // With a duration of 0 the flash ends within the one short update below, yet its alpha is
    // above 0 until that update runs.
    FlxG::cameras->flash(static_cast<rt::Int>(0xFFFFFFFFu), 0, [&] { ++completions; });
    FlxG::cameras->fade(static_cast<rt::Int>(0xFF000000u), 1);
    FlxG::cameras->shake(0.05, 1, {}, true, zazovu::util::FlxAxes::X);
    for (auto& camera : {one, two}) {
        EXPECT_GT(camera->_fxFlashAlpha, 0);
        EXPECT_FALSE(camera->_fxFadeCompleted);
        EXPECT_EQ(camera->_fxShakeAxes, zazovu::util::FlxAxes::X);
    }
    FlxG::cameras->update(0.01);
    EXPECT_EQ(completions, 2) << "the callback runs once per camera";
}
