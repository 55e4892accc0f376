#pragma once
// A game whose current screen is a UI screen that records the widget events it hears, as
// "name:data" (data as text: strings as they are, numbers in "%.15g" form), on a headless stage
// driven by stage mouse and key events; the engine's compiled-in assets are installed.
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/ui/FlxUIState.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "runtime/Num.h"
#include "tests/support/GameHarness.h"

namespace uiinputtest {

class HearingScreen : public zazovu::ui::FlxUIState {
    RT_CLASS(HearingScreen)
public:
    std::vector<std::string> heard;
    std::vector<rt::Ref<rt::Array>> heardParams;
    void getEvent(const std::string& name, const rt::Dynamic&, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) override {
        std::string entry = name;
        if (data.isString()) entry += ":" + data.str();
        else if (data.isInt() || data.isFloat()) entry += ":" + rt::num::format(data.asFloat());
        heard.push_back(entry);
        heardParams.push_back(params);
    }
};

// Key codes of the stage's keyboard events.
enum Key : rt::Int { BACKSPACE = 8, ENTER = 13, SHIFT = 16, CONTROL = 17, END = 35, HOME = 36, LEFT = 37, RIGHT = 39, DELETE = 46 };

struct InputGame : enginegame::GameHarness {
    InputGame()
        : GameHarness(&HearingScreen::staticClass(),
                      Setup{.stageWidth = 1280, .stageHeight = 720, .framerate = 60, .insideRoot = true, .engineAssets = true}) {
        zazovu::FlxG::fixedTimestep = false;
        frame();
        frame();  // past the screen's safe input delay
        take();
    }
    rt::Ref<HearingScreen> screen() { return rt::cast<HearingScreen>(game->_state); }
    void frame(rt::Int gapMs = 20) { GameHarness::frame(gapMs); }
    void moveMouse(double x, double y) { stage->setMousePosition(x, y); }
    void mouse(const char* type) { stage->dispatchEvent(rt::make<platform::events::MouseEvent>(type)); }
    // A press and release at (x, y), one frame each, as a hand would click.
    void click(double x, double y) {
        moveMouse(x, y);
        frame();
        mouse(platform::events::MouseEvent::MOUSE_DOWN);
        frame();
        mouse(platform::events::MouseEvent::MOUSE_UP);
        frame();
    }
    void key(rt::Int keyCode, rt::Int charCode = 0, bool ctrl = false) {
        stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN, true, false, charCode, keyCode, 0, ctrl));
    }
    // Types each character of an ASCII text with the key code its key has.
    void type(const std::string& text) {
        for (char c : text) key(keyCodeOf(c), static_cast<unsigned char>(c));
    }
    static rt::Int keyCodeOf(char c) {
        if (c >= 'a' && c <= 'z') return c - 32;
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return c;
        if (c == '.') return 190;
        if (c == '-') return 189;
        return 186;
    }
    // The events the screen heard since the last call, joined by spaces.
    std::string take() {
        std::string text;
        auto s = screen();
        for (auto& e : s->heard) text += (text.empty() ? "" : " ") + e;
        s->heard.clear();
        s->heardParams.clear();
        return text;
    }
};

}  // namespace uiinputtest
