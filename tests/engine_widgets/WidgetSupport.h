#pragma once
// A game whose current screen is a UI screen that records the widget events it hears (as
// name=data(first parameter), data shown when a flag, the parameter when a text), on a
// headless stage that the tests drive with stage mouse events; the engine's compiled-in
// assets (the toolkit's default skins among them) are installed.
#include <string>
#include <vector>

#include "engine/ui/FlxUIState.h"
#include "tests/support/UiTestGame.h"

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
    void forget() { heard.clear(); }
};

using WidgetGame = testsupport::UiTestGame<RecordingScreen>;

}  // namespace widgettest
