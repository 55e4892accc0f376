#pragma once
// A game whose screen is a UI screen that records the widget events it hears, on a headless
// stage driven by stage mouse and key events, with the engine's compiled-in assets (the
// toolkit's default skins) installed. Events are recorded as name, "=data" when the data is a
// flag or a text, and "(first parameter)" when that is a text.
#include <string>
#include <vector>

#include "engine/ui/FlxUIState.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "tests/support/UiTestGame.h"

namespace liststest {

class ListsScreen : public zazovu::ui::FlxUIState {
    RT_CLASS(ListsScreen)
public:
    std::vector<std::string> heard;
    void getEvent(const std::string& name, const rt::Dynamic&, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) override {
        std::string entry = name;
        if (data.isBool()) entry += data.asBool() ? "=true" : "=false";
        if (data.isString()) entry += "=" + data.str();
        if (params && !params->empty() && (*params)[0].isString()) entry += "(" + (*params)[0].str() + ")";
        heard.push_back(entry);
    }
    void forget() { heard.clear(); }
};

struct ListsGame : testsupport::UiTestGame<ListsScreen> {
    void keyDown(rt::Int code) {
        stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN, true, false, 0, code));
    }
    void keyUp(rt::Int code) {
        stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_UP, true, false, 0, code));
    }
    // A key pressed for one frame and let go in the next.
    void tap(rt::Int code) {
        keyDown(code);
        frame();
        keyUp(code);
        frame();
    }
    using UiTestGame::take;
    // Only the events whose names start with `prefix` (all heard are dropped).
    std::string take(const std::string& prefix) {
        std::string text;
        auto s = screen();
        for (auto& e : s->heard)
            if (e.rfind(prefix, 0) == 0) text += (text.empty() ? "" : " ") + e;
        s->forget();
        return text;
    }
};

}  // namespace liststest
