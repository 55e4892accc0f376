#pragma once
// A game on a headless stage as the program sets it up: the display list's root on the stage
// and the game inside it, so the mouse, touches and buttons hear the stage's events. The clock
// is moved by hand and every frame runs exactly one logic step. The engine's compiled-in
// assets are installed.
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxSignal.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"

namespace testsupport {

struct PointerGame {
    rt::Ref<platform::display::Stage> stage;
    rt::Ref<zazovu::FlxGame> game;
    rt::Int now = 1000;

    explicit PointerGame(rt::Int stageWidth = 1280, rt::Int stageHeight = 720) {
        zazovu::FlxG::shutdown();
        zazovu::embedded::EmbeddedLibrary::install();  // the engine's own images: cursor, button
        stage = rt::make<platform::display::Stage>(stageWidth, stageHeight);
        stage->addChild(platform::Lib::current());
        game = rt::make<zazovu::FlxGame>(1280, 720, nullptr, 1.0, 60, 60, true, false);
        game->getTimer = [this] { return now; };
        platform::Lib::current()->addChild(game);
        zazovu::FlxG::fixedTimestep = false;
    }
    ~PointerGame() {
        if (game && game->_state) game->_state->destroy();
        platform::Lib::current()->removeChildren();
        stage->removeChildren();
        zazovu::FlxG::shutdown();
    }
    PointerGame(const PointerGame&) = delete;
    PointerGame& operator=(const PointerGame&) = delete;

    // One frame (one update and one draw) `gapMs` milliseconds after the last.
    void frame(rt::Int gapMs = 10) {
        now += gapMs;
        stage->dispatchEnterFrame();
    }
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
