/*
 * Checks the FlxG facade: its values before and after a game exists, its forwarding to the game
 * and stage, and its access by name through the runtime's class registry. The facade's state is
 * static and carries over from one test to the next, so tests either call shutdown and boot
 * themselves or let GameHarness bring up a running game. Requests such as a state reset are only
 * recorded until a frame runs, which lets a test inspect them without stepping. Small tables of
 * cases cover the functions that choose between results.
 */
#include "engine/FlxG.h"

#include <gtest/gtest.h>

#include "engine/FlxObject.h"
#include "engine/FlxState.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxVersion.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "tests/support/GameHarness.h"

using enginegame::GameHarness;
using zazovu::FlxG;

TEST(FlxG, ProgramStartValues) {
    // Earlier tests may have changed the statics. Shutdown returns them to their program start
    // values, which is what the next lines read.
    FlxG::shutdown();
    EXPECT_EQ(FlxG::timeScale, 1.0);
    EXPECT_EQ(FlxG::maxElapsed, 0.1);
    EXPECT_EQ(FlxG::worldDivisions, 6);
    // The size stays 0 until a FlxGame is constructed.
    EXPECT_EQ(FlxG::width, 0);
    EXPECT_EQ(FlxG::height, 0);
    EXPECT_FALSE(FlxG::renderBlit);
    EXPECT_FALSE(FlxG::renderTile);
    FlxG::boot();
    ASSERT_TRUE(FlxG::worldBounds);
    // boot makes the rectangle but leaves it without extent; FlxG::reset sizes it once the game's
    // dimensions are known.
    EXPECT_EQ(FlxG::worldBounds->width, 0);
    EXPECT_EQ(FlxG::VERSION->toString(), "Marrowkit 4.10.0");
    EXPECT_EQ(FlxG::debugger->precision, 3);
    // The save object exists from boot on, but it is bound to nothing until a game is made.
    EXPECT_FALSE(FlxG::save->checkBinding());
    // boot() makes the objects once; a second call keeps them.
    auto bounds = FlxG::worldBounds;
    FlxG::boot();
    EXPECT_EQ(FlxG::worldBounds, bounds);
    FlxG::shutdown();
}

TEST(FlxG, InitStoresAbsoluteSizesAndResetSetsTheWorld) {
    FlxG::shutdown();
    auto stage = rt::make<platform::display::Stage>(1280, 720);
    // The negative width shows that the sign is dropped: -1280 is stored as 1280. Constructing the
    // game is enough to fill the facade; it is never added to the stage here.
    auto game = rt::make<zazovu::FlxGame>(-1280, 720, nullptr, 1.0, 120, 120, true, false);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
    EXPECT_EQ(FlxG::initialWidth, 1280);
    EXPECT_TRUE(FlxG::renderBlit);  // no window, so no GL context
    EXPECT_EQ(FlxG::renderMethod, zazovu::FlxRenderMethod::BLITTING);
    EXPECT_EQ(FlxG::save->name.value_or(""), "zazovu");
    EXPECT_EQ(FlxG::inputs->list->size(), 4u);
    FlxG::reset();
    auto b = FlxG::worldBounds;
    // The world reaches 10 pixels beyond the screen on each side, so it starts at -10 and measures
    // 1280 + 20 = 1300 by 720 + 20 = 740.
    EXPECT_EQ((std::vector<double>{b->x, b->y, b->width, b->height}), (std::vector<double>{-10, -10, 1300, 740}));
    EXPECT_EQ(zazovu::toString(FlxG::renderMethod), "FlxRenderMethod.BLITTING");
    FlxG::shutdown();
}

