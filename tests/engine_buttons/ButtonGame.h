#pragma once
// A button in the first state of a game that the tests drive with stage mouse and touch
// events, recording each event the button fires.
#include <string>
#include <vector>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxTypedButton.h"
#include "tests/support/PointerGame.h"

namespace buttontest {

using platform::events::MouseEvent;
using platform::events::TouchEvent;
using zazovu::FlxG;
using zazovu::FlxSprite;
using Button = zazovu::ui::FlxTypedButton<FlxSprite>;

struct ButtonGame : testsupport::PointerGame {
    rt::Ref<Button> button;
    std::vector<std::string> fired;

    // An 80 × 20 button at (100, 100), in the state, with every event recorded.
    ButtonGame() {
        frame();
        button = rt::make<Button>(100, 100);
        record(button);
        game->_state->add(button);
    }
    void record(const rt::Ref<Button>& b) {
        b->onUp->callback = [this] { fired.push_back("up"); };
        b->onDown->callback = [this] { fired.push_back("down"); };
        b->onOver->callback = [this] { fired.push_back("over"); };
        b->onOut->callback = [this] { fired.push_back("out"); };
    }
    // The events fired since the last call, in order.
    std::string take() {
        std::string text;
        for (auto& e : fired) text += (text.empty() ? "" : " ") + e;
        fired.clear();
        return text;
    }
    void over() { moveMouse(110, 105); }
    void away() { moveMouse(400, 400); }
};

}  // namespace buttontest
