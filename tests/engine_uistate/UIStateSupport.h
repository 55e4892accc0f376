#pragma once
// Screens that record the widget events they receive, and an in-memory text library that
// stands in for the asset tree while a test runs.
#include <map>
#include <string>
#include <vector>

#include "engine/ui/FlxUIState.h"
#include "engine/ui/FlxUISubState.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"

namespace uistate {

struct Received {
    std::string name;
    rt::Dynamic sender;
};

class RecordingUIState : public zazovu::ui::FlxUIState {
    RT_CLASS(RecordingUIState)
public:
    std::vector<Received> events;
    bool baseCreateDone = false;
    void getEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic&, const rt::Ref<rt::Array>&) override {
        events.push_back({name, sender});
    }
    rt::Int count(const std::string& name) const {
        rt::Int n = 0;
        for (auto& e : events) n += e.name == name;
        return n;
    }
};

class RecordingUISubState : public zazovu::ui::FlxUISubState {
    RT_CLASS(RecordingUISubState)
public:
    std::vector<Received> events;
    void getEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic&, const rt::Ref<rt::Array>&) override {
        events.push_back({name, sender});
    }
};

class TextLibrary : public platform::assets::AssetLibrary {
public:
    std::map<std::string, std::string> texts;
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type = std::nullopt) override {
        return texts.count(id) && (!type || *type == platform::assets::AssetType::TEXT);
    }
    std::optional<std::string> getText(const std::string& id) override {
        auto at = texts.find(id);
        if (at == texts.end()) return std::nullopt;
        return at->second;
    }
};

// Puts a text library in place of "default" for the life of the object.
struct TextAssets {
    rt::Ref<platform::assets::AssetLibrary> previous;
    rt::Ref<TextLibrary> library = rt::make<TextLibrary>();
    TextAssets() {
        previous = platform::assets::Assets::getLibrary("default");
        platform::assets::Assets::registerLibrary("default", library);
    }
    ~TextAssets() { platform::assets::Assets::registerLibrary("default", previous); }
};

}  // namespace uistate
