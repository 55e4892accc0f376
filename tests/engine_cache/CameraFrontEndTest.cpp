// The camera front end's list, default targets and reset, alone and inside a running game.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/Sprite.h"
#include "tests/engine_camera/CameraTestSupport.h"
#include "tests/support/GameHarness.h"

using zazovu::FlxCamera;
using zazovu::FlxG;
using zazovu::system::frontEnds::CameraFrontEnd;

namespace {

// A fresh front end in the chosen render mode; the main camera is put back afterwards.
template <bool Blit>
class Cameras : public ::testing::Test, public cameratest::EngineFixture {
protected:
    void SetUp() override {
        setUpEngine(Blit);
        savedMain_ = FlxG::camera;
        FlxG::camera = nullptr;
        FlxG::cameras->cameraRemoved->add(rt::Listener<void(rt::Ref<FlxCamera>)>([this](rt::Ref<FlxCamera> camera) {
            removed.push_back(camera);
            idsAtRemoval.push_back(camera->ID);
        }));
    }
    void TearDown() override {
        FlxG::camera = savedMain_;
        tearDownEngine();
    }
    static bool listed(const zazovu::FlxCameraList& list, const rt::Ref<FlxCamera>& camera) {
        return std::find(list->begin(), list->end(), camera) != list->end();
    }
    std::vector<rt::Ref<FlxCamera>> removed;
    std::vector<rt::Int> idsAtRemoval;

private:
    rt::Ref<FlxCamera> savedMain_;
};
using TileCameras = Cameras<false>;
using BlitCameras = Cameras<true>;

}  // namespace

TEST_F(TileCameras, ResetRemovesFromTheFrontThenShowsOneFullSizeCamera) {
    auto& cameras = *FlxG::cameras;
    EXPECT_TRUE(cameras.list->empty());
    EXPECT_EQ(static_cast<std::uint32_t>(cameras.get_bgColor()), 0xFF000000u) << "no main camera yet";
    std::vector<rt::Ref<FlxCamera>> three;
    for (int i = 0; i < 3; ++i) three.push_back(cameras.add(rt::make<FlxCamera>(0, 0, 50, 50)));
    FlxCamera::set_defaultCameras(rt::newList<rt::Ref<FlxCamera>>({three[2]}));  // as the play screen does

    cameras.reset();
    EXPECT_EQ(removed, three) << "the first camera goes first";
    // Each removal renumbers the cameras behind it, so every camera is 0 when it goes.
    EXPECT_EQ(idsAtRemoval, (std::vector<rt::Int>{0, 0, 0}));
    for (auto& camera : three) EXPECT_EQ(camera->flashSprite, nullptr) << "destroyed";

    ASSERT_EQ(cameras.list->size(), 1u);
    auto main = cameras.list->front();
    EXPECT_EQ(main, FlxG::camera);
    EXPECT_EQ(main->ID, 0);
    EXPECT_EQ(main->width, 640);
    EXPECT_EQ(main->height, 360);
    EXPECT_EQ(*cameras.defaults, std::vector<rt::Ref<FlxCamera>>{main});
    EXPECT_EQ(FlxCamera::_defaultCameras, cameras.defaults) << "the camera class is given the front end's list again";

    // A given camera becomes the main one with ID 0.
    auto mine = rt::make<FlxCamera>(10, 10, 100, 100);
    mine->ID = 7;
    cameras.reset(mine);
    EXPECT_EQ(FlxG::camera, mine);
    EXPECT_EQ(mine->ID, 0);
    EXPECT_EQ(removed.back(), main);
}

// A camera listed twice is removed, and destroyed, twice by a reset.
TEST_F(TileCameras, ResetCopesWithACameraListedTwice) {
    auto& cameras = *FlxG::cameras;
    auto twice = rt::make<FlxCamera>(0, 0, 20, 20);
    cameras.add(twice);
    cameras.add(twice);
    cameras.reset();
    EXPECT_EQ(removed, (std::vector<rt::Ref<FlxCamera>>{twice, twice}));
    EXPECT_EQ(cameras.list->size(), 1u);
    EXPECT_NE(cameras.list->front(), twice);
}

