#pragma once
// A game on a headless stage as the program sets it up: the display list's root on the stage
// and the game inside it, so the mouse, touches and buttons hear the stage's events. The clock
// is moved by hand and every frame runs exactly one logic step. The engine's compiled-in
// assets are installed.
#include "engine/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxSignal.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "tests/support/GameHarness.h"

namespace testsupport {

struct PointerGame : enginegame::GameHarness {
    explicit PointerGame(rt::Int stageWidth = 1280, rt::Int stageHeight = 720)
        : GameHarness(
              nullptr,
              Setup{.stageWidth = stageWidth, .stageHeight = stageHeight, .framerate = 60, .insideRoot = true, .engineAssets = true}) {
        zazovu::FlxG::fixedTimestep = false;
    }

    // One frame (one update and one draw) `gapMs` milliseconds after the last.
    void frame(rt::Int gapMs = 10) { GameHarness::frame(gapMs); }
    void moveMouse(double x, double y) { stage->setMousePosition(x, y); }
    void mouse(const char* type, rt::Int delta = 0) {
        auto event = rt::make<platform::events::MouseEvent>(type);
        event->delta = delta;
        stage->dispatchEvent(event);
    }
    void touch(const char* type, rt::Int id, double stageX, double stageY) {
        auto event = rt::make<platform::events::TouchEvent>(type, true, false, id);
        event->stageX = stageX;
        event->stageY = stageY;
        stage->dispatchEvent(event);
    }
};

}  // namespace testsupport