TEST(FlxG, OpenUrlAddsHttpOnlyWithoutASchemeInAnyCase) {
    std::vector<std::pair<std::string, std::string>> opened;
    // Puts a recorder in place of the platform's opener, so the final address and target can be
    // compared and no browser starts.
    platform::Lib::setUrlOpener([&](const std::string& url, const std::string& target) { opened.emplace_back(url, target); });
    struct Case {
        const char* url;
        const char* target;
        const char* openedUrl;
        const char* openedTarget;
    };
    for (auto c :
         {Case{"example.org", "", "http://example.org", "_blank"}, Case{"https://example.org/a", "_self", "https://example.org/a", "_self"},
          Case{"http://example.org", "", "http://example.org", "_blank"}, Case{"HTTPS://example.org", "", "HTTPS://example.org", "_blank"},
          Case{"Http://example.org", "", "Http://example.org", "_blank"},
          Case{"ftp://example.org", "", "http://ftp://example.org", "_blank"}}) {
        opened.clear();
        FlxG::openURL(c.url, c.target);
        ASSERT_EQ(opened.size(), 1u) << c.url;
        EXPECT_EQ(opened[0].first, c.openedUrl) << c.url;
        EXPECT_EQ(opened[0].second, c.openedTarget) << c.url;
    }
    // The opener is shared by the process and the recorder refers to a local vector, so it is
    // taken out again.
    platform::Lib::setUrlOpener(nullptr);
}

TEST(FlxG, AddChildBelowMouseClampsItsIndex) {
    GameHarness h;
    auto game = h.game;
    // With modifier 0 the child takes the input container's own index and pushes the container up
    // by one, which places the child just below it.
    rt::Int inputIndex = game->getChildIndex(game->_inputContainer);
    struct Case {
        rt::Int modifier;
        rt::Int expected;  // -1: at the end
    };
    // The list is built once, before any child is added, so the first case uses the index measured
    // above. A modifier of 100 is cut to the end of the list and -100 to index 0.
    for (auto c : {Case{0, inputIndex}, Case{100, -1}, Case{-100, 0}}) {
        auto child = rt::make<platform::display::Sprite>();
        FlxG::addChildBelowMouse(child, c.modifier);
        // The end can be worked out only after the insertion, since the child count then includes
        // the new child.
        rt::Int expected = c.expected < 0 ? game->get_numChildren() - 1 : c.expected;
        EXPECT_EQ(game->getChildIndex(child), expected) << c.modifier;
        // Taking the child out gives the next case the same layout to start from.
        FlxG::removeChild(child);
        EXPECT_FALSE(game->contains(child));
        inputIndex = game->getChildIndex(game->_inputContainer);
    }
}

