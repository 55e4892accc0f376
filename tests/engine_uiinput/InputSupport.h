#pragma once
// A game whose current screen is a UI screen that records the widget events it hears, as
// "name:data" (data as text: strings as they are, numbers in "%.15g" form), on a headless stage
// driven by stage mouse and key events; the engine's compiled-in assets are installed.
#include <string>
#include <vector>

#include "engine/ui/FlxUIState.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Num.h"
#include "tests/support/UiTestGame.h"

namespace uiinputtest {

class HearingScreen : public zazovu::ui::FlxUIState {
    RT_CLASS(HearingScreen)
public:
    std::vector<std::string> heard;
    std::vector<rt::Ref<rt::Array>> heardParams;
    void getEvent(const std::string& name, const rt::Dynamic&, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) override {
        std::string entry = name;
        if (data.isString())
            entry += ":" + data.str();
        else if (data.isInt() || data.isFloat())
            entry += ":" + rt::num::format(data.asFloat());
        heard.push_back(entry);
        heardParams.push_back(params);
    }
    void forget() {
        heard.clear();
        heardParams.clear();
    }
};

// Key codes of the stage's keyboard events.
enum Key : rt::Int { BACKSPACE = 8, ENTER = 13, SHIFT = 16, CONTROL = 17, END = 35, HOME = 36, LEFT = 37, RIGHT = 39, DELETE = 46 };

struct InputGame : testsupport::UiTestGame<HearingScreen> {
    void key(rt::Int keyCode, rt::Int charCode = 0, bool ctrl = false) {
        stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN, true, false, charCode, keyCode, 0, ctrl));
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
};

}  // namespace uiinputtest
