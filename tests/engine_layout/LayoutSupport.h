#pragma once
// A 1280 × 720 game whose current screen is a UI screen that records the events it hears and
// answers "ui_get:" requests, with an in-memory text library for documents named by id, on a
// headless stage that tests drive with stage mouse and key events.
#include <map>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIState.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "runtime/Num.h"
#include "runtime/Xml.h"
#include "tests/support/GameHarness.h"

namespace layouttest {

// Event data as text: strings as they are, flags, numbers in "%.15g" form, records as
// name=value, anything else "-".
inline std::string describe(const rt::Dynamic& data) {
    if (data.isString()) return data.str();
    if (data.isBool()) return data.asBool() ? "true" : "false";
    if (data.isInt() || data.isFloat()) return rt::num::format(data.asFloat());
    if (data.isRecord()) return describe(data.field("name")) + "=" + describe(data.field("value"));
    return "-";
}

class LayoutScreen : public zazovu::ui::FlxUIState {
    RT_CLASS(LayoutScreen)
public:
    struct Heard {
        std::string name;
        rt::Dynamic sender, data;
        rt::Ref<rt::Array> params;
        // The parameters as they were when the event came ("" without any), since widgets
        // keep changing the list they send.
        std::string paramsText;
    };
    std::vector<Heard> heard;
    std::vector<std::string> requests;
    void getEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) override {
        std::string text;
        if (params) {
            text = "[";
            for (size_t i = 0; i < params->size(); ++i) text += (i ? "," : "") + ::layouttest::describe((*params)[i]);
            text += "]";
        }
        heard.push_back({name, sender, data, params, text});
    }
    rt::Dynamic getRequest(const std::string& name, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) override {
        requests.push_back(name);
        return {};
    }
};

// Text documents by full asset id ("assets/xml/<id>.xml"), over the engine's built-in assets.
class TextLibrary : public platform::assets::AssetLibrary {
public:
    std::map<std::string, std::string> texts;
    rt::Ref<platform::assets::AssetLibrary> fallback;
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type = std::nullopt) override {
        if (texts.count(id)) return !type || *type == platform::assets::AssetType::TEXT;
        return fallback && fallback->exists(id, type);
    }
    std::optional<std::string> getText(const std::string& id) override {
        if (auto at = texts.find(id); at != texts.end()) return at->second;
        return fallback ? fallback->getText(id) : std::nullopt;
    }
};

struct LayoutGame : enginegame::GameHarness {
    rt::Ref<platform::assets::AssetLibrary> previous;
    rt::Ref<TextLibrary> library = rt::make<TextLibrary>();

    LayoutGame()
        : GameHarness(&LayoutScreen::staticClass(),
                      Setup{.stageWidth = 1280, .stageHeight = 720, .framerate = 60, .insideRoot = true, .engineAssets = true}) {
        zazovu::FlxG::fixedTimestep = false;
        frame(20);
        frame(20);
        previous = platform::assets::Assets::getLibrary("default");
        library->fallback = previous;
        platform::assets::Assets::registerLibrary("default", library);
        screen()->heard.clear();
    }
    ~LayoutGame() { platform::assets::Assets::registerLibrary("default", previous); }

    rt::Ref<LayoutScreen> screen() { return rt::cast<LayoutScreen>(game->_state); }
    void document(const std::string& id, const std::string& text) { library->texts["assets/xml/" + id + ".xml"] = text; }

    void moveMouse(double x, double y) { stage->setMousePosition(x, y); }
    void mouse(const char* type) { stage->dispatchEvent(rt::make<platform::events::MouseEvent>(type)); }
    // A press and release at (x, y), one frame each, as a hand would click.
    void click(double x, double y) {
        moveMouse(x, y);
        frame(20);
        mouse(platform::events::MouseEvent::MOUSE_DOWN);
        frame(20);
        mouse(platform::events::MouseEvent::MOUSE_UP);
        frame(20);
    }
    // A key-down that produces the character (0: none).
    void key(rt::Int keyCode, rt::Int charCode = 0) {
        stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN, true, false, charCode, keyCode));
    }

    // A root container whose receiver is the screen, loaded from the text.
    rt::Ref<zazovu::ui::FlxUI> load(const std::string& text) {
        auto ui = rt::make<zazovu::ui::FlxUI>(nullptr, std::dynamic_pointer_cast<zazovu::ui::IEventGetter>(screen()));
        ui->load(rt::Xml::parse(text)->firstElement());
        return ui;
    }
};

// The one widget named "w" of a layout made of the given element.
template <class T>
rt::Ref<T> loadOne(LayoutGame& g, const std::string& element) {
    auto ui = g.load("<data>" + element + "</data>");
    return std::dynamic_pointer_cast<T>(ui->getAsset("w"));
}

}  // namespace layouttest
