/*
 * Checks how a pointer turns its global position, in game pixels, into screen, view and world
 * positions, and how it tests objects for overlap. The getters work from the global position and
 * the camera they are given, while updatePositions stores whole-number results for the main
 * camera. Overlap tests read those stored values, so updatePositions has to run first, and again
 * after the main camera scrolls. Each test starts a game of its own, because the main camera and
 * the scale mode are shared through FlxG.
 */
#include <gtest/gtest.h>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/FlxPointer.h"
#include "engine/math/FlxPoint.h"
#include "tests/support/PointerGame.h"

using zazovu::FlxCamera;
using zazovu::FlxG;
using zazovu::FlxObject;
using zazovu::input::FlxPointer;
using zazovu::math::FlxPoint;

namespace {

// Writes the global position directly, past the stage scaling, so the numbers in a test are
// already game pixels. The stored screen and world positions are not brought up to date until
// updatePositions is called.
rt::Ref<FlxPointer> pointerAt(rt::Int globalX, rt::Int globalY) {
    auto pointer = rt::make<FlxPointer>();
    pointer->_globalScreenX = globalX;
    pointer->_globalScreenY = globalY;
    return pointer;
}

}  // namespace

TEST(FlxPointer, ScreenPositionInACamera) {
    testsupport::PointerGame game;
    struct Case {
        rt::Int camX, camY;
        double zoom;
        rt::Int globalX, globalY;
        double screenX, screenY;
    };
    for (auto c : {Case{0, 0, 1, 37, 12, 37, 12}, Case{100, 50, 1, 100, 50, 0, 0}, Case{100, 50, 1, 99, 49, -1, -1},
                   Case{0, 0, 2, 0, 0, 320, 180}, Case{0, 0, 2, 1280, 720, 960, 540}}) {
        // At zoom 2 positions shrink toward the camera's centre (640, 360): global 0 gives 640 -
        // 640 / 2 = 320, and 1280 gives 640 + 640 / 2 = 960. A point left of or above the camera
        // comes out negative, not clamped: 99 - 100 = -1.
        auto camera = rt::make<FlxCamera>(c.camX, c.camY, 1280, 720, 1);
        camera->set_zoom(c.zoom);
        auto point = pointerAt(c.globalX, c.globalY)->getScreenPosition(camera);
        std::string which = "camera at " + std::to_string(c.camX) + "," + std::to_string(c.camY) + " zoom " + std::to_string(c.zoom) +
                            ", global " + std::to_string(c.globalX) + "," + std::to_string(c.globalY);
        EXPECT_DOUBLE_EQ(point->x, c.screenX) << which;
        EXPECT_DOUBLE_EQ(point->y, c.screenY) << which;
    }
}

TEST(FlxPointer, WorldPositionAddsTheScrollAndFillsTheGivenPoint) {
    testsupport::PointerGame game;
    auto camera = rt::make<FlxCamera>(0, 0, 1280, 720, 1);
    camera->scroll->set(200, 0);
    auto given = FlxPoint::get();
    auto result = pointerAt(10, 10)->getWorldPosition(camera, given);
    EXPECT_EQ(result, given);
    EXPECT_EQ(given->x, 210);
    EXPECT_EQ(given->y, 10);
    // The shared scratch point may be the target too.
    auto pointer = pointerAt(10, 10);
    auto& cached = FlxPointer::_cachedPoint;
    // The target must end with the world x of 10 + 200 = 210, not with an intermediate screen x of
    // 10.
    pointer->getWorldPosition(camera, cached);
    EXPECT_EQ(cached->x, 210);
}

TEST(FlxPointer, PositionInCameraViewAddsTheViewOffset) {
    testsupport::PointerGame game;
    auto camera = rt::make<FlxCamera>(100, 0, 640, 360, 1);
    camera->set_zoom(2);
    // The camera's corner is taken off before the zoom is divided out: (300 - 100) / 2 = 100 and
    // 100 / 2 = 50. The view offset is added last.
    auto point = pointerAt(300, 100)->getPositionInCameraView(camera);
    EXPECT_DOUBLE_EQ(point->x, 100 + camera->viewOffsetX);
    EXPECT_DOUBLE_EQ(point->y, 50 + camera->viewOffsetY);
}