TEST(FlxG, FullscreenFollowsTheStageDisplayState) {
    GameHarness h;
    EXPECT_FALSE(FlxG::get_fullscreen());
    // Changed on the stage itself and not through FlxG, which shows that the getter reads the
    // stage and keeps no flag of its own.
    h.stage->set_displayState(platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(FlxG::get_fullscreen());
    FlxG::set_fullscreen(false);
    EXPECT_EQ(h.stage->get_displayState(), platform::display::StageDisplayState::NORMAL);
    EXPECT_FALSE(FlxG::get_fullscreen());
}

TEST(FlxG, ReplacingTheMouse) {
    GameHarness h;
    auto oldMouse = FlxG::mouse;
    auto newMouse = rt::make<zazovu::input::mouse::FlxMouse>();
    // Returns the mouse that is in force after the call, which is the new one only if the
    // replacement went through.
    EXPECT_EQ(FlxG::set_mouse(newMouse), newMouse);
    EXPECT_EQ(FlxG::mouse, newMouse);
    // The local reference keeps the old mouse alive after its destroy, so its cleared button can
    // still be looked at.
    EXPECT_FALSE(oldMouse->_leftButton) << "the replaced mouse is destroyed";
    // The old mouse is no longer listed, so it cannot be replaced again.
    FlxG::mouse = oldMouse;
    // Replacement works through the input list. A current mouse that is not in it makes the call
    // leave everything as it was and return the old mouse, so callers have to look at the result.
    EXPECT_EQ(FlxG::set_mouse(rt::make<zazovu::input::mouse::FlxMouse>()), oldMouse);
    EXPECT_EQ(FlxG::mouse, oldMouse);
}

TEST(FlxG, ResetStateMakesAFreshInstanceOfTheCurrentClass) {
    GameHarness h;
    auto first = h.game->_state;
    // No frame is run afterwards, so the new instance stays in _requestedState and can be compared
    // with the running state.
    FlxG::resetState();
    ASSERT_TRUE(h.game->_requestedState);
    EXPECT_NE(h.game->_requestedState, first);
    // Class infos are compared by address, which is the same for two instances of one class.
    EXPECT_EQ(&h.game->_requestedState->classInfo(), &first->classInfo());
}

TEST(FlxG, StaticsByName) {
    GameHarness h;
    auto info = rt::ClassInfo::byName("zazovu.FlxG");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getStaticByName("width").asInt(), 1280);
    EXPECT_FALSE(info->getStaticByName("onMobile").asBool());
    EXPECT_EQ(info->getStaticByName("state").object(), h.game->_state);
    // Setting by name must go through the setter. A plain store would change FlxG::drawFramerate
    // but leave the stage and the game's accumulation limit at their old values.
    info->setStaticByName("drawFramerate", 60);
    EXPECT_EQ(FlxG::drawFramerate, 60);
    EXPECT_EQ(h.stage->get_frameRate(), 60);  // through set_drawFramerate
    // 2000 / 60 - 1 is about 32.3 ms, well above the update step, so the formula's result is used
    // as it is.
    EXPECT_NEAR(h.game->_maxAccumulation, 2000.0 / 60 - 1, 1e-12);
    info->setStaticByName("timeScale", 0.5);
    EXPECT_EQ(FlxG::timeScale, 0.5);
    EXPECT_EQ(info->getStaticByName("VERSION").object(), FlxG::VERSION);
}

TEST(FlxG, OverlapOverTheWholeWorld) {
    GameHarness h;
    // The first square covers 0 to 10 and the second 5 to 15 on both axes, so they share a 5 by 5
    // corner; the third starts at 500 and meets neither.
    auto a = rt::make<zazovu::FlxObject>(0, 0, 10, 10);
    auto b = rt::make<zazovu::FlxObject>(5, 5, 10, 10);
    auto far = rt::make<zazovu::FlxObject>(500, 500, 10, 10);
    rt::Int pairs = 0;
    auto count = [&](rt::Ref<zazovu::FlxObject>, rt::Ref<zazovu::FlxObject>) { ++pairs; };
    EXPECT_TRUE(FlxG::overlap(a, b, count));
    EXPECT_EQ(pairs, 1);
    EXPECT_FALSE(FlxG::overlap(a, far));
    // The state against itself when no list is given; the same object twice is itself alone.
    h.game->_state->add(a);
    h.game->_state->add(b);
    // The counter is set back before each call because the callback keeps adding to it.
    pairs = 0;
    EXPECT_TRUE(FlxG::overlap(nullptr, nullptr, count));
    EXPECT_EQ(pairs, 1);
    auto state = rt::Ref<zazovu::FlxBasic>(h.game->_state);
    pairs = 0;
    EXPECT_TRUE(FlxG::overlap(state, state, count));
    // One and not two: with the same group on both sides, the pair is not reported again with its
    // members swapped.
    EXPECT_EQ(pairs, 1);
}

