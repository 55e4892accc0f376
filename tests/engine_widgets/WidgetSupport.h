#pragma once
// A game whose current screen is a UI screen that records the widget events it hears (as
// name=data(first parameter), data shown when a flag, the parameter when a text), on a
// headless stage that the tests drive with stage mouse events; the engine's compiled-in
// assets (the toolkit's default skins among them) are installed.
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/ui/FlxUIState.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "tests/support/GameHarness.h"

namespace widgettest {

class RecordingScreen : public zazovu::ui::FlxUIState {
    RT_CLASS(RecordingScreen)
public:
    std::vector<std::string> heard;
    void getEvent(const std::string& name, const rt::Dynamic&, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) override {
        std::string entry = name;
        if (data.isBool()) entry += data.asBool() ? "=true" : "=false";
        if (params && !params->empty() && (*params)[0].isString()) entry += "(" + (*params)[0].str() + ")";
        heard.push_back(entry);
    }
};

struct WidgetGame : enginegame::GameHarness {
    WidgetGame()
        : GameHarness(&RecordingScreen::staticClass(),
                      Setup{.stageWidth = 1280, .stageHeight = 720, .framerate = 60, .insideRoot = true, .engineAssets = true}) {
        zazovu::FlxG::fixedTimestep = false;
        frame();
        frame();  // past the screen's safe input delay
        take();   // the layout's own "finish_load"
    }
    rt::Ref<RecordingScreen> screen() { return rt::cast<RecordingScreen>(game->_state); }
    void frame(rt::Int gapMs = 20) { GameHarness::frame(gapMs); }
    void moveMouse(double x, double y) { stage->setMousePosition(x, y); }
    void mouse(const char* type) { stage->dispatchEvent(rt::make<platform::events::MouseEvent>(type)); }
    // The events the screen heard since the last call, joined by spaces.
    std::string take() {
        std::string text;
        auto s = screen();
        for (auto& e : s->heard) text += (text.empty() ? "" : " ") + e;
        s->heard.clear();
        return text;
    }
};

}  // namespace widgettest
