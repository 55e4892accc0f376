#pragma once
// A game whose current screen is a UI screen that records the widget events it hears, on a
// headless stage inside the display list's root, driven by stage mouse events; the engine's
// compiled-in assets (the toolkit's default skins among them) are installed. The suites bring
// their own screen, which words what it hears as their tests read it.
#include <string>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "tests/support/GameHarness.h"

namespace testsupport {

// `Screen` is a UI screen class with `heard`, the events it recorded as texts in order, and
// `forget()`, which drops them together with whatever it keeps beside them.
template <class Screen>
struct UiTestGame : enginegame::GameHarness {
    UiTestGame()
        : GameHarness(&Screen::staticClass(),
                      Setup{.stageWidth = 1280, .stageHeight = 720, .framerate = 60, .insideRoot = true, .engineAssets = true}) {
        zazovu::FlxG::fixedTimestep = false;
        frame();
        frame();  // past the screen's safe input delay
        take();   // the layout's own "finish_load"
    }
    rt::Ref<Screen> screen() { return rt::cast<Screen>(game->_state); }
    void frame(rt::Int gapMs = 20) { GameHarness::frame(gapMs); }
    void moveMouse(double x, double y) { stage->setMousePosition(x, y); }
    void mouse(const char* type) { stage->dispatchEvent(rt::make<platform::events::MouseEvent>(type)); }
    // A press and release at (x, y), one frame each, as a hand would click, then a frame to
    // settle.
    void click(double x, double y) {
        moveMouse(x, y);
        frame();
        mouse(platform::events::MouseEvent::MOUSE_DOWN);
        frame();
        mouse(platform::events::MouseEvent::MOUSE_UP);
        frame();
    }
    // The events the screen heard since the last call, joined by spaces.
    std::string take() {
        std::string text;
        auto s = screen();
        for (auto& e : s->heard) text += (text.empty() ? "" : " ") + e;
        s->forget();
        return text;
    }
};

}  // namespace testsupport