TEST(FlxG, EveryServiceClassIsReachableByName) {
    for (const char* name : {"zazovu.FlxG",
                             "zazovu.FlxGame",
                             "zazovu.FlxState",
                             "zazovu.FlxSubState",
                             "zazovu.util.FlxSave",
                             "zazovu.system.FlxSplash",
                             "zazovu.system.FlxVersion",
                             "zazovu.system.FlxPreloader",
                             "zazovu.system.ui.FlxSoundTray",
                             "zazovu.system.scaleModes.BaseScaleMode",
                             "zazovu.system.scaleModes.RatioScaleMode",
                             "zazovu.system.frontEnds.InputFrontEnd",
                             "zazovu.system.frontEnds.ConsoleFrontEnd",
                             "zazovu.system.frontEnds.LogFrontEnd",
                             "zazovu.system.frontEnds.BitmapLogFrontEnd",
                             "zazovu.system.frontEnds.WatchFrontEnd",
                             "zazovu.system.frontEnds.DebuggerFrontEnd",
                             "zazovu.system.frontEnds.BitmapFrontEnd",
                             "zazovu.system.frontEnds.CameraFrontEnd",
                             "zazovu.system.frontEnds.SignalFrontEnd",
                             "zazovu.system.frontEnds.PluginFrontEnd",
                             "zazovu.system.frontEnds.VCRFrontEnd",
                             "zazovu.system.frontEnds.SoundFrontEnd",
                             "zazovu.input.keyboard.FlxKeyboard",
                             "zazovu.input.mouse.FlxMouse",
                             "zazovu.input.touch.FlxTouchManager",
                             "zazovu.input.gamepad.FlxGamepadManager",
                             "zazovu.input.FlxSwipe",
                             "zazovu.input.FlxPointer",
                             "zazovu.tweens.FlxTweenManager"}) {
        // A class can be found by name only if its registration was linked in and has run, so a
        // missing one shows up here as an empty result.
        auto info = rt::ClassInfo::byName(name);
        EXPECT_TRUE(info) << name;
        if (info) {
            // The round trip catches a class whose info reports a name other than the one it is
            // found under.
            EXPECT_EQ(info->fullName(), name);
        }
    }
    EXPECT_TRUE(rt::EnumInfo::byName("zazovu.FlxRenderMethod"));
    // Created with no arguments and used only through field names, as code would that knows
    // nothing but the class name.
    auto vcr = rt::ClassInfo::byName("zazovu.system.frontEnds.VCRFrontEnd")->create();
    vcr->setFieldByName("paused", true);
    EXPECT_TRUE(vcr->getFieldByName("paused").asBool());
    auto signals = rt::make<zazovu::system::frontEnds::SignalFrontEnd>();
    EXPECT_EQ(signals->getFieldByName("stateSwitched").object(), signals->preStateSwitch);
}

TEST(FlxG, GameRequestsBeforeAGameExistDoNothing) {
    FlxG::shutdown();
    // After boot the front ends exist but FlxG::game does not, so each call below has to cope
    // without a game.
    FlxG::boot();
    FlxG::switchState(rt::make<zazovu::FlxState>());
    FlxG::resetGame();
    FlxG::resetState();
    auto child = rt::make<platform::display::Sprite>();
    // Both child functions hand back their argument even though there is no display list to
    // change.
    EXPECT_EQ(FlxG::addChildBelowMouse(child), child);
    EXPECT_EQ(FlxG::removeChild(child), child);
    // The rate is stored although there is no game whose step could be adjusted.
    EXPECT_EQ(FlxG::set_updateFramerate(30), 30);
    EXPECT_EQ(FlxG::updateFramerate, 30);
    FlxG::shutdown();
}

TEST(FlxG, RenderMethodFollowsTheContextType) {
    struct Case {
        const char* type;
        zazovu::FlxRenderMethod method;
    };
    // The type is matched exactly, letter case included: opengl selects tiles, while OpenGL falls
    // back to blitting just as an empty or unknown type does.
    for (auto c : {Case{"opengl", zazovu::FlxRenderMethod::DRAW_TILES}, Case{"opengles", zazovu::FlxRenderMethod::DRAW_TILES},
                   Case{"webgl", zazovu::FlxRenderMethod::DRAW_TILES}, Case{"software", zazovu::FlxRenderMethod::BLITTING},
                   Case{"", zazovu::FlxRenderMethod::BLITTING}, Case{"OpenGL", zazovu::FlxRenderMethod::BLITTING}})
        EXPECT_EQ(FlxG::renderMethodFor(c.type), c.method) << c.type;
}