TEST_F(BlitCameras, NonDefaultCamerasAreListedButNotTargetsAndSurviveARemoveWithoutDestroy) {
    auto& cameras = *FlxG::cameras;
    auto first = cameras.add(rt::make<FlxCamera>(0, 0, 8, 8));
    auto side = cameras.add(rt::make<FlxCamera>(0, 0, 8, 8), false);
    EXPECT_TRUE(listed(cameras.list, side));
    EXPECT_FALSE(listed(cameras.defaults, side));
    EXPECT_EQ(side->ID, 1);

    cameras.set_bgColor(static_cast<rt::Int>(0xFF224466u));
    EXPECT_EQ(static_cast<std::uint32_t>(side->bgColor), 0xFF224466u) << "every listed camera, targets or not";
    EXPECT_EQ(static_cast<std::uint32_t>(first->bgColor), 0xFF224466u);

    cameras.remove(side, false);
    EXPECT_EQ(removed, std::vector<rt::Ref<FlxCamera>>{side});
    EXPECT_FALSE(listed(cameras.list, side));
    ASSERT_TRUE(side->flashSprite) << "not destroyed";
    side->update(0.1);
    side->fill(static_cast<rt::Int>(0xFF0000FFu), false);
    EXPECT_EQ(side->buffer->getPixel32(0, 0), 0xFF0000FFu) << "still usable";

    cameras.remove(side);  // no longer listed: nothing happens, nothing is dispatched
    cameras.remove(nullptr);
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(first->ID, 0);
}

// In a running game each camera's sprite lies directly below the input container, in list order.
TEST(CamerasInAGame, OneMainCameraAfterTheSwitchAndSpritesBelowTheInputContainer) {
    enginegame::GameHarness harness(&zazovu::FlxState::staticClass());
    auto& cameras = *FlxG::cameras;
    ASSERT_EQ(cameras.list->size(), 1u);
    auto main = cameras.list->front();
    EXPECT_EQ(main, FlxG::camera);
    EXPECT_EQ(main->ID, 0);
    EXPECT_EQ(*cameras.defaults, std::vector<rt::Ref<FlxCamera>>{main});

    auto hud = cameras.add(rt::make<FlxCamera>(0, 0, 100, 100), false);
    auto top = cameras.add(rt::make<FlxCamera>(0, 0, 100, 100));
    auto& game = *harness.game;
    rt::Int input = game.getChildIndex(game._inputContainer);
    EXPECT_EQ(game.getChildIndex(top->flashSprite), input - 1);
    EXPECT_EQ(game.getChildIndex(hud->flashSprite), input - 2);
    EXPECT_EQ(game.getChildIndex(main->flashSprite), input - 3);

    cameras.remove(hud);
    EXPECT_FALSE(game.contains(hud->flashSprite));
    harness.frame(10);  // the frame still draws with the remaining cameras
    FlxG::switchState(rt::make<zazovu::FlxState>());
    harness.frame(10);
    ASSERT_EQ(cameras.list->size(), 1u);
    EXPECT_EQ(top->flashSprite, nullptr) << "a switch destroys the old cameras";
    EXPECT_EQ(game.getChildIndex(cameras.list->front()->flashSprite), game.getChildIndex(game._inputContainer) - 1);
}

// An invisible camera is left out of the drawing steps, effects included, but still updated.
TEST_F(TileCameras, AnInvisibleCameraIsUpdatedButNeitherFilledNorGivenItsEffects) {
    auto& cameras = *FlxG::cameras;
    auto shown = cameras.add(rt::make<FlxCamera>(0, 0, 50, 50));
    auto hidden = cameras.add(rt::make<FlxCamera>(0, 0, 50, 50));
    hidden->set_visible(false);
    cameras.flash(static_cast<rt::Int>(0xFFFFFFFFu), 1);
    cameras.update(0.25);
    EXPECT_LT(hidden->_fxFlashAlpha, 1) << "updated while invisible";
    EXPECT_DOUBLE_EQ(hidden->_fxFlashAlpha, shown->_fxFlashAlpha);
    cameras.lock();
    cameras.render();
    cameras.unlock();
    EXPECT_FALSE(shown->canvas->get_graphics()->commands().empty()) << "filled, and the flash drawn";
    EXPECT_TRUE(hidden->canvas->get_graphics()->commands().empty());
    // Drawing the flash adds to what the fill drew.
    auto filledOnly = rt::make<FlxCamera>(0, 0, 50, 50);
    cameras.add(filledOnly);
    cameras.lock();
    cameras.unlock();
    EXPECT_GT(shown->canvas->get_graphics()->commands().size(), filledOnly->canvas->get_graphics()->commands().size());
}