TEST(FlxPointer, UpdatePositionsTruncatesTowardZeroInTheMainCamera) {
    testsupport::PointerGame game;
    struct Case {
        double scrollX, scrollY;
        rt::Int globalX;
        double zoom;
        rt::Int screenX, worldX;
    };
    // Zoom 2 about the centre of 1280: global 1 gives screen 320.5. A world position of -0.5
    // truncates to 0, as +0.5 does.
    for (auto c : {Case{0, 0, 5, 1, 5, 5}, Case{200, 0, 10, 1, 10, 210}, Case{0, 0, 1, 2, 320, 320}, Case{-0.5, 0, 0, 1, 0, 0},
                   Case{0.5, 0, 0, 1, 0, 0}}) {
        // The main camera keeps its values between cases, so both zoom and scroll are set every
        // time, and before updatePositions reads them.
        FlxG::camera->set_zoom(c.zoom);
        FlxG::camera->scroll->set(c.scrollX, c.scrollY);
        auto pointer = pointerAt(c.globalX, 0);
        pointer->updatePositions();
        EXPECT_EQ(pointer->screenX, c.screenX) << c.globalX << " zoom " << c.zoom;
        EXPECT_EQ(pointer->x, c.worldX) << c.globalX << " scroll " << c.scrollX;
    }
}

TEST(FlxPointer, OverlapsFindsObjectsAtAnyDepthOfAGroup) {
    testsupport::PointerGame game;
    auto pointer = pointerAt(15, 15);
    pointer->updatePositions();
    // The object covers 10 to 20 on both axes, so the pointer at (15, 15) is inside it.
    auto hit = rt::make<FlxObject>(10, 10, 10, 10);
    auto miss = rt::make<FlxObject>(100, 100, 10, 10);
    EXPECT_TRUE(pointer->overlaps(hit));
    EXPECT_FALSE(pointer->overlaps(miss));

    auto empty = rt::make<zazovu::group::FlxGroup>();
    EXPECT_FALSE(pointer->overlaps(empty));

    auto inner = rt::make<zazovu::group::FlxGroup>();
    inner->add(hit);
    auto outer = rt::make<zazovu::group::FlxGroup>();
    // The miss goes in first, so the search has to carry on past a failed member and then down
    // into the inner group.
    outer->add(miss);
    outer->add(inner);
    EXPECT_TRUE(pointer->overlaps(outer)) << "a member of a member group";

    hit->set_exists(false);
    EXPECT_FALSE(pointer->overlaps(outer)) << "members that do not exist are passed over";
}

TEST(FlxPointer, OverlapsInAnotherCameraUsesTheMainWorldPositionMinusThatCamerasScroll) {
    testsupport::PointerGame game;
    auto pointer = pointerAt(15, 15);
    FlxG::camera->scroll->set(100, 0);
    pointer->updatePositions();  // world x 115
    auto other = rt::make<FlxCamera>(0, 0, 1280, 720, 1);
    other->scroll->set(100, 0);
    auto object = rt::make<FlxObject>(110, 10, 10, 10);
    // With a scroll factor of 0 the object stays at 110 in every camera, so only the pointer's
    // side of the comparison moves. With the other camera's scroll at 0, the pointer is at 115,
    // inside 110 to 120.
    object->scrollFactor->set(0, 0);
    EXPECT_FALSE(pointer->overlaps(object, other)) << "115 - 100 = 15 lies left of 110";
    other->scroll->set(0, 0);
    EXPECT_TRUE(pointer->overlaps(object, other));
}

TEST(FlxPointer, AZeroSizedStageKeepsTheLastPosition) {
    testsupport::PointerGame game;
    auto pointer = rt::make<FlxPointer>();
    pointer->setGlobalScreenPositionUnsafe(300, 200);
    EXPECT_EQ(pointer->_globalScreenX, 300);
    game.stage->resizeTo(800, 0);
    // A zero scale is what makes the setter keep the old position, so the test first makes sure
    // the resize really produced one.
    ASSERT_EQ(FlxG::scaleMode->scale->x, 0);
    pointer->setGlobalScreenPositionUnsafe(50, 60);
    EXPECT_EQ(pointer->_globalScreenX, 300);
    EXPECT_EQ(pointer->_globalScreenY, 200);
    EXPECT_EQ(pointer->x, 300);
    // With a usable stage again, positions are accepted at a scale of 640 / 1280 = 0.5: 50 becomes
    // 100 and 60 becomes 120.
    game.stage->resizeTo(640, 360);
    pointer->setGlobalScreenPositionUnsafe(50, 60);
    EXPECT_EQ(pointer->_globalScreenX, 100);
    EXPECT_EQ(pointer->_globalScreenY, 120);
}

TEST(FlxPointer, DebugStringAndByName) {
    testsupport::PointerGame game;
    auto pointer = pointerAt(3, 4);
    pointer->updatePositions();
    EXPECT_EQ(pointer->toString(), "(x: 3 | y: 4)");
    // Looking the method up by name gives a callable value, run here with an empty argument list.
    EXPECT_EQ(pointer->getFieldByName("toString").fn()->call({}).str(), "(x: 3 | y: 4)");
    EXPECT_EQ(pointer->getFieldByName("_globalScreenX").asInt(), 3);
}
